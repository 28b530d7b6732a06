#!/bin/bash
# Runs ctest with the arguments given.  ctest runs a failing case once more
# (--repeat until-pass:2) because a Wine process now and then fails to start
# under load; so that a real flake is still seen, every case that passed only
# on its rerun is named at the end.
set -o pipefail
log=$(mktemp)
ctest "$@" 2>&1 | tee "$log"
rc=$?
failed=$(awk '/\*\*\*(Failed|Timeout|Exception)/ { for (i = 1; i < NF; i++) if ($i ~ /^#[0-9]+:$/) print $(i + 1) }' "$log" | sort -u)
for name in $failed; do
  if grep -F " $name " "$log" | grep -q " Passed "; then
    echo "passed only on its rerun: $name"
  fi
done
rm -f "$log"
exit $rc
