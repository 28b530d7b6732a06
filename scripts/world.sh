#!/bin/bash
# Runs a command inside the test world: Xvfb displays of its own, Wine prefixes
# under build/ with persistent wineservers, code page 932.  Stops what it started.
set -u
here=$(cd "$(dirname "$0")/.." && pwd)
export WINEARCH=win64 WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=" LC_ALL=ja_JP.UTF-8

# TOV_LANES (default 1) lanes, each an Xvfb display and a Wine prefix of its
# own: ctest hands each GUI test one lane (scripts/run-ctest.sh passes the
# lanes to it), so GUI tests run side by side without sharing a pointer, a
# focus or a desktop.  Lane 0 is the world's default for everything else.
lanes=${TOV_LANES:-1}
base="$here/${TOV_BUILD:-build}"
xvfb_pids=""
prefixes=""
cleanup() {
  for p in $prefixes; do
    WINEPREFIX=$p wineserver -k >/dev/null 2>&1
    WINEPREFIX=$p wineserver -w >/dev/null 2>&1
  done
  for pid in $xvfb_pids; do
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
  done
}
trap cleanup EXIT

# Xvfb picks a free display itself (-displayfd), so worlds started at the same
# moment never share or kill each other's display.
start_display() {
  local dfile n
  dfile=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$dfile" >/dev/null 2>&1 &
  xvfb_pids="$xvfb_pids $!"
  for _ in $(seq 100); do
    [ -s "$dfile" ] && break
    sleep 0.1
  done
  n=$(tr -dc 0-9 <"$dfile")
  rm -f "$dfile"
  [ -n "$n" ] || { echo "Xvfb did not start" >&2; exit 1; }
  for _ in $(seq 100); do
    xdpyinfo -display ":$n" >/dev/null 2>&1 && break
    sleep 0.1
  done
  display=":$n"
}

# Without a window manager, a managed window waits ~2 s for one on every
# unmap; unmanaged windows go at once and still take keyboard focus.  The
# settings are read back from the saved registry, not taken on trust: a world
# that lost them makes every shown dialog 2 s slower.
unmanaged() {
  grep -A4 -F '[Software\\Wine\\X11 Driver]' "$WINEPREFIX/user.reg" 2>/dev/null | grep -q '^"Managed"="N"'
}
set_unmanaged() {
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v Decorated /d N /f >/dev/null 2>&1 </dev/null
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1 </dev/null
  wineserver -w
}

# The marker names the prefix's settings: a prefix made with older ones is
# made again.  Runs with DISPLAY and WINEPREFIX set for one lane.
prepare_prefix() {
  local ready="$WINEPREFIX/.tovelka-ready-2"
  [ -f "$ready" ] && unmanaged && return
  echo "preparing the Wine prefix $WINEPREFIX"
  rm -rf "$WINEPREFIX"
  wineboot -i >/dev/null 2>&1 </dev/null
  wineserver -w
  for _ in 1 2 3; do
    unmanaged && break
    set_unmanaged
  done
  unmanaged || echo "world.sh: the prefix's windows could not be made unmanaged: each shown dialog will wait ~2 s" >&2
  local fonts="$WINEPREFIX/drive_c/windows/Fonts"
  mkdir -p "$fonts"
  cp /usr/share/wine/fonts/*.ttf "$fonts/" 2>/dev/null
  touch "$ready"
}

spec="$base/lanes.json"
entries=""
preparing=""
for k in $(seq 0 $((lanes - 1))); do
  start_display
  prefix="$base/wine"
  [ "$k" = 0 ] || prefix="$base/wine-$k"
  prefixes="$prefixes $prefix"
  export "TOV_DISPLAY_$k=$display" "TOV_PREFIX_$k=$prefix"
  entries="$entries${entries:+, }{\"id\": \"$k\", \"slots\": 1}"
  (export DISPLAY=$display WINEPREFIX=$prefix && prepare_prefix) &
  preparing="$preparing $!"
done
for pid in $preparing; do wait "$pid"; done
for p in $prefixes; do
  WINEPREFIX=$p wineserver -p </dev/null >/dev/null 2>&1
done
echo "{\"version\": {\"major\": 1, \"minor\": 0}, \"local\": [{\"display\": [$entries]}]}" >"$spec"
export TOV_LANES_SPEC="$spec" DISPLAY="$TOV_DISPLAY_0" WINEPREFIX="$TOV_PREFIX_0"
"$@"
