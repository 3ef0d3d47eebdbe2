#!/usr/bin/env bash
# Installs what is missing, builds the release program and starts it.
set -euo pipefail
cd "$(dirname "$0")"
source tools/setup.sh
plytkon_install_packages

build=build/release
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPLYTKON_TESTS=OFF
# The program, the computer player's program, and the Polish word list compiled beside them.
cmake --build "$build" -j "$(nproc)" --target plytkon plytkon-bot slownik_pl

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display: Plytkon is a desktop program and needs a graphical session (DISPLAY or WAYLAND_DISPLAY)." >&2
  echo "Built: $build/plytkon" >&2
  exit 1
fi
exec "$build/plytkon" "$@"
