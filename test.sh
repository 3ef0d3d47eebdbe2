#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer and UndefinedBehaviorSanitizer,
# and runs every test through CTest. The builds are named in CMakePresets.json.
set -euo pipefail
cd "$(dirname "$0")"
source tools/setup.sh
plytkon_install_packages

cmake --preset asan
cmake --build --preset asan -j "$(nproc)"

# The fuzzers need clang; each runs for a short smoke time (tools/fuzz.sh runs them longer).
cmake --preset fuzz
cmake --build --preset fuzz -j "$(nproc)"
ctest --preset fuzz

ctest --preset asan -j "$(nproc)"
