#!/usr/bin/env bash
# Builds CONVELA and runs every test twice: a plain debug build, then with the address and
# undefined-behaviour sanitizers; then the Windows build and its package under wine; then the
# Linux packages.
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
  ctest --test-dir "$dir" --output-on-failure -j "$jobs"
done
# The Windows build, cross-compiled, with its tests, its package and the program under wine.
bash tests/windows_test.sh
# The Linux packages: the .deb (dpkg-deb, lintian), the .tar.gz, an install under any prefix.
bash tests/package_test.sh
