#!/usr/bin/env bash
# Installs what is missing, builds the release program and starts it.
set -euo pipefail
cd "$(dirname "$0")"
source tools/setup.sh
plytkon_install_packages

cmake --preset release
cmake --build --preset release -j "$(nproc)"
program=build/release/plytkon

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display: Plytkon is a desktop program and needs a graphical session (DISPLAY or WAYLAND_DISPLAY)." >&2
  echo "Built: $program" >&2
  exit 1
fi
exec "$program" "$@"
