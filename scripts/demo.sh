#!/bin/sh
# Runs the example macros with the host program, as `make demo` does.
here=$(cd "$(dirname "$0")/.." && pwd)
bin="$here/${TOV_BUILD:-build}/bin"
cd "$bin" || exit 1
status=0
for script in tour.tov; do
  echo "== examples/$script"
  "$here/scripts/wine-run" ./tovhost.exe run "$here/examples/$script" || status=1
done
exit $status
