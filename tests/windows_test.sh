#!/usr/bin/env bash
# CONVELA for Windows: cross-built with MinGW-w64, then its tests and the program run under wine:
# the unit tests, the program on the golden folder in both options (the same bytes as on Linux),
# and the program in a console inside tmux. Prints "N passed, M failed" at the end.
set -uo pipefail
unset TMUX
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build/windows"
# A prefix of its own, and no offer to install .NET or HTML support into it.
export WINEDEBUG=-all WINEPREFIX="$root/build/wineprefix" WINEDLLOVERRIDES="mscoree,mshtml="
jobs=$(nproc 2>/dev/null || echo 2)
cmake -S "$root" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" \
  -DCMAKE_BUILD_TYPE=Release >/dev/null || exit 1
cmake --build "$build" -j "$jobs" >/dev/null || exit 1
cmake --build "$build" --target package > "$build/package.log" 2>&1 || { cat "$build/package.log"; exit 1; }
exe="$build/convela.exe"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
work=$(mktemp -d /tmp/convela-windows-XXXXXX)
server=$(mktemp -d /tmp/convela-windows-server-XXXXXX)  # the tmux server's socket
sock="$server/tmux"
trap 'tmux -S "$sock" kill-server 2>/dev/null; rm -rf "$work" "$server"' EXIT
part=windows
source "$root/tests/support/script_results.sh"

echo "== tests: Windows build under wine"
wine "$build/tests/convela_tests.exe" > "$work/unit.log" 2>&1
status=$?
grep -E "^\[  (PASSED|FAILED) " "$work/unit.log"
[ "$status" -eq 0 ] || grep -E "Failure|FAILED" -A4 "$work/unit.log" | head -40
result "unit tests" "$status"

# The golden folder, and the downloads folder (what a cataloguer really ends up with: every reason
# for an error line, every warning, the shelf mark of today's exports), in both options: the same
# records and report as the Linux build (the date line of the report aside). Wine lists a folder
# in name order, as the golden files were made.
golden="$root/tests/data/golden"
for form in "cdsisis:000.ISO:$golden/UNIMARC:TOTALE RECORD DA IMPORTARE = 16" \
            "isismarc:000.MRC:$golden/UNIMARC:TOTALE RECORD DA IMPORTARE = 16" \
            "downloads-cdsisis:000.ISO:$root/tests/data/downloads/UNIMARC:TOTALE RECORD DA IMPORTARE = 22" \
            "downloads-isismarc:000.MRC:$root/tests/data/downloads/UNIMARC:TOTALE RECORD DA IMPORTARE = 23"; do
  IFS=: read -r expected output inputs total <<< "$form"
  keys=$'vdpn\r\r'
  [ "$output" = 000.MRC ] && keys=$'vdpn\r0'
  dir="$work/$expected"
  mkdir -p "$dir"
  cp -r "$inputs" "$dir/"
  (cd "$dir" && printf '%s' "$keys" | wine "$exe" > out 2> err)
  status=$?
  cmp -s "$dir/$output" "$golden/$expected/$output" || status=1
  cmp -s "$dir/ELENCO.CSV" "$golden/$expected/ELENCO.CSV" || status=1
  diff <(sed 3d "$dir/REPORT.TXT") <(sed 3d "$golden/$expected/REPORT.TXT") > /dev/null || status=1
  grep -q "$total" "$dir/out" || status=1
  # What the run left, should it fail: its screen, its error output and the folder.
  [ "$status" -eq 0 ] || { tail -n 5 "$dir/out" "$dir/err"; ls -l "$dir"; }
  result "$expected folder, $output" "$status"
done

# Names Windows keeps for devices (AUX.mrc, COM1, CON, NUL: a shared folder or an unzip tool can
# make them): each is the file it is, read through its whole path, never the serial port or the
# console; here they hold no record, so they get the error line, and the run ends.
dir="$work/devices"
mkdir -p "$dir"
cp -r "$root/samples/UNIMARC" "$dir/"
for name in AUX.mrc COM1 CON NUL; do printf 'non una scheda' > "$dir/UNIMARC/$name"; done
(cd "$dir" && printf 'vdpn\r\r' | timeout 120 wine "$exe" > out 2> err)
status=$?
for name in AUX.mrc COM1 CON NUL; do
  grep -qF "\"UNIMARC\\$name\"	 - ERRORE" "$dir/REPORT.TXT" || status=1
done
grep -q "TOTALE RECORD DA IMPORTARE = 5" "$dir/REPORT.TXT" || status=1
result "files named for devices: error lines, the rest converted" "$status"

# One run at a time in a folder, whatever path reaches it: a second run through another drive
# letter waits for the first, then converts; and a run killed outright leaves no lock behind.
dir="$work/two-letters"
mkdir -p "$dir"
cp -r "$root/samples/UNIMARC" "$dir/"
ln -sfn "$dir" "$WINEPREFIX/dosdevices/y:"
printf 'aaaa\r0' > "$dir/keys1"
printf 'bbbb\r\r' > "$dir/keys2"
(cd "$dir" && (cat keys1; sleep 4) | timeout 120 wine "$exe" > out1 2>&1; echo $? > "$dir/status1") &
first=$!
for _ in $(seq 100); do [ -e "$dir/CONVELA.LCK" ] && break; sleep 0.1; done
(cd /tmp && timeout 120 wine "$exe" 'Y:\' < "$dir/keys2" > "$dir/out2" 2>&1)
status=$?
wait "$first"
[ "$(cat "$dir/status1")" = 0 ] || status=1
grep -q "Attendere: un'altra conversione e' in corso in questa cartella" "$dir/out2" || status=1
grep -q "BIBLIOTECA BBBB" "$dir/REPORT.TXT" || status=1
[ -e "$dir/000.ISO" ] && [ ! -e "$dir/000.MRC" ] || status=1
[ ! -e "$dir/CONVELA.LCK" ] || status=1
rm -f "$WINEPREFIX/dosdevices/y:"
result "a second run through another drive letter waits" "$status"

(cd "$dir" && (printf 'cccc\r\r'; sleep 30) | timeout -s KILL 5 wine "$exe" > out3 2>&1)
wineserver -w
(cd "$dir" && printf 'dddd\r\r' | timeout 60 wine "$exe" > out4 2>&1)
status=$?
grep -q "Attendere" "$dir/out4" && status=1
grep -q "BIBLIOTECA DDDD" "$dir/REPORT.TXT" || status=1
[ ! -e "$dir/CONVELA.LCK" ] || status=1
result "a run killed outright leaves no lock behind" "$status"

# The command line: the version, and the UNIMARC folder given in any case stands for its folder.
dir="$work/command-line"
mkdir -p "$dir"
cp -r "$root/samples/UNIMARC" "$dir/"
status=0
[ "$(wine "$exe" --version | tr -d '\r')" = "CONVELA $version" ] || status=1
(cd /tmp && printf 'vdpn\r\r' | timeout 60 wine "$exe" "$(winepath -w "$dir")\\unimarc" > "$dir/out" 2>&1) || status=1
grep -q "TOTALE RECORD DA IMPORTARE = 5" "$dir/REPORT.TXT" || status=1
wine "$exe" /? > "$dir/usage" 2>&1 || status=1
grep -q "^Uso: convela" "$dir/usage" || status=1
(cd "$dir" && wine "$exe" --nulla > /dev/null 2>&1 < /dev/null); [ $? -eq 2 ] || status=1
result "command line: version, a folder in any case, usage, refusal" "$status"

# The command line's amendments: "/x" is an unknown option; a folder without UNIMARC (a Download
# folder dropped by mistake) is refused and left untouched; files of one UNIMARC folder dropped
# together, and "UNIMARC\." with a trailing separator, stand for its folder.
dir="$work/command-line-2"
mkdir -p "$dir/Download" "$dir/work"
cp "$root/samples/UNIMARC"/*.mrc "$dir/Download/"
cp -r "$root/samples/UNIMARC" "$dir/work/"
status=0
(cd "$dir" && wine "$exe" /x > out 2> err < /dev/null); [ $? -eq 2 ] || status=1
grep -q "opzione sconosciuta: /x" "$dir/err" || status=1
(cd "$dir" && wine "$exe" Download > out 2> err < /dev/null); [ $? -eq 2 ] || status=1
grep -q "nella cartella Download non c'e' la cartella UNIMARC" "$dir/err" || status=1
[ "$(ls "$dir/Download" | wc -l)" -eq 5 ] || status=1
files=$(cd "$dir/work/UNIMARC" && ls | head -2)
(cd "$dir/work/UNIMARC" && printf 'vdpn\r\r' | timeout 60 wine "$exe" $files > ../out 2>&1) || status=1
grep -q "TOTALE RECORD DA IMPORTARE = 5" "$dir/work/REPORT.TXT" || status=1
rm "$dir/work/REPORT.TXT"
(cd "$dir" && printf 'vdpn\r\r' | timeout 60 wine "$exe" 'work\UNIMARC\.\' > out 2>&1) || status=1
grep -q "TOTALE RECORD DA IMPORTARE = 5" "$dir/work/REPORT.TXT" || status=1
result "command line: /x, a folder without UNIMARC, several files, a trailing dot" "$status"

# A generated folder of 150 varied records, one per file, in the IsisMarc form: file by file the
# same outcome and the same record as the Linux build, although the two list the folder in
# different orders.
linux="$root/build/debug"
if [ -x "$linux/convela" ] && [ -x "$linux/make_corpus" ]; then
  for side in linux windows; do mkdir -p "$work/gen-$side/UNIMARC"; done
  "$linux/make_corpus" "$work/gen-linux/UNIMARC" 150 2026
  cp "$work/gen-linux/UNIMARC"/* "$work/gen-windows/UNIMARC/"
  (cd "$work/gen-linux" && printf 'vdpn\r0' | "$linux/convela" > /dev/null 2>&1)
  (cd "$work/gen-windows" && printf 'vdpn\r0' | wine "$exe" > /dev/null 2>&1)
  python3 "$root/tests/support/same_records.py" "$work/gen-linux" "$work/gen-windows"
  result "generated folder, file by file" $?
else
  echo "the Linux build is missing: run tests/all.sh"; result "generated folder, file by file" 1
fi

# The Windows package, unpacked into an empty folder: one folder convela-VERSION with the
# program, the guide, the licence and the five sample records, which convert there as on Linux.
status=0
unpacked="$work/unpacked"
mkdir -p "$unpacked"
(cd "$unpacked" && cmake -E tar xf "$build/convela-$version-win64.zip") || status=1
(cd "$unpacked" && find . -type f | sort) > "$work/zip.files"
for file in LEGGIMI.TXT LICENSE.txt NOVITA.TXT convela.exe $(cd "$root/samples" && ls UNIMARC/*.mrc); do
  echo "./convela-$version/$file"
done | sort > "$work/zip.expected"
diff "$work/zip.expected" "$work/zip.files" || status=1
folder="$unpacked/convela-$version"
(cd "$folder" && printf 'vdpn\r\r' | wine ./convela.exe > out 2> err) || status=1
cmp -s "$folder/000.ISO" "$golden/samples-cdsisis/000.ISO" || status=1
diff <(sed 3d "$folder/REPORT.TXT") <(sed 3d "$golden/samples-cdsisis/REPORT.TXT") > /dev/null || status=1
grep -q ERRORE "$folder/REPORT.TXT" && status=1
result "the package unpacked: its samples convert as on Linux" "$status"

# Two builds of one commit give the same zip, byte for byte (SOURCE_DATE_EPOCH from the commit).
again="$work/build-again"
status=0
(cmake -S "$root" -B "$again" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" \
   -DCMAKE_BUILD_TYPE=Release -DCONVELA_TESTS=OFF > /dev/null &&
 cmake --build "$again" -j "$jobs" --target package > /dev/null 2>&1) || status=1
cmp -s "$build/convela-$version-win64.zip" "$again/convela-$version-win64.zip" || status=1
result "two builds of one commit give the same zip" "$status"

/usr/bin/python3 "$root/tests/support/windows_resources.py" "$folder/convela.exe" "$version"
result "convela.exe carries the version resource and the manifest" $?

python3 "$root/tests/support/guide_check.py" "$folder/LEGGIMI.TXT" "$version"
result "LEGGIMI.TXT: byte-order mark, CR LF, the version" $?
python3 "$root/tests/support/guide_check.py" "$folder/NOVITA.TXT" "$version"
result "NOVITA.TXT: byte-order mark, CR LF, the version" $?
status=0
[ "$(tr -d '\r' < "$folder/LICENSE.txt")" = "$(cat "$root/LICENSE")" ] || status=1
[ "$(grep -c $'\r$' "$folder/LICENSE.txt")" -eq "$(wc -l < "$root/LICENSE")" ] || status=1
result "LICENSE.txt: the licence with CR LF line ends" "$status"

# Outputs that cannot be made: a folder named "000.ISO", "REPORT.TXT" held open without sharing
# by another program (after 000.ISO and 000.MRC were already put aside), a read-only "000.MRC"
# left by an earlier run. Nothing is converted, the screen names the file, every output of the
# earlier run and UNIMARC stay as they were, and the exit status is 1.
advice=$'Controllare che la cartella non sia protetta in scrittura e che il file non sia\naperto in un altro programma.\nPress any key to continue...x'
for case in folder:000.ISO held:REPORT.TXT readonly:000.MRC; do
  IFS=: read -r how name <<< "$case"
  dir="$work/not-made-$how"
  mkdir -p "$dir"
  cp -r "$root/samples/UNIMARC" "$dir/"
  for output in 000.ISO 000.MRC REPORT.TXT ELENCO.CSV; do printf "old $output" > "$dir/$output"; done
  case "$how" in
    folder) rm "$dir/000.ISO"; mkdir "$dir/000.ISO" ;;
    held)
      (cd "$dir" && wine "$build/tests/hold_file.exe" "$name" held release) &
      for _ in $(seq 200); do [ -e "$dir/held" ] && break; sleep 0.1; done ;;
    readonly) (cd "$dir" && wine attrib +r 000.MRC) ;;
  esac
  (cd "$dir" && printf 'vdpn\r\rx' | wine "$exe" > out 2> err)
  status=$?
  [ "$status" -eq 1 ] && status=0 || status=1
  [ "$(tail -n 4 "$dir/out")" = "ERRORE : impossibile eliminare il file $name"$'\n'"$advice" ] || status=1
  grep -q "elaborazione il file" "$dir/out" && status=1
  for output in 000.ISO 000.MRC REPORT.TXT ELENCO.CSV; do
    if [ "$how" = folder ] && [ "$output" = 000.ISO ]; then [ -d "$dir/000.ISO" ] || status=1;
    else [ "$(cat "$dir/$output")" = "old $output" ] || status=1; fi
  done
  ls "$dir" | grep -q precedente && status=1
  diff -r "$root/samples/UNIMARC" "$dir/UNIMARC" > /dev/null || status=1
  touch "$dir/release"
  wait
  result "output that cannot be made: $how $name" "$status"
done

# A file or folder named like a copy put aside, in any case, there before the run: the cataloguer's
# own. The run stops before touching anything, names it, and the exit status is 1.
for case in file:report.txt.Precedente:REPORT.TXT.precedente folder:000.iso.PRECEDENTE:000.ISO.precedente; do
  IFS=: read -r how taken name <<< "$case"
  dir="$work/aside-$how"
  mkdir -p "$dir"
  cp -r "$root/samples/UNIMARC" "$dir/"
  for output in 000.ISO REPORT.TXT; do printf "old $output" > "$dir/$output"; done
  if [ "$how" = folder ]; then mkdir "$dir/$taken"; else printf mine > "$dir/$taken"; fi
  (cd "$dir" && printf 'vdpn\r\rx' | wine "$exe" > out 2> err)
  status=$?
  [ "$status" -eq 1 ] && status=0 || status=1
  [ "$(tail -n 3 "$dir/out")" = "ERRORE : esiste gia' $name:"$'\n'"spostarlo o eliminarlo prima di convertire"$'\n'"Press any key to continue...x" ] || status=1
  for output in 000.ISO REPORT.TXT; do [ "$(cat "$dir/$output")" = "old $output" ] || status=1; done
  [ ! -e "$dir/ELENCO.CSV" ] || status=1
  if [ "$how" = folder ]; then [ -d "$dir/$taken" ] || status=1; else [ "$(cat "$dir/$taken")" = mine ] || status=1; fi
  [ "$(ls "$dir" | grep -ci precedente)" -eq 1 ] || status=1
  result "a name put aside already taken: $how $taken" "$status"
done

# The list RICHIESTE.TXT, as Notepad writes it (a byte-order mark, CR LF), fetched by the Windows
# build from Zebra on 127.0.0.1 serving real SBN records: each record written byte for byte as it
# is, the list left with only the line not found, the fetched records converted. Then a catalogue
# that takes the connection and never answers: the ERRORE line, the list whole, exit 1.
free_port() { python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'; }
zebra="$work/zebra"
mkdir -p "$zebra/records" "$zebra/register" "$zebra/shadow" "$zebra/lock" "$zebra/tmp"
cp "$root"/tests/data/z3950/zebra/* "$zebra/"
cp "$root"/tests/data/unimarc/sbn-bncf-sbnweb/bncf-sbnweb-000[1-9].mrc "$zebra/records/"
port=$(free_port)
status=0
(cd "$zebra" && timeout 120 zebraidx -c zebra.cfg -d nopac init && timeout 120 zebraidx -c zebra.cfg -d nopac update records &&
  timeout 120 zebraidx -c zebra.cfg commit) > "$zebra/index.log" 2>&1 || status=1
(cd "$zebra" && exec timeout 300 zebrasrv -T -f yazserver.xml -l zebrasrv.log "tcp:127.0.0.1:$port") > /dev/null 2>&1 &
zebra_pid=$!
for _ in $(seq 100); do (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null && break; sleep 0.1; done
dir="$work/fetch"
mkdir -p "$dir"
printf '\xEF\xBB\xBFANA0279640\r\nIT\\ICCU\\AGR\\0002256\r\n978-88-56623-97-0\r\nANA9999999\r\n' > "$dir/RICHIESTE.TXT"
(cd "$dir" && printf 'vdpn\r\r' | wine "$exe" --server "127.0.0.1:$port/nopac" > out 2> err) || status=1
for pair in ANA0279640:0001 AGR0002256:0002 AGR0006165:0004; do
  cmp -s "$dir/UNIMARC/${pair%%:*}.mrc" "$root/tests/data/unimarc/sbn-bncf-sbnweb/bncf-sbnweb-${pair##*:}.mrc" || status=1
done
[ "$(ls "$dir/UNIMARC" | wc -l)" -eq 3 ] || status=1
cmp -s "$dir/RICHIESTE.TXT" <(printf '\xEF\xBB\xBFANA9999999\r\n') || status=1
grep -q "RICHIESTE DA RICHIESTE.TXT: 4 (scaricate 3, gia' presenti 0, non scaricate 1)" "$dir/REPORT.TXT" || status=1
grep -q "TOTALE RECORD DA IMPORTARE = 3" "$dir/out" || status=1
[ "$status" -eq 0 ] || { tail -n 12 "$dir/out" "$dir/err"; ls -l "$dir" "$dir/UNIMARC"; tail -n 5 "$zebra/zebrasrv.log"; }
kill "$zebra_pid" 2>/dev/null; wait "$zebra_pid" 2>/dev/null
result "records fetched from Zebra by a list, byte for byte" "$status"

status=0
silent_port=$(free_port)
python3 -c 'import socket, sys, time
s = socket.socket(); s.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
s.bind(("127.0.0.1", int(sys.argv[1]))); s.listen(1); s.settimeout(60)
c, _ = s.accept(); time.sleep(45)' "$silent_port" &
silent_pid=$!
sleep 0.5
dir="$work/fetch-silent"
mkdir -p "$dir"
cp -r "$root/samples/UNIMARC" "$dir/"
printf 'ANA0279640\r\n' > "$dir/RICHIESTE.TXT"
started=$(date +%s)
(cd "$dir" && printf 'vdpn\r\r' | wine "$exe" --server "127.0.0.1:$silent_port/nopac" > out 2> err)
[ $? -eq 1 ] || status=1
[ $(( $(date +%s) - started )) -lt 45 ] || status=1
grep -q "ERRORE : il catalogo 127.0.0.1:$silent_port non risponde:" "$dir/out" || status=1
grep -q "ERRORE : il catalogo 127.0.0.1:$silent_port non risponde: le richieste restano in RICHIESTE.TXT" "$dir/REPORT.TXT" || status=1
cmp -s "$dir/RICHIESTE.TXT" <(printf 'ANA0279640\r\n') || status=1
grep -q "TOTALE RECORD DA IMPORTARE = 5" "$dir/out" || status=1
[ "$status" -eq 0 ] || tail -n 12 "$dir/out" "$dir/err"
kill "$silent_pid" 2>/dev/null; wait "$silent_pid" 2>/dev/null
result "a catalogue that never answers: the ERRORE line, the list whole" "$status"

# In a console: wine's console host inside tmux draws the console's cells and sends key events.
screen() { tmux -S "$sock" capture-pane -p -t s; }
wait_for() {
  for _ in $(seq 240); do screen | grep -qF -- "$1" && return 0; sleep 0.25; done
  echo "the screen never showed '$1'"; screen; return 1
}
start() {
  tmux -S "$sock" kill-server 2>/dev/null
  wineserver -w  # the wine of the step before has ended
  rm -f "$1/status"
  tmux -S "$sock" -f /dev/null new-session -d -x 80 -y 30 -s s \
    "cd '$1' && wine '$exe' 2> err; echo \$? > status; sleep 600"
  wait_for "BIBLIOTECA (sigla)"
}
wait_for_end() { for _ in $(seq 240); do [ -s "$1/status" ] && return 0; sleep 0.25; done; return 1; }

dir="$work/console"
mkdir -p "$dir"
cp -r "$root/samples/UNIMARC" "$dir/"
status=0
if start "$dir"; then
  tmux -S "$sock" send-keys -t s v d p n
  wait_for "BIBLIOTECA (sigla) vdpn" || status=1
  tmux -S "$sock" send-keys -t s Enter Enter
  wait_for "Press any key to continue..." || status=1
  screen | grep -qxF "TOTALE RECORD DA IMPORTARE = 5" || status=1
  # What to do next, each line whole within the 80 columns.
  screen | grep -qxF "ELENCO DELLE SCHEDE IN: ELENCO.CSV" || status=1
  screen | grep -qxF "DA IMPORTARE NEL CATALOGO: 000.ISO" || status=1
  tmux -S "$sock" send-keys -t s x
  wait_for_end "$dir" || status=1
  [ "$(cat "$dir/status" 2>/dev/null)" = 0 ] || status=1
  grep -q "BIBLIOTECA VDPN" "$dir/REPORT.TXT" || status=1
  [ -s "$dir/000.ISO" ] || status=1
else
  status=1
fi
result "console: code, totals, key wait" "$status"

dir="$work/cancel"
mkdir -p "$dir"
cp -r "$root/samples/UNIMARC" "$dir/"
printf old > "$dir/000.ISO"
status=0
if start "$dir"; then
  tmux -S "$sock" send-keys -t s a b M-c
  wait_for_end "$dir" || status=1
  [ "$(cat "$dir/status" 2>/dev/null)" = 0 ] || status=1
  [ "$(cat "$dir/000.ISO")" = old ] || status=1   # nothing on disk touched
  [ ! -e "$dir/REPORT.TXT" ] || status=1
  grep -q "Cancelled at: CONVELA" "$dir/err" || status=1
else
  status=1
fi
result "console: Alt+C at the form" "$status"

# The version asked for from Run (a console of its own) waits for a key, as the usage does.
dir="$work/version"
mkdir -p "$dir"
status=0
tmux -S "$sock" kill-server 2>/dev/null
wineserver -w
tmux -S "$sock" -f /dev/null new-session -d -x 80 -y 30 -s s \
  "cd '$dir' && wine '$exe' --version; echo \$? > status; sleep 600"
wait_for "CONVELA $version" || status=1
wait_for "Premere un tasto per chiudere..." || status=1
sleep 1
[ ! -s "$dir/status" ] || status=1  # still waiting
tmux -S "$sock" send-keys -t s x
wait_for_end "$dir" || status=1
[ "$(cat "$dir/status" 2>/dev/null)" = 0 ] || status=1
result "console: --version waits in a window of its own" "$status"

summary
