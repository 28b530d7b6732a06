#!/bin/sh
# "@" variables outlive every process, whether it ends normally or is killed,
# and a restart of the wineserver; other variables do not.
# Arguments: the source folder and the test program.
set -u
src=$1
exe=$2
cd "$(dirname "$exe")" || exit 1
prog=./$(basename "$exe")
tag="restart_$$"
status=0

worker() { "$src/scripts/wine-run" "$prog" --vars-worker "$@"; }
check() {
    what=$1
    shift
    if worker "$@"; then echo "ok: $what"; else echo "FAILED: $what"; status=1; fi
}

check "set by a process that ends" dll-set "@${tag}_ended" "終了したプロセスの値"
check "set by a process that is killed" dll-set-and-die "@${tag}_killed" "killed"
check "plain variable set" dll-set "${tag}_plain" "lost"

wineserver -k
wineserver -w
wineserver -p </dev/null >/dev/null 2>&1

check "kept after the restart" dll-expect "@${tag}_ended" "終了したプロセスの値"
check "kept from a killed process" dll-expect "@${tag}_killed" "killed"
check "plain variable gone" dll-expect-missing "${tag}_plain"

worker dll-del "@${tag}_ended"
worker dll-del "@${tag}_killed"
exit $status
