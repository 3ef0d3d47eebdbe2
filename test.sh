#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer and UndefinedBehaviorSanitizer,
# and runs every test through CTest.
set -euo pipefail
cd "$(dirname "$0")"
source tools/setup.sh
plytkon_install_packages

build=build/asan
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPLYTKON_SANITIZE=ON -DPLYTKON_TESTS=ON
cmake --build "$build" -j "$(nproc)"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/tests/support/lsan.supp

# The fuzzers need clang; each runs for a short smoke time (tools/fuzz.sh runs them longer).
fuzz=build/fuzz
CC=clang CXX=clang++ cmake -S . -B "$fuzz" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DPLYTKON_SANITIZE=ON -DPLYTKON_TESTS=OFF -DPLYTKON_PROGRAM=OFF -DPLYTKON_FUZZ=ON
cmake --build "$fuzz" -j "$(nproc)"
ctest --test-dir "$fuzz" --output-on-failure

ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
