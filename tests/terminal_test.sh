#!/usr/bin/env bash
# CONVELA in a real terminal: tmux runs it, send-keys types, capture-pane reads the screen.
# Usage: terminal_test.sh CONVELA_BINARY SAMPLE_FOLDER SCENARIO
set -u
unset TMUX  # a private tmux server, also when the tests themselves run inside tmux
bin=$1
samples=$2
scenario=$3
work=$(mktemp -d /tmp/convela-tty-XXXXXX)
servers=$(mktemp -d /tmp/convela-tty-servers-XXXXXX)  # the tmux servers' sockets, removed at the end
sockets=0
sock="$servers/0"
failed=0

cleanup() {
  for n in $(seq 0 "$sockets"); do tmux -S "$servers/$n" kill-server 2>/dev/null; done
  rm -rf "$work" "$servers"
}
trap cleanup EXIT

t() { tmux -S "$sock" "$@"; }
fail() { echo "FAIL [$scenario]: $*"; failed=1; }
screen() { t capture-pane -p -t s; }
screen_with_colours() { t capture-pane -p -e -t s; }

# Starts CONVELA in a terminal of the given rows and columns (80 unless given), in the work
# folder. Each start has a tmux server of its own: a server just told to stop may still hold its
# socket.
start() {
  tmux -S "$sock" kill-server 2>/dev/null
  sockets=$((sockets + 1))
  sock="$servers/$sockets"
  t new-session -d -x "${2:-80}" -y "$1" -s s \
    "cd '$work' && stty -g > stty.before; sh -c 'echo \$\$ > pid; exec \"$bin\" 2> err'; \
     echo \$? > status; stty -g > stty.after; sleep 600"
  wait_for_screen "BIBLIOTECA (sigla)"
}
wait_for_screen() {
  for _ in $(seq 400); do screen | grep -qF -- "$1" && return 0; sleep 0.05; done
  fail "the screen never showed '$1'"; screen; return 1
}
wait_for_end() {
  for _ in $(seq 600); do [ -s "$work/status" ] && [ -s "$work/stty.after" ] && return 0; sleep 0.05; done
  fail "the program did not end"; return 1
}
# The text at a row and column of the screen (both from 0).
expect_at() {
  local line; line=$(screen | sed -n "$(($1 + 1))p")
  [ "${line:$2:${#3}}" = "$3" ] || fail "row $1 column $2: expected '$3', the row reads '$line'"
}
expect_file() { [ "$(cat "$work/$1" 2>/dev/null)" = "$2" ] || fail "$1: expected '$2', found '$(cat "$work/$1" 2>/dev/null)'"; }
expect_exists() { [ -e "$work/$1" ] || fail "$1 does not exist"; }
expect_missing() { [ ! -e "$work/$1" ] || fail "$1 should not exist"; }
expect_in_file() { grep -qF -- "$2" "$work/$1" || fail "$1 lacks '$2'"; }
expect_terminal_restored() {
  cmp -s "$work/stty.before" "$work/stty.after" || fail "terminal mode changed: $(cat "$work/stty.before") -> $(cat "$work/stty.after")"
  expect_file status 0
}
expect_cancelled() { [ "$(cat "$work/err")" = $'\nCancelled at: CONVELA' ] || fail "error output: '$(cat "$work/err")'"; }
add_samples() { mkdir -p "$work/UNIMARC"; cp "$samples"/*.mrc "$work/UNIMARC/"; }

case "$scenario" in
  enter_enter)  # the start screen at 80 x 30, a code, Enter twice, the totals, a key
    add_samples
    start 30 || exit 1
    expect_at 1 22 "CATALOGAZIONE DERIVATA DA SBN"
    expect_at 3 9 "Programma di conversione delle schede bibliografiche SBN"
    expect_at 19 13 'VDPN = Valdoria - "Porta Nuova"'
    expect_at 24 10 "__________________________________________________________"
    expect_at 26 13 "BIBLIOTECA (sigla)"
    expect_at 26 40 "OPZIONE"
    expect_at 28 10 "Per 000.iso -> Opzione = INVIO *** Per 000.mrc -> Opzione = 0"
    t send-keys -t s v d p n Insert
    wait_for_screen "Ins"
    expect_at 0 60 "Ins"
    expect_at 26 32 "vdpn"
    # Both fields in the reverse pair, black on light grey, over their whole width.
    screen_with_colours | sed -n 27p | grep -q $'\e\\[30m\e\\[47mvdpn  \e\\[' || fail "code field colours"
    screen_with_colours | sed -n 27p | grep -q $'OPZIONE.*\e\\[30m\e\\[47m *$' || fail "option field colours"
    t send-keys -t s Insert
    sleep 0.2
    [ -z "$(screen | sed -n 1p)" ] || fail "the insert indicator should be blank again"
    t send-keys -t s Enter Enter
    wait_for_screen "Press any key to continue..."
    screen | grep -qE "^E' in elaborazione il file : bncf-sbnweb-0001\.mrc dimensione =       1409 byte$" \
      || fail "progress line"
    screen | grep -qxF "TOTALE FILE ELABORATI  = 5" || fail "files total"
    screen | grep -qxF "TOTALE RECORD DA IMPORTARE = 5" || fail "records total"
    screen | grep -qxF "INDICAZIONI DETTAGLIATE IN: REPORT.TXT" || fail "pointer to the report"
    screen | grep -qxF "ELENCO DELLE SCHEDE IN: ELENCO.CSV" || fail "pointer to the run list"
    screen | grep -qxF "DA IMPORTARE NEL CATALOGO: 000.ISO" || fail "pointer to the file to import"
    t send-keys -t s x
    wait_for_end
    screen | grep -qxF "Press any key to continue...x" || fail "the key is shown after the prompt"
    expect_terminal_restored
    expect_exists 000.ISO; expect_missing 000.MRC
    expect_in_file REPORT.TXT "BIBLIOTECA VDPN"
    ;;
  code_zero_24_rows)  # 80 x 24: the form scrolls into view; a code then 0 gives 000.MRC
    add_samples
    start 24 || exit 1
    expect_at 21 13 "BIBLIOTECA (sigla)"
    expect_at 23 10 "Per 000.iso -> Opzione = INVIO"
    t send-keys -t s b s f 1 Enter 0
    wait_for_screen "Press any key to continue..."
    screen | grep -qxF "TOTALE RECORD DA IMPORTARE = 5" || fail "records total"
    t send-keys -t s Enter
    wait_for_end
    expect_terminal_restored
    expect_exists 000.MRC; expect_missing 000.ISO
    expect_in_file REPORT.TXT "BIBLIOTECA BSF1"
    ;;
  esc_in_each_field)
    add_samples
    start 30 || exit 1
    t send-keys -t s a b c Escape   # Esc in the code field: the code is taken back, the run goes on
    wait_for_screen "Press any key to continue..."
    t send-keys -t s Enter
    wait_for_end
    expect_terminal_restored
    grep -q $'^                 BIBLIOTECA \r$' "$work/REPORT.TXT" || fail "empty library code expected"
    expect_exists 000.ISO
    rm -f "$work"/status "$work"/stty.after
    start 30 || exit 1
    t send-keys -t s b s f 1 Enter Escape   # Esc in the option field
    wait_for_screen "Press any key to continue..."
    t send-keys -t s Enter
    wait_for_end
    expect_terminal_restored
    expect_in_file REPORT.TXT "BIBLIOTECA BSF1"
    expect_exists 000.ISO; expect_missing 000.MRC
    ;;
  alt_c_at_form)  # nothing on disk is touched
    add_samples
    printf old > "$work/000.ISO"
    start 30 || exit 1
    t send-keys -t s a b M-c
    wait_for_end
    expect_terminal_restored
    expect_cancelled
    expect_file 000.ISO old
    expect_missing REPORT.TXT
    ;;
  alt_c_at_key_wait)
    add_samples
    start 30 || exit 1
    t send-keys -t s Enter Enter
    wait_for_screen "Press any key to continue..."
    t send-keys -t s M-C
    wait_for_end
    expect_terminal_restored
    expect_cancelled
    expect_in_file REPORT.TXT "TOTALE RECORD DA IMPORTARE = 5"
    ;;
  ctrl_c_during_run)  # many files: the run stops between two files, every record whole
    mkdir -p "$work/UNIMARC"
    # 20,000 books of one shape: the record with its 001 (000124676) numbered anew for each.
    record=$(cat "$samples/periouni-0001.mrc")
    for i in $(seq 20000); do
      printf -v id '%09d' "$i"
      printf '%s' "${record/$'\x1e000124676\x1e'/$'\x1e'$id$'\x1e'}" > "$work/UNIMARC/f$i.mrc"
    done
    start 24 || exit 1
    t send-keys -t s Enter Enter
    wait_for_screen "E' in elaborazione il file"
    t send-keys -t s C-c
    wait_for_end
    expect_terminal_restored
    expect_cancelled
    grep -q "TOTALE" "$work/REPORT.TXT" && fail "the report should have no totals"
    lines=$(grep -c $'correttamente elaborato \r$' "$work/REPORT.TXT")
    [ "$lines" -gt 0 ] && [ "$lines" -lt 20000 ] || fail "$lines files converted before the stop"
    # All records are alike: the output holds exactly one whole record per file line.
    one=$(cd "$work" && mkdir one && cd one && mkdir UNIMARC && cp "$samples/periouni-0001.mrc" UNIMARC/ \
          && "$bin" < /dev/null > /dev/null 2>&1 && wc -c < 000.ISO)
    [ "$(wc -c < "$work/000.ISO")" -eq $((lines * one)) ] || fail "000.ISO does not hold $lines whole records"
    ;;
  stop_signals)  # SIGTERM and SIGHUP end the program like a cancel key, the terminal restored
    add_samples
    for signal in TERM HUP; do
      rm -f "$work"/status "$work"/stty.after "$work"/pid
      start 30 || exit 1
      kill -"$signal" "$(cat "$work/pid")"
      wait_for_end
      expect_terminal_restored
      expect_cancelled
      expect_missing REPORT.TXT
    done
    ;;
  names_shown_safely)  # no byte of a file name reaches the terminal as a control sequence
    mkdir -p "$work/UNIMARC"
    cp "$samples/periouni-0001.mrc" "$work/UNIMARC/"$'\e[2J\e[31mrosso'
    cp "$samples/periouni-0001.mrc" "$work/UNIMARC/Sch"$'\xc3\xa9'"da.mrc"
    cp "$samples/periouni-0001.mrc" "$work/UNIMARC/latin"$'\xe8'
    start 30 || exit 1
    t send-keys -t s Enter Enter
    wait_for_screen "Press any key to continue..."
    screen | grep -qF "il file : ?[2J?[31mrosso dimensione" || fail "escape bytes shown as ?"
    screen | grep -qF "il file : Schéda.mrc dimensione" || fail "UTF-8 name shown as its letters"
    screen | grep -qF "il file : latinè dimensione" || fail "a lone 8-bit byte shown as ISO 8859-1"
    screen_with_colours | grep -q $'\e\\[31m' && fail "a colour from a file name reached the terminal"
    t send-keys -t s Enter
    wait_for_end
    expect_terminal_restored
    ;;
  narrow_72x24)  # the screen stays 80 columns wide, cut at the terminal's edge
    add_samples
    start 24 72 || exit 1
    [ "$(screen | sed -n 22p)" = "             BIBLIOTECA (sigla)         OPZIONE" ] \
      || fail "form row: '$(screen | sed -n 22p)'"
    expect_at 23 10 "Per 000.iso -> Opzione = INVIO *** Per 000.mrc -> Opzione = 0"
    expect_at 17 13 'BSF1 = Borgosereno - "Fontanelle" - Sede centrale'
    t send-keys -t s v d p n Enter Enter
    wait_for_screen "Press any key to continue..."
    screen | grep -qxF "TOTALE RECORD DA IMPORTARE = 5" || fail "records total"
    t send-keys -t s x
    wait_for_end
    expect_terminal_restored
    ;;
  wide_and_format_names)  # CJK letters take two cells; a right-to-left override shows as ?
    mkdir -p "$work/UNIMARC"
    cp "$samples/periouni-0001.mrc" "$work/UNIMARC/"$'\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e'.mrc
    cp "$samples/periouni-0001.mrc" "$work/UNIMARC/"$'\xe2\x80\xae'cba.mrc
    start 30 || exit 1
    t send-keys -t s Enter Enter
    wait_for_screen "Press any key to continue..."
    screen | grep -qxF "E' in elaborazione il file : "$'\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e'".mrc dimensione =        856 byte" \
      || fail "the line of the CJK name"
    # (the row keeps what stood past the end of the line: the hint of the form)
    screen | grep -qF "E' in elaborazione il file : ?cba.mrc dimensione =        856 byte" \
      || fail "the line of the name with U+202E"
    t send-keys -t s Enter
    wait_for_end
    expect_terminal_restored
    ;;
  suspend_resume)  # SIGTSTP gives the terminal back while stopped; SIGCONT brings the form back
    add_samples
    start 30 || exit 1
    t send-keys -t s a b
    wait_for_screen "BIBLIOTECA (sigla) ab"
    tty=$(t display -p -t s '#{pane_tty}')
    kill -TSTP "$(cat "$work/pid")"
    sleep 0.5
    [ "$(stty -g < "$tty")" = "$(cat "$work/stty.before")" ] || fail "terminal mode while stopped: $(stty -g < "$tty")"
    kill -CONT "$(cat "$work/pid")"
    sleep 0.5
    expect_at 26 13 "BIBLIOTECA (sigla)"
    expect_at 26 32 "ab"
    expect_at 1 22 "CATALOGAZIONE DERIVATA DA SBN"
    t send-keys -t s c Enter Enter   # raw mode again: each key acts at once
    wait_for_screen "Press any key to continue..."
    t send-keys -t s x
    wait_for_end
    expect_terminal_restored
    expect_in_file REPORT.TXT "BIBLIOTECA ABC"
    ;;
  resize_redraws)  # a resize draws the whole screen again, whatever the terminal showed meanwhile
    add_samples
    start 30 || exit 1
    t send-keys -t s a b
    wait_for_screen "BIBLIOTECA (sigla) ab"
    tty=$(t display -p -t s '#{pane_tty}')
    printf '\033[2J\033[Hgarbled' > "$tty"   # something else writes over the screen
    t resize-window -t s -x 70 -y 30
    sleep 0.3
    t resize-window -t s -x 80 -y 30
    sleep 0.5
    expect_at 1 22 "CATALOGAZIONE DERIVATA DA SBN"
    expect_at 26 13 "BIBLIOTECA (sigla)"
    expect_at 26 32 "ab"
    screen | grep -q garbled && fail "the screen was not drawn again"
    t send-keys -t s Enter Enter
    wait_for_screen "Press any key to continue..."
    t send-keys -t s x
    wait_for_end
    expect_terminal_restored
    ;;
  message_lines_80)  # a message longer than a row stands on whole lines, broken between words
    add_samples
    printf mine > "$work/000.ISO.precedente"
    start 30 || exit 1
    t send-keys -t s v d p n Enter Enter
    wait_for_screen "Press any key to continue..."
    screen | grep -qxF "ERRORE : esiste gia' 000.ISO.precedente:" || fail "the error's first line"
    screen | grep -qxF "spostarlo o eliminarlo prima di convertire" || fail "the error's second line"
    t send-keys -t s x
    wait_for_end
    cmp -s "$work/stty.before" "$work/stty.after" || fail "terminal mode changed"
    expect_file status 1
    [ "$(cat "$work/000.ISO.precedente")" = mine ] || fail "the cataloguer's file was touched"
    expect_missing REPORT.TXT
    ;;
  *) echo "unknown scenario $scenario"; exit 2 ;;
esac
[ "$failed" -eq 0 ] && echo "ok [$scenario]"
exit "$failed"
