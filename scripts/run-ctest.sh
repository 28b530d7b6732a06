#!/bin/bash
# Runs ctest with the arguments given, inside scripts/world.sh: the world's
# lanes are ctest's "display" resources, one for each GUI test at a time.  ctest runs a failing case once more
# (--repeat until-pass:2) because a Wine process now and then fails to start
# under load; so that a real flake is still seen, every case that passed only
# on its rerun is named at the end.
set -o pipefail
log=$(mktemp)
lanes=()
[ -n "${TOV_LANES_SPEC:-}" ] && lanes=(--resource-spec-file "$TOV_LANES_SPEC")
ctest "${lanes[@]}" "$@" 2>&1 | tee "$log"
rc=$?
failed=$(awk '/\*\*\*(Failed|Timeout|Exception)/ { for (i = 1; i < NF; i++) if ($i ~ /^#[0-9]+:$/) print $(i + 1) }' "$log" | sort -u)
for name in $failed; do
  if grep -F " $name " "$log" | grep -q " Passed "; then
    echo "passed only on its rerun: $name"
  fi
done
rm -f "$log"
exit $rc
