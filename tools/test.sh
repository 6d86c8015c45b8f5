#!/bin/sh
# Sets up a fresh Debian 12 machine, builds everything and runs every test:
# the plain build, the same suite under AddressSanitizer and
# UndefinedBehaviorSanitizer, and the bounded fuzz runs.
#   tools/test.sh
set -eu
usage() { echo "usage: tools/test.sh"; }
case "${1:-}" in
-h | --help)
    usage
    echo "Installs the Debian packages that are missing (tools/setup.sh), then builds and runs every"
    echo "test: the plain build in build/, the sanitized one (ASan + UBSan) in build-asan/, and the"
    echo "bounded fuzz runs in build-fuzz/. CI (.ci/run) runs exactly this."
    exit 0
    ;;
esac
if [ $# -gt 0 ]; then
    case $1 in -?*) what="unknown option" ;; *) what="unexpected argument" ;; esac
    echo "test.sh: $what $1" >&2
    usage >&2
    exit 2
fi
cd "$(dirname "$0")/.."
ROOT=$(pwd)
JOBS=$(nproc 2>/dev/null || echo 2)

tools/setup.sh
START=$(date +%s)

# done_phase <name>: the run's wall time so far, and the CPU time (user, then
# system) of the script, then of everything it ran, so a slow phase shows in
# CI's log.
done_phase() {
    echo "== $1 done at $(($(date +%s) - START)) s; CPU time of the run so far:"
    times
}

export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software

# configure <dir> <cmake options...>: Ninja and the lld linker for a new build
# folder (most of a run is compiling and linking); a folder made earlier keeps
# the generator it has.
configure() {
    dir=$1
    shift
    if [ -f "$dir/CMakeCache.txt" ]; then
        cmake -S . -B "$dir" "$@"
    else
        cmake -S . -B "$dir" -G Ninja -DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=lld "$@"
    fi
}

echo "== plain build"
# Line tables only (-g1): stack traces keep files and lines, the build skips
# the full debug information it would otherwise spend a third of its time on.
configure build -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG"
cmake --build build -j "$JOBS"
ctest --test-dir build --output-on-failure -j "$JOBS"
done_phase "plain build and tests"

echo "== sanitized build (ASan + UBSan)"
# Leaks inside system libraries (not ours) are listed in tools/lsan.supp.
export LSAN_OPTIONS="suppressions=$ROOT/tools/lsan.supp:print_suppressions=0"
# Each test executable runs whole, in one process: a sanitized start-up per
# test case would cost more than the tests themselves. The standard headers are
# precompiled once for the whole build (EF_PCH); the plain build above, without
# them, still shows a header that forgets an include.
configure build-asan -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DEF_SANITIZE=ON -DEF_BENCH=OFF \
  -DEF_TEST_WHOLE_EXECUTABLES=ON -DEF_PCH=ON
cmake --build build-asan -j "$JOBS"
ctest --test-dir build-asan --output-on-failure -j "$JOBS"
done_phase "sanitized build and tests"

echo "== fuzzing (clang, libFuzzer, bounded)"
configure build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DEF_FUZZ=ON -DEF_BENCH=OFF \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
cmake --build build-fuzz -j "$JOBS" --target ef_fuzz_all
ctest --test-dir build-fuzz --output-on-failure -L fuzz -j "$JOBS"
done_phase "fuzzing"

echo "== all tests passed"
