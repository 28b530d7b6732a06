#!/bin/sh
# Runs the example macros with the host program, as `make demo` does.  The
# dialog example and the menu example are driven by real input (xdotool) and
# photographed.
here=$(cd "$(dirname "$0")/.." && pwd)
build="$here/${TOV_BUILD:-build}"
bin="$build/bin"
cd "$bin" || exit 1
status=0

# The first window whose title matches, once it is there (up to 10 s); empty
# when none comes.
window_named() {
  for _ in $(seq 100); do
    found=$(xdotool search --name "$1" 2>/dev/null | head -n 1)
    [ -n "$found" ] && { echo "$found"; return; }
    sleep 0.1
  done
}
for script in tour.tov regex.tov; do
  echo "== examples/$script"
  "$here/scripts/wine-run" ./tovhost.exe run "$here/examples/$script" || status=1
done

echo "== examples/dialog.tov"
mkdir -p "$build/artifacts"
"$here/scripts/wine-run" ./tovhost.exe run "$here/examples/dialog.tov" &
host=$!
# The dialog's window, once it is there; then the user's part.
win=$(window_named "TovelkaDLL")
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
win=$(window_named "TovelkaDLL タブ")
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

echo "== examples/dialog_file.tov"
"$here/scripts/wine-run" ./tovhost.exe run "$here/examples/dialog_file.tov" &
host=$!
win=$(window_named "TovelkaDLL 保存と読み込み")
if [ -n "$win" ]; then
  sleep 0.5
  eval "$(xdotool getwindowgeometry --shell "$win")"
  import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" "$build/artifacts/demo-dialog-file.png" &&
    echo "screenshot: $build/artifacts/demo-dialog-file.png"
  xdotool mousemove $((X + WIDTH / 2)) $((Y + 50)) sleep 0.15 key Return
fi
wait $host || status=1

echo "== examples/interactive/menu.tov"
# The menu opens 10 pixels from the pointer; keys go to it while the pointer
# stays off the popup.
xdotool mousemove 300 300
"$here/scripts/wine-run" ./tovhost.exe run "$here/examples/interactive/menu.tov" &
host=$!
sleep 2
# From the first item: Save, then past the separator to the sub-menu, which
# opens on the right; its second item.
xdotool key Down sleep 0.2 key Down sleep 0.2 key Right sleep 0.3 key Down
import -window root "$build/artifacts/demo-menu.png" && echo "screenshot: $build/artifacts/demo-menu.png"
xdotool key Return
box=$(window_named "TovelkaDLL 質問")
if [ -n "$box" ]; then
  sleep 0.5
  eval "$(xdotool getwindowgeometry --shell "$box")"
  import -window root "$build/artifacts/demo-message-box.png" && echo "screenshot: $build/artifacts/demo-message-box.png"
  # Return answers the default button, No; the next box closes by itself.
  xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) sleep 0.15 key Return
fi
wait $host || status=1
exit $status
