#!/bin/sh
# The package as a user meets it (make test-dist, part of make test): the zip
# made by make dist is unpacked into an empty folder outside the checkout and
# used from there only.  Runs inside scripts/world.sh.
set -u
here=$(cd "$(dirname "$0")/.." && pwd)
set -- "$here"/dist/TovelkaDLL-*-x64.zip
[ $# = 1 ] && [ -f "$1" ] || { echo "test-dist: want one dist/TovelkaDLL-*-x64.zip, found: $*" >&2; exit 1; }
zip=$1
name=$(basename "$zip" .zip)
version=${name#TovelkaDLL-}
version=${version%-x64}
status=0
fail() { echo "test-dist: FAIL: $*" >&2; status=1; }

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
unzip -q "$zip" -d "$tmp" || { echo "test-dist: the zip does not unpack" >&2; exit 1; }
# One folder named like the zip, so that unpacking spreads nothing around.
[ "$(ls -A "$tmp")" = "$name" ] || fail "the zip holds more than the folder $name: $(ls -A "$tmp")"
cd "$tmp/$name" || exit 1

echo "== sha256sum -c SHA256SUMS"
sha256sum -c --quiet SHA256SUMS || fail "a file does not match its sum"
# A file the sums do not name could be anything: every file is listed.
find . -type f ! -name SHA256SUMS | sed 's|^\./||' | LC_ALL=C sort >"$tmp/files"
sed 's/^[0-9a-f]*  //' SHA256SUMS | LC_ALL=C sort >"$tmp/summed"
cmp -s "$tmp/files" "$tmp/summed" || { fail "SHA256SUMS and the files differ:"; diff "$tmp/summed" "$tmp/files" >&2; }
for f in TovelkaDLL.dll tovhost.exe LICENSE.txt examples/tour.tov examples/dialog.tov examples/replay/dialog.tov; do
  [ -f "$f" ] || fail "$f is missing"
done
[ -e examples/regex.tov ] && fail "examples/regex.tov needs the test stand-ins, which are never shipped"

echo "== the reference"
python3 "$here/scripts/check-reference.py" . "$version(x64)" || fail "the reference's links"
# The checker must see a broken link: one planted in a copy of the package.
cp -r . "$tmp/planted"
page=$(ls "$tmp/planted"/reference/*.html | head -n 1)
sed -i 's|</main>|<a href="nowhere.html">x</a></main>|' "$page"
python3 "$here/scripts/check-reference.py" "$tmp/planted" "$version(x64)" >/dev/null 2>&1 &&
  fail "check-reference.py passed a link to a page that does not exist"
rm -rf "$tmp/planted"

# Everything from here runs from the unpacked folder: the host finds the DLL
# beside itself, and the Wine prefix is the release build's, not build/'s.
echo "== tovhost.exe GETVERSION"
got=$("$here/scripts/wine-run" ./tovhost.exe GETVERSION)
[ "$got" = "$version(x64)" ] || fail "the DLL says \"$got\", the zip's name \"$version\""

echo "== tovhost.exe run examples/tour.tov"
"$here/scripts/wine-run" ./tovhost.exe run examples/tour.tov >"$tmp/tour.out" 2>&1 || { fail "examples/tour.tov"; cat "$tmp/tour.out" >&2; }

# The dialog example with a user's part replayed through real input: the
# dialog shows, is typed into and clicked, ends, and its values are checked.
echo "== tovhost.exe test examples/replay/dialog.tov"
"$here/scripts/wine-run" ./tovhost.exe test examples/replay/dialog.tov >"$tmp/replay.out" 2>&1 || fail "the replayed dialog"
cat "$tmp/replay.out"
grep -q "^1 passed, 0 failed" "$tmp/replay.out" || fail "the replay did not report 1 passed"

[ $status = 0 ] && echo "test-dist: $name passed"
exit $status
