#!/bin/sh
# Runs the example macros with the host program, as `make demo` does.  The
# dialog example is driven by real input (xdotool) and photographed.
here=$(cd "$(dirname "$0")/.." && pwd)
build="$here/${TOV_BUILD:-build}"
bin="$build/bin"
cd "$bin" || exit 1
status=0
for script in tour.tov regex.tov; do
  echo "== examples/$script"
  "$here/scripts/wine-run" ./tovhost.exe run "$here/examples/$script" || status=1
done

echo "== examples/dialog.tov"
mkdir -p "$build/artifacts"
"$here/scripts/wine-run" ./tovhost.exe run "$here/examples/dialog.tov" &
host=$!
# The dialog's window, once it is there; then the user's part.
win=""
for _ in $(seq 100); do
  win=$(xdotool search --name "TovelkaDLL" 2>/dev/null | head -n 1)
  [ -n "$win" ] && break
  sleep 0.1
done
if [ -n "$win" ]; then
  sleep 0.5
  eval "$(xdotool getwindowgeometry --shell "$win")"
  # Positions inside the dialog as laid out by examples/dialog.tov.
  xdotool mousemove $((X + 60)) $((Y + 50)) sleep 0.15 click 1 sleep 0.1 type --delay 30 "Tovelka"
  xdotool mousemove $((X + 30)) $((Y + 210)) sleep 0.15 click 1
  import -window root "$build/artifacts/demo-dialog.png" && echo "screenshot: $build/artifacts/demo-dialog.png"
  xdotool mousemove $((X + WIDTH - 50)) $((Y + 30)) sleep 0.15 click 1
  sleep 1
  xdotool mousemove $((X + 60)) $((Y + 50)) sleep 0.15 key Return
fi
wait $host || status=1

echo "== examples/dialog_tabs.tov"
"$here/scripts/wine-run" ./tovhost.exe run "$here/examples/dialog_tabs.tov" &
host=$!
win=""
for _ in $(seq 100); do
  win=$(xdotool search --name "TovelkaDLL タブ" 2>/dev/null | head -n 1)
  [ -n "$win" ] && break
  sleep 0.1
done
if [ -n "$win" ]; then
  sleep 0.5
  eval "$(xdotool getwindowgeometry --shell "$win")"
  # Positions inside the dialog as laid out by examples/dialog_tabs.tov: the
  # second line of the list, then the second tab.
  xdotool mousemove $((X + 53)) $((Y + 107)) sleep 0.15 click 1
  sleep 0.3
  import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" "$build/artifacts/demo-tabs-choose.png" &&
    echo "screenshot: $build/artifacts/demo-tabs-choose.png"
  xdotool mousemove $((X + 93)) $((Y + 38)) sleep 0.15 click 1
  sleep 0.3
  import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" "$build/artifacts/demo-tabs-browse.png" &&
    echo "screenshot: $build/artifacts/demo-tabs-browse.png"
  xdotool mousemove $((X + 93)) $((Y + 38)) sleep 0.15 key ctrl+Tab
  sleep 0.3
  xdotool mousemove $((X + 93)) $((Y + 38)) sleep 0.15 key Return
fi
wait $host || status=1
exit $status
