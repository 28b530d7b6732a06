#!/bin/sh
# Runs every benchmark program; each prints its figures and their ratios to the
# baseline it measures in the same run.
here=$(cd "$(dirname "$0")/.." && pwd)
bin="$here/${TOV_BUILD:-build}/bin"
cd "$bin" || exit 1
status=0
found=0
for exe in bench_*.exe; do
  [ -e "$exe" ] || continue
  found=1
  echo "== $exe"
  "$here/scripts/wine-run" "./$exe" || status=1
done
[ "$found" = 1 ] || echo "no benchmarks built"
exit $status
