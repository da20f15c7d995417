#!/usr/bin/env bash
# Builds the fuzz targets with clang (address and undefined sanitizers) and runs each on a corpus
# seeded with the real sample records, the hand-made irregular records of tests/fuzz/seeds and
# the earlier findings of tests/fuzz/regressions: record_fuzzer converts whole files,
# trasformazioni_fuzzer compares the one-pass character conversion with the chained one,
# ber_fuzzer reads arbitrary bytes as a server's answer and writes back what it accepts.
# Usage: bash tests/fuzz/run.sh [SECONDS] [TARGET]
# A finding is written as build/fuzz/crash-*: copy it into tests/fuzz/regressions/ once fixed.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
seconds=${1:-600}
target=${2:-record_fuzzer}
build="$root/build/fuzz"
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DCONVELA_FUZZ=ON -DCONVELA_TESTS=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target "$target" -j "$(nproc 2>/dev/null || echo 2)" >/dev/null
corpus="$build/corpus"
mkdir -p "$corpus"
cp "$root"/tests/fuzz/seeds/* "$root"/tests/fuzz/regressions/* "$corpus"/ 2>/dev/null || true
find "$root/tests/data/unimarc" -name '*.mrc' -exec cp {} "$corpus"/ \;
# A real Z39.50 server's answers, for the reading of answers.
[ "$target" = ber_fuzzer ] && cp "$root"/tests/data/z3950/*.ber "$corpus"/
cd "$build"
max_len=20000
# A field is at most 9999 bytes: the character conversion never sees more.
[ "$target" = trasformazioni_fuzzer ] && max_len=9999
"./$target" -max_total_time="$seconds" -max_len="$max_len" -print_final_stats=1 \
  -artifact_prefix="$build/" "$corpus"
