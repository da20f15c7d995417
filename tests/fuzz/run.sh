#!/usr/bin/env bash
# Builds the fuzz target with clang (address and undefined sanitizers) and runs it on a corpus
# seeded with the real sample records, the hand-made irregular records of tests/fuzz/seeds and
# the earlier findings of tests/fuzz/regressions. Usage: bash tests/fuzz/run.sh [SECONDS]
# A finding is written as build/fuzz/crash-*: copy it into tests/fuzz/regressions/ once fixed.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
seconds=${1:-600}
build="$root/build/fuzz"
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DCONVELA_FUZZ=ON -DCONVELA_TESTS=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target record_fuzzer -j "$(nproc 2>/dev/null || echo 2)" >/dev/null
corpus="$build/corpus"
mkdir -p "$corpus"
cp "$root"/tests/fuzz/seeds/* "$root"/tests/fuzz/regressions/* "$corpus"/ 2>/dev/null || true
find "$root/tests/data/unimarc" -name '*.mrc' -exec cp {} "$corpus"/ \;
cd "$build"
./record_fuzzer -max_total_time="$seconds" -max_len=20000 -print_final_stats=1 \
  -artifact_prefix="$build/" "$corpus"
