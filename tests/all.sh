#!/usr/bin/env bash
# The test command. Builds CONVELA and runs every test: a plain debug build, then the same tests
# with the address and undefined-behaviour sanitizers, then the unit tests with the thread
# sanitizer (all but the differential ones, which repeat one thread's work millions of times);
# then the Windows build, its tests and its package under wine, and the Linux packages. (Plain `ctest` in a build folder runs all
# of that build's tests, the Windows and package ones included; here they run once.)
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc 2>/dev/null || echo 2)
for variant in debug sanitize; do
  dir="build/$variant"
  flags=(-DCMAKE_BUILD_TYPE=Debug)
  [ "$variant" = sanitize ] && flags+=(-DCONVELA_SANITIZE=ON)
  cmake -S . -B "$dir" "${flags[@]}" >/dev/null
  cmake --build "$dir" -j "$jobs" >/dev/null
  echo "== tests: $variant build"
  ctest --test-dir "$dir" --output-on-failure -j "$jobs" -LE "windows|package"
done
cmake -S . -B build/tsan -DCMAKE_BUILD_TYPE=Debug -DCONVELA_TSAN=ON >/dev/null
cmake --build build/tsan -j "$jobs" --target convela_tests allocation_tests >/dev/null
echo "== tests: thread-sanitizer build, every unit test but the long differential ones"
ctest --test-dir build/tsan --output-on-failure -j "$jobs" -L unit -E Differential
echo "== tests: the Windows build under wine, and the packages"
ctest --test-dir build/debug --output-on-failure -L "windows|package"
