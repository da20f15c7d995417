#!/usr/bin/env bash
# Builds CONVELA and runs it on the bundled sample folder, in a scratch copy of it, so that the
# repository stays clean. In a terminal the start screen and its form wait for you; from a script
# (no terminal on standard input) the form ends at once with an empty code and the 000.ISO option.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cmake -S "$root" -B "$root/build/release" -DCMAKE_BUILD_TYPE=Release -DCONVELA_TESTS=OFF >/dev/null
cmake --build "$root/build/release" -j "$(nproc 2>/dev/null || echo 2)" >/dev/null
work=$(mktemp -d /tmp/convela-demo-XXXXXX)
cp -r "$root/samples/UNIMARC" "$work/"
cd "$work"
"$root/build/release/convela"
echo
echo "The run's files, in $work:"
ls -l "$work"
