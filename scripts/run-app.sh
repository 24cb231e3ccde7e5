#!/usr/bin/env bash
# Installs what is missing, builds the application and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
BUILD_DIR=${BUILD_DIR:-build}
# Optimised as the test command builds, without debug information: about
# half the compiler time of a build with it, and the two commands share the
# compiler cache (BUILD_TYPE=RelWithDebInfo for a build to debug).
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-Release}" -DMERVO_BUILD_TESTS=OFF >/dev/null
cmake --build "$BUILD_DIR" -j"$(nproc)" --target mervo
exec "$BUILD_DIR/src/mervo" "$@"
