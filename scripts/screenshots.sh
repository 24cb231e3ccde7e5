#!/usr/bin/env bash
# Takes screenshots of the main windows, two pickers and the export dialog,
# then of the year's main windows with rows in them, on a virtual X server
# with a window manager, into docs/screenshots/.
set -euo pipefail
cd "$(dirname "$0")/.."
# The virtual X server and a window manager that draws the title bars.
bash scripts/install-deps.sh xvfb xauth openbox
BUILD_DIR=${BUILD_DIR:-build}
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMERVO_BUILD_TESTS=ON >/dev/null
cmake --build "$BUILD_DIR" -j"$(nproc)" --target app_tst_screens app_tst_yearscreens
out="$PWD/docs/screenshots"
mkdir -p "$out"
xvfb-run -a -s "-screen 0 1280x800x24" bash -c '
  openbox >/dev/null 2>&1 &
  wm=$!
  sleep 1
  rc=0
  for t in "${@:2}"; do
    MERVO_SCREENSHOT_DIR="$1" QT_QPA_PLATFORM=xcb "$t" || rc=$?
  done
  kill $wm 2>/dev/null || true
  exit $rc
' _ "$out" "$BUILD_DIR/tests/app_tst_screens" "$BUILD_DIR/tests/app_tst_yearscreens"
ls -1 "$out"
