#!/usr/bin/env bash
# Measures a whole conversion run against the floor, in one run, as ratios:
#   floor     lists UNIMARC, then opens, reads and closes every file into a buffered output;
#   file      CONVELA with its screen sent to a file (keys piped in);
#   terminal  CONVELA in a real terminal: tmux, 80 x 30, the keys typed once the form shows.
# The files are generated (make_corpus) and read once before timing, so they are in the page
# cache. Each figure is the median of RUNS runs. The corpus is shaped like real downloads (records
# made from the real ones in tests/data/unimarc); CORPUS=synthetic measures the synthetic one.
# Usage: bash bench/run.sh [FILES] [RUNS] [PROGRAM]
# PROGRAM measures another build of CONVELA (an earlier one, say) in place of this one.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
files=${1:-20000}
runs=${2:-5}
build="$root/build/release"
program=${3:-$build/convela}
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DCONVELA_TESTS=OFF >/dev/null
cmake --build "$build" -j "$(nproc 2>/dev/null || echo 2)" >/dev/null
work=$(mktemp -d /tmp/convela-bench-XXXXXX)
trap 'tmux -S "$work/terminal-${i:-0}" kill-server 2>/dev/null || true; rm -rf "$work"' EXIT
mkdir "$work/UNIMARC"
corpus=${CORPUS:-real}
if [ "$corpus" = real ]; then
  "$build/make_corpus" "$work/UNIMARC" "$files" 42 real
else
  "$build/make_corpus" "$work/UNIMARC" "$files" 42
fi
cat "$work"/UNIMARC/* > /dev/null
cd "$work"

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

for _ in $(seq "$runs"); do
  "$build/measure" floor.txt "$build/floor" floor.out > /dev/null
  printf 'vdpn\r\r' | "$build/measure" file.txt "$program" > screen.txt 2>&1
done

if command -v tmux > /dev/null; then
  for i in $(seq "$runs"); do
    # A control-mode client (tmux -C) opens the terminal and stays attached to it: it tells when
    # the form has been drawn and types the keys without starting a process, and it ends when the
    # run ends. Polling with a process every few milliseconds instead would take the processors
    # from the run being measured, which the file run does not have to share them with.
    coproc terminal {
      exec tmux -S "$work/terminal-$i" -f /dev/null -C new-session -x 80 -y 30 \
        "'$build/measure' '$work/terminal.txt' '$program'"
    }
    # Its pipes held on to, for bash closes its own copies when the client ends.
    exec {drawing}<&"${terminal[0]}" {typing}>&"${terminal[1]}"
    if ! timeout 60 grep -m 1 -q OPZIONE <&"$drawing"; then
      echo "bench: the form did not show in the terminal" >&2
      exit 1
    fi
    # The form's keys, and one more for the final key wait, typed ahead of it.
    echo "send-keys v d p n Enter Enter q" >&"$typing"
    cat <&"$drawing" > /dev/null  # the run's drawing, until the terminal closes
    exec {drawing}<&- {typing}>&-
  done
fi

floor=$(cut -d' ' -f1 floor.txt | median)
file=$(cut -d' ' -f1 file.txt | median)
file_kib=$(cut -d' ' -f2 file.txt | sort -n | tail -1)
floor_cpu=$(cut -d' ' -f3 floor.txt | median)
file_cpu=$(cut -d' ' -f3 file.txt | median)
echo "$files files ($corpus corpus: $("$build/make_corpus" --shape UNIMARC)),"
echo "median of $runs runs (seconds, wall clock):"
echo "  floor (open, read, close each file)     $floor"
echo "  CONVELA, screen sent to a file          $file   peak memory $((file_kib / 1024)) MiB"
awk -v a="$file" -v b="$floor" 'BEGIN { printf "  ratio file / floor                      %.2f\n", a / b }'
echo "  processor time (user + system): floor $floor_cpu, CONVELA $file_cpu"
awk -v a="$file_cpu" -v b="$floor_cpu" 'BEGIN { printf "  ratio file / floor, processor time      %.2f\n", a / b }'
if [ -s terminal.txt ]; then
  terminal=$(cut -d' ' -f1 terminal.txt | median)
  echo "  CONVELA in a terminal (tmux 80 x 30)    $terminal"
  awk -v a="$terminal" -v b="$file" 'BEGIN { printf "  ratio terminal / file                   %.2f\n", a / b }'
fi
# System calls a file, counted by the kernel's own trace points where perf may read them (no
# tracer slows the threads, as strace would): one more run of each.
# The screen goes to a file, as in the runs timed above.
syscalls() {
  perf stat -x, -o calls.txt -e raw_syscalls:sys_enter -- "$@" > screen.txt 2>&1 &&
    awk -F, '/raw_syscalls/ { print $1 }' calls.txt
}
if command -v perf > /dev/null && [ -n "$(syscalls true 2>/dev/null)" ]; then
  floor_calls=$(syscalls "$build/floor" floor.out)
  rm -f 000.ISO 000.MRC REPORT.TXT ELENCO.CSV
  file_calls=$(printf 'vdpn\r\r' | syscalls "$program")
  awk -v a="$file_calls" -v b="$floor_calls" -v n="$files" \
    'BEGIN { printf "  system calls a file: floor %.2f, CONVELA %.2f\n", b / n, a / n }'
fi
tail -n 2 REPORT.TXT | tr -d '\r' | sed 's/^/  /'
