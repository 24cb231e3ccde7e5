#!/usr/bin/env bash
# Runs a test program under an X server of its own (Xvfb, on a display no
# other server holds) with the openbox window manager, and takes both away
# when the program ends. The program runs with Qt's X11 platform and finds
# the display in DISPLAY. When no X server can start here, the program runs
# headless with MERVO_X11_UNAVAILABLE naming why, and skips.
set -u
prog="$1"
shift
args=("$@")
work=$(mktemp -d)
xvfb=""
wm=""
cleanup() {
  [ -n "$wm" ] && kill "$wm" 2>/dev/null && wait "$wm" 2>/dev/null
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# Waits up to $1 seconds for the command that follows to succeed.
wait_for() {
  local bound=$1
  shift
  local end=$((SECONDS + bound))
  until "$@"; do
    [ "$SECONDS" -ge "$end" ] && return 1
    sleep 0.05
  done
}

headless() {
  QT_QPA_PLATFORM=offscreen MERVO_X11_UNAVAILABLE="$1" "$prog" "${args[@]}"
  exit $?
}

command -v Xvfb >/dev/null || headless "Xvfb is not installed"
# Xvfb picks a free display itself and writes its number on descriptor 3.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
displayed() { [ -s "$work/display" ] || ! kill -0 "$xvfb" 2>/dev/null; }
wait_for 60 displayed
if ! kill -0 "$xvfb" 2>/dev/null || [ ! -s "$work/display" ]; then
  headless "Xvfb did not start: $(tail -n 3 "$work/xvfb.log" | tr '\n' ' ')"
fi
export DISPLAY=":$(head -n 1 "$work/display")"
export QT_QPA_PLATFORM=xcb
# No session bus: with a display and none named, D-Bus would start one of its
# own for the display (autolaunch), which outlives the test and whose
# connection the library never frees.
export DBUS_SESSION_BUS_ADDRESS=disabled:
# The window manager with its settings as shipped, none of the user's.
XDG_CONFIG_HOME="$work" openbox --sm-disable >"$work/openbox.log" 2>&1 &
wm=$!
managed() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
if ! wait_for 60 managed; then
  echo "openbox did not start: $(tail -n 3 "$work/openbox.log" | tr '\n' ' ')" >&2
  exit 1
fi
"$prog" "${args[@]}"
