#!/bin/sh
# Packs dist/TovelkaDLL-<version>-x64.zip from a release build (make dist):
# the library, tovhost.exe, the example macros, the reference as HTML in both
# languages with its pictures, the licence and SHA256SUMS.
# Usage: scripts/dist.sh BUILD_DIR   (the programs are in BUILD_DIR/bin)
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:?usage: dist.sh BUILD_DIR}" && pwd)
# Another docs folder only for trying the page conversion on pages of one's own.
docs=$(cd "${TOV_DOCS_DIR:-$here/docs}" && pwd)
cd "$here"

# A package with the checks on would show the internal error box to users.
grep -q '^TOV_THREAD_CHECKS:BOOL=OFF$' "$build/CMakeCache.txt" ||
  { echo "dist: $build is not configured with -DTOV_THREAD_CHECKS=OFF" >&2; exit 1; }

# The version is the resource's FILEVERSION, written as GETVERSION writes it
# (3,2,2,0 -> 3.22; a non-zero fourth part adds "b"), so that the zip's name,
# the DLL and the reference's pages give the same one.
rc=src/frame/version.rc
set -- $(sed -n 's/^FILEVERSION *\([0-9]*\) *, *\([0-9]*\) *, *\([0-9]*\) *, *\([0-9]*\).*/\1 \2 \3 \4/p' $rc)
[ $# = 4 ] || { echo "dist: no FILEVERSION a,b,c,d in $rc" >&2; exit 1; }
dotted="$1.$2.$3.$4"
version="$1.$2$3"
[ "$4" = 0 ] || version="${version}b"
# The text versions are what Explorer shows: they must not tell another story.
for key in FileVersion ProductVersion; do
  grep -q "VALUE \"$key\", \"$dotted\"" $rc ||
    { echo "dist: $key in $rc is not \"$dotted\" (FILEVERSION)" >&2; exit 1; }
done
grep -q "^PRODUCTVERSION *$1 *, *$2 *, *$3 *, *$4 *$" $rc ||
  { echo "dist: PRODUCTVERSION in $rc is not FILEVERSION's $1,$2,$3,$4" >&2; exit 1; }

if [ -n "$(git status --porcelain -- src host examples docs LICENSE 2>/dev/null)" ]; then
  echo "dist: warning: uncommitted changes in what the package is made of" >&2
fi

name="TovelkaDLL-$version-x64"
stage="$here/dist/stage"
pkg="$stage/$name"
rm -rf "$stage" "$here/dist/TovelkaDLL-"*-x64.zip
mkdir -p "$pkg/examples/replay" "$pkg/examples/interactive" "$pkg/reference/ja" "$pkg/reference/images"

cp "$build/bin/TovelkaDLL.dll" "$build/bin/tovhost.exe" "$pkg/"
cp LICENSE "$pkg/LICENSE.txt"
# The regex example loads the test stand-ins of the other parties' libraries,
# which are never shipped: without them it can only fail, so it stays out.
for f in examples/*.tov examples/replay/*.tov examples/interactive/*.tov; do
  case "$f" in examples/regex.tov) continue ;; esac
  cp "$f" "$pkg/$f"
done
cp "$docs"/images/*.png "$pkg/reference/images/"
cp scripts/reference/style.css "$pkg/reference/"

# One HTML page per Markdown page, two at a time (pandoc starts slowly).
{
  for md in "$docs"/*.md; do echo "$md $pkg/reference/$(basename "$md" .md).html en"; done
  for md in "$docs"/ja/*.md; do echo "$md $pkg/reference/ja/$(basename "$md" .md).html ja"; done
} | xargs -P 2 -L 1 sh -c 'scripts/reference/page.sh "$1" "$2" "$3" "$0"' "$version(x64)"
[ -f "$docs/index.md" ] && [ -f "$docs/ja/index.md" ] ||
  echo "dist: warning: docs/index.md or docs/ja/index.md is missing: the reference has no index page" >&2

python3 scripts/check-reference.py "$pkg" "$version(x64)"

# Sums of every file, for sha256sum -c in the unpacked folder.
(cd "$pkg" && find . -type f ! -name SHA256SUMS | sed 's|^\./||' | LC_ALL=C sort | xargs sha256sum >SHA256SUMS)

# Fixed times and order, so that the same files pack into the same zip.
stamp=$(git log -1 --format=%ct 2>/dev/null || date +%s)
find "$pkg" -exec touch -h -d "@$stamp" {} +
zip_path="$here/dist/$name.zip"
(cd "$stage" && find "$name" | LC_ALL=C sort | TZ=UTC zip -q -X -D -@ "$zip_path")
rm -rf "$stage"
echo "dist: $zip_path ($(du -k "$zip_path" | cut -f1) KiB)"
