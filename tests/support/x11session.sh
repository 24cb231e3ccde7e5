#!/usr/bin/env bash
# Runs a test program under an X server of its own (Xvfb, on a display no
# other server holds) with a window manager, and takes both away when the
# program ends:
#
#     x11session.sh MANAGER PROGRAM [ARGUMENTS...]
#
# MANAGER is openbox, metacity, xfwm4, icewm, fluxbox, or none for an X
# server with no manager at all. The manager runs with its settings as
# shipped, none of the user's; the program finds its name in
# MERVO_X11_MANAGER, runs with Qt's X11 platform and finds the display in
# DISPLAY. When no X server can start here, the program runs headless with
# MERVO_X11_UNAVAILABLE naming why, and skips; a manager that is not
# installed or does not start fails the run.
set -u
manager="$1"
prog="$2"
shift 2
args=("$@")
work=$(mktemp -d)
xvfb=""
wm=""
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

gone() { ! kill -0 "$1" 2>/dev/null; }

cleanup() {
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
  # The manager and whatever it started (a session bus of its own) form a
  # process group of their own; a manager that hangs on its way out (fluxbox
  # may) is killed.
  if [ -n "$wm" ]; then
    kill -- "-$wm" 2>/dev/null
    wait_for 5 gone "$wm" || kill -KILL -- "-$wm" 2>/dev/null
    wait "$wm" 2>/dev/null
  fi
  rm -rf "$work"
}
trap cleanup EXIT

headless() {
  QT_QPA_PLATFORM=offscreen MERVO_X11_UNAVAILABLE="$1" "$prog" "${args[@]}"
  exit $?
}

case "$manager" in
  openbox) wmcommand=(openbox --sm-disable) ;;
  metacity) wmcommand=(metacity --sm-disable) ;;
  # xfwm4 reads its settings through a session bus: one of its own.
  xfwm4) wmcommand=(dbus-run-session -- xfwm4 --compositor=off) ;;
  icewm) wmcommand=(icewm) ;;
  fluxbox) wmcommand=(fluxbox) ;;
  none) wmcommand=() ;;
  *)
    echo "unknown window manager: $manager" >&2
    exit 2
    ;;
esac
if [ ${#wmcommand[@]} -gt 0 ] && ! command -v "$manager" >/dev/null; then
  echo "$manager is not installed (scripts/install-deps.sh installs the managers the tests run under)" >&2
  exit 1
fi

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
export MERVO_X11_MANAGER="$manager"
# No session bus: with a display and none named, D-Bus would start one of its
# own for the display (autolaunch), which outlives the test and whose
# connection the library never frees.
export DBUS_SESSION_BUS_ADDRESS=disabled:
if [ ${#wmcommand[@]} -gt 0 ]; then
  # The manager with its settings as shipped: a home and a settings folder
  # of its own, settings kept in memory only.
  mkdir -p "$work/home"
  HOME="$work/home" XDG_CONFIG_HOME="$work" GSETTINGS_BACKEND=memory setsid "${wmcommand[@]}" >"$work/wm.log" 2>&1 &
  wm=$!
  managed() {
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' || ! kill -0 "$wm" 2>/dev/null
  }
  wait_for 60 managed
  if ! kill -0 "$wm" 2>/dev/null || ! xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
    echo "$manager did not start: $(tail -n 3 "$work/wm.log" | tr '\n' ' ')" >&2
    exit 1
  fi
fi
"$prog" "${args[@]}"
