#!/usr/bin/env bash
# The long soak: whole games between a host and three scripted clients over loopback TCP,
# with the resident memory printed after every hundred games. Usage: tools/soak.sh [games]
# (default 500). It builds without sanitizers, so the memory figures are the program's own
# (./test.sh runs a short soak under the sanitizers and LeakSanitizer). The build folder is
# build/soak unless PLYTKON_SOAK_BUILD names another.
set -euo pipefail
cd "$(dirname "$0")/.."
games=${1:-500}
soak=${PLYTKON_SOAK_BUILD:-build/soak}
cmake --preset soak -B "$soak" >/dev/null
cmake --build "$soak" --target soak_tests -j "$(nproc)"
PLYTKON_SOAK_GAMES="$games" "$soak/tests/soak_tests"
