#!/bin/sh
# Copies the screenshots the dialog tests took (build/artifacts, after make
# test) over the committed pictures the reference shows (docs/images), so that
# the pages show the dialogs as the library draws them now.  Whole-screen
# shots are cut down to the window: the Xvfb screen around it is plain black
# (a black border is added first, so that only black is trimmed).  Commit the
# result; make dist packs docs/images and never needs a test run.
# docs/images/workbench-preview.png is not among them: it is the picture of
# the session docs/workbench.md shows, not of the test's dialog.
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
artifacts="$here/${TOV_BUILD:-build}/artifacts"
cd "$here/docs"
names="simple-controls.png tabbed-dialog-1.png tabbed-dialog-2.png list-views.png"
copied=0
for n in $names; do
  if [ -f "$artifacts/$n" ]; then
    convert "$artifacts/$n" -bordercolor black -border 1 -trim +repage "images/$n"
    echo "docs/images/$n"
    copied=$((copied + 1))
  else
    echo "refresh-pictures: no $artifacts/$n (make test takes it): kept the old one" >&2
  fi
  grep -q "images/$n" ./*.md && grep -q "images/$n" ja/*.md ||
    echo "refresh-pictures: warning: no English or no Japanese page shows images/$n" >&2
done
echo "refresh-pictures: $copied pictures from $artifacts"
