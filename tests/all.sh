#!/usr/bin/env bash
# The test command. Builds CONVELA and runs every test: a plain debug build, then the same tests
# with the address and undefined-behaviour sanitizers, then the unit tests with the thread
# sanitizer (all but the differential ones, which repeat one thread's work millions of times);
# then the fuzz targets, built with clang and each run for a few seconds from its seeds and kept
# findings (a target that no longer builds, or a finding, fails the command); then the Windows
# build, its tests and its package under wine, and the Linux packages. (Plain `ctest` in a build folder runs all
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
echo "== tests: the fuzz targets, each for 10 seconds"
for target in record_fuzzer trasformazioni_fuzzer ber_fuzzer; do
  if ! bash tests/fuzz/run.sh 10 "$target" >"build/fuzz-$target.log" 2>&1; then
    tail -n 60 "build/fuzz-$target.log"
    echo "the fuzz target $target failed: build/fuzz-$target.log" >&2
    exit 1
  fi
  grep -h "stat::number_of_executed_units" "build/fuzz-$target.log" | sed "s/^/$target: /"
done
echo "== tests: the Windows build under wine, and the packages"
ctest --test-dir build/debug --output-on-failure -L "windows|package"
