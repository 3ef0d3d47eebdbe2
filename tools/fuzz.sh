#!/usr/bin/env bash
# Runs every fuzzer for a given number of seconds each (default 600) and prints how many
# inputs each one ran. Usage: tools/fuzz.sh [seconds]
# The build folder is build/fuzz unless PLYTKON_FUZZ_BUILD names another.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-600}
fuzz=${PLYTKON_FUZZ_BUILD:-build/fuzz}
cmake --preset fuzz -B "$fuzz" -DPLYTKON_FUZZ_SECONDS="$seconds"
# Keep the smoke time for ./test.sh, also when a fuzzer fails
trap 'cmake -S . -B "$fuzz" -DPLYTKON_FUZZ_SECONDS=20 >/dev/null' EXIT
cmake --build "$fuzz" -j "$(nproc)"
ctest --test-dir "$fuzz" --output-on-failure -V 2>&1 | grep -E 'stat::number_of_executed_units|Test #|tests passed|ERROR|SUMMARY'
