#!/bin/bash
# Runs a command inside the test world: an Xvfb display of its own, a Wine prefix
# under build/ with a persistent wineserver, code page 932.  Stops what it started.
set -u
here=$(cd "$(dirname "$0")/.." && pwd)
export WINEPREFIX="$here/${TOV_BUILD:-build}/wine" WINEARCH=win64 WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=" LC_ALL=ja_JP.UTF-8

# Xvfb picks a free display itself (-displayfd), so worlds started at the same
# moment never share or kill each other's display.
dfile=$(mktemp)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$dfile" >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -s "$dfile" ] && break
  sleep 0.1
done
n=$(tr -dc 0-9 <"$dfile")
rm -f "$dfile"
[ -n "$n" ] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$n"
cleanup() {
  wineserver -k >/dev/null 2>&1
  wineserver -w >/dev/null 2>&1
  kill "$xvfb_pid" 2>/dev/null
  wait "$xvfb_pid" 2>/dev/null
}
trap cleanup EXIT
for _ in $(seq 100); do
  xdpyinfo -display "$DISPLAY" >/dev/null 2>&1 && break
  sleep 0.1
done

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
# made again.
ready="$WINEPREFIX/.tovelka-ready-2"
if [ ! -f "$ready" ] || ! unmanaged; then
  echo "preparing the Wine prefix $WINEPREFIX"
  rm -rf "$WINEPREFIX"
  wineboot -i >/dev/null 2>&1 </dev/null
  wineserver -w
  for _ in 1 2 3; do
    unmanaged && break
    set_unmanaged
  done
  unmanaged || echo "world.sh: the prefix's windows could not be made unmanaged: each shown dialog will wait ~2 s" >&2
  fonts="$WINEPREFIX/drive_c/windows/Fonts"
  mkdir -p "$fonts"
  cp /usr/share/wine/fonts/*.ttf "$fonts/" 2>/dev/null
  touch "$ready"
fi
wineserver -p </dev/null >/dev/null 2>&1
"$@"
