#!/bin/sh
# Sets up a fresh Debian 12 machine, builds everything and runs every test:
# the plain build, the same suite under AddressSanitizer and
# UndefinedBehaviorSanitizer, and the bounded fuzz runs.
set -eu
cd "$(dirname "$0")/.."
ROOT=$(pwd)
JOBS=$(nproc 2>/dev/null || echo 2)

tools/setup.sh

export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software

echo "== plain build"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$JOBS"
ctest --test-dir build --output-on-failure -j "$JOBS"

echo "== sanitized build (ASan + UBSan)"
# Leaks inside system libraries (not ours) are listed in tools/lsan.supp.
export LSAN_OPTIONS="suppressions=$ROOT/tools/lsan.supp:print_suppressions=0"
# Each test executable runs whole, in one process: a sanitized start-up per
# test case would cost more than the tests themselves.
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DEF_SANITIZE=ON -DEF_BENCH=OFF -DEF_TEST_WHOLE_EXECUTABLES=ON
cmake --build build-asan -j "$JOBS"
ctest --test-dir build-asan --output-on-failure -j "$JOBS"

echo "== fuzzing (clang, libFuzzer, bounded)"
cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DEF_FUZZ=ON -DEF_BENCH=OFF \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
cmake --build build-fuzz -j "$JOBS" --target ef_fuzz_all
ctest --test-dir build-fuzz --output-on-failure -L fuzz

echo "== all tests passed"
