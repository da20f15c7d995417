#!/usr/bin/env bash
# The Linux packages, built with the README's command: the .deb's control fields and contents,
# lintian with no error, its program converting the sample folder as the kept output says; the
# .tar.gz's contents; an install under any prefix; the guide's byte-order mark and line ends.
# Prints "N passed, M failed" at the end.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build/release"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DCONVELA_TESTS=OFF >/dev/null || exit 1
cmake --build "$build" -j "$(nproc 2>/dev/null || echo 2)" --target package > "$build/package.log" 2>&1 \
  || { cat "$build/package.log"; exit 1; }
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
arch=$(dpkg --print-architecture)
deb="$build/convela_${version}_${arch}.deb"
tgz="$build/convela-${version}-Linux.tar.gz"
work=$(mktemp -d /tmp/convela-package-XXXXXX)
trap 'rm -rf "$work"' EXIT
part=package
source "$root/tests/support/script_results.sh"
echo "== tests: Linux packages of version $version"

status=0
field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = convela ] || status=1
[ "$(field Version)" = "$version" ] || status=1
[ "$(field Architecture)" = "$arch" ] || status=1
field Depends | grep -q "libc6" || status=1
[ -n "$(field Maintainer)" ] && [ -n "$(field Description)" ] || status=1
dpkg-deb --contents "$deb" | awk '{print $1, $2, $6}' | sort > "$work/contents"
sort > "$work/expected" <<LIST
-rw-r--r-- root/root ./usr/share/doc/convela/LEGGIMI.TXT
-rw-r--r-- root/root ./usr/share/doc/convela/NOVITA.TXT
-rw-r--r-- root/root ./usr/share/doc/convela/changelog.gz
-rw-r--r-- root/root ./usr/share/doc/convela/copyright
-rw-r--r-- root/root ./usr/share/man/man1/convela.1.gz
-rwxr-xr-x root/root ./usr/bin/convela
drwxr-xr-x root/root ./usr/
drwxr-xr-x root/root ./usr/bin/
drwxr-xr-x root/root ./usr/share/
drwxr-xr-x root/root ./usr/share/doc/
drwxr-xr-x root/root ./usr/share/doc/convela/
drwxr-xr-x root/root ./usr/share/man/
drwxr-xr-x root/root ./usr/share/man/man1/
LIST
diff "$work/expected" "$work/contents" || status=1
result ".deb control fields and contents" "$status"

lintian --fail-on error "$deb" 2>&1 | grep -v "running with root privileges"
result ".deb passes lintian" "${PIPESTATUS[0]}"

# The packaged program converts the sample folder: the same records and report as kept.
status=0
dpkg-deb -x "$deb" "$work/deb"
mkdir -p "$work/run"
cp -r "$root/samples/UNIMARC" "$work/run/"
(cd "$work/run" && printf 'vdpn\r\r' | "$work/deb/usr/bin/convela" > out 2> err) || status=1
python3 "$root/tests/support/same_as_golden.py" "$work/run" "$root/tests/data/golden/samples-cdsisis" \
  000.ISO || status=1
grep -q ERRORE "$work/run/REPORT.TXT" && status=1
zcat "$work/deb/usr/share/man/man1/convela.1.gz" | grep -q "^\.TH CONVELA 1 .*convela $version" || status=1
cmp -s "$work/deb/usr/share/doc/convela/copyright" "$root/LICENSE" || status=1
result "the packaged program converts the samples; the man page carries the version" "$status"

# The guide: UTF-8 with a byte-order mark, CR LF line ends only, the version.
status=0
python3 "$root/tests/support/guide_check.py" "$work/deb/usr/share/doc/convela/LEGGIMI.TXT" "$version" || status=1
python3 "$root/tests/support/guide_check.py" "$work/deb/usr/share/doc/convela/NOVITA.TXT" "$version" || status=1
result "LEGGIMI.TXT and NOVITA.TXT: byte-order mark, CR LF, the version" $status

status=0
tar tzf "$tgz" | sort > "$work/tgz"
printf '%s\n' bin/ bin/convela share/ share/doc/ share/doc/convela/ share/doc/convela/LEGGIMI.TXT \
  share/doc/convela/NOVITA.TXT share/doc/convela/changelog.gz share/doc/convela/copyright share/man/ share/man/man1/ \
  share/man/man1/convela.1.gz | sed "s|^|convela-${version}-Linux/|" | sort > "$work/tgz.expected"
diff "$work/tgz.expected" "$work/tgz" || status=1
result ".tar.gz contents" "$status"

status=0
prefix="$work/any where/prefix"
cmake --install "$build" --prefix "$prefix" > /dev/null || status=1
for file in bin/convela share/man/man1/convela.1.gz share/doc/convela/LEGGIMI.TXT \
            share/doc/convela/NOVITA.TXT share/doc/convela/copyright; do
  [ -f "$prefix/$file" ] || { echo "missing: $file"; status=1; }
done
[ -x "$prefix/bin/convela" ] || status=1
result "install under any prefix" "$status"

# Two builds of one commit, in two build folders, give the same packages byte for byte: the times
# of the files inside are the commit's (SOURCE_DATE_EPOCH, set from it by the build).
again="$work/build-again"
status=0
(cmake -S "$root" -B "$again" -DCMAKE_BUILD_TYPE=Release -DCONVELA_TESTS=OFF > /dev/null &&
 cmake --build "$again" -j "$(nproc 2>/dev/null || echo 2)" --target package > /dev/null 2>&1) || status=1
cmp -s "$deb" "$again/$(basename "$deb")" || status=1
cmp -s "$tgz" "$again/$(basename "$tgz")" || status=1
result "two builds of one commit give the same .deb and .tar.gz" "$status"

summary
