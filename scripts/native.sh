#!/bin/sh
# Builds the platform-free core natively with clang under AddressSanitizer and
# UndefinedBehaviorSanitizer (tests/native) and runs its tests: the unit tests
# and every fuzz target for FUZZ_SECONDS seconds (default 5; `make fuzz` 60).
set -e
here=$(cd "$(dirname "$0")/.." && pwd)
build="$here/${TOV_BUILD:-build}-native"
seconds=${FUZZ_SECONDS:-5}
if [ ! -f "$build/build.ninja" ]; then
  CXX=g++ cmake -S "$here/tests/native" -B "$build" -G Ninja -DFUZZ_SECONDS="$seconds" >/dev/null
else
  cmake -S "$here/tests/native" -B "$build" -DFUZZ_SECONDS="$seconds" >/dev/null
fi
cmake --build "$build" -j "${JOBS:-2}"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir "$build" --output-on-failure -j "${JOBS:-2}" --timeout $((seconds + 120))
