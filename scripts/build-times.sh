#!/usr/bin/env bash
# Measures what a build costs, from a clean copy of the current commit:
#  - the start command's build (the program alone, Release) with an
#    empty compiler cache, then again in a second build folder with the cache
#    the first one filled, with the cache's hit figures of the second;
#  - the heaviest steps of the first build (compilations, precompiled
#    headers, moc, links);
#  - with --tests, the test command (every test built and run) on the same
#    cores with an empty cache.
# Each on the cores given (default: 8 and 2; a core count above the machine's
# is lowered to it). The packages must be installed (scripts/install-deps.sh).
# The user's own compiler cache is not touched: each measure has a cache
# folder of its own, removed at the end with the copies.
#
#   scripts/build-times.sh [--cores "8 2"] [--tests] [--keep]
set -euo pipefail
cd "$(dirname "$0")/.."

CORES="8 2"
WITH_TESTS=0
KEEP=0
while [ $# -gt 0 ]; do
    case "$1" in
        --cores) CORES="$2"; shift 2 ;;
        --tests) WITH_TESTS=1; shift ;;
        --keep) KEEP=1; shift ;;
        *) echo "usage: $0 [--cores \"8 2\"] [--tests] [--keep]" >&2; exit 2 ;;
    esac
done
command -v ccache >/dev/null || { echo "ccache is not installed (scripts/install-deps.sh)" >&2; exit 1; }

WORK=$(mktemp -d "${TMPDIR:-/tmp}/mervo-build-times.XXXXXX")
[ "$KEEP" = 1 ] || trap 'rm -rf "$WORK"' EXIT
git clone -q --no-hardlinks . "$WORK/src"
git -C "$WORK/src" checkout -q "$(git rev-parse HEAD)"
echo "commit $(git rev-parse --short HEAD), $(nproc) cores on the machine, copy in $WORK"

seconds() { # command... : runs it, prints its wall time in seconds
    local t0 t1
    t0=$(date +%s.%N)
    "$@" >"$WORK/last.log" 2>&1 || { tail -20 "$WORK/last.log" >&2; return 1; }
    t1=$(date +%s.%N)
    awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.0f", b - a }'
}

heaviest() { # build folder: the ten longest steps of its ninja log
    awk 'NR > 1 { printf "%8.1f s  %s\n", ($2 - $1) / 1000, $4 }' "$1/.ninja_log" | sort -rn | head -10
    awk 'NR > 1 { s += $2 - $1 } END { printf "  all steps together: %.0f s of compiler time\n", s / 1000 }' "$1/.ninja_log"
}

for n in $CORES; do
    [ "$n" -le "$(nproc)" ] || n=$(nproc)
    cpus="0-$((n - 1))"
    export CCACHE_DIR="$WORK/cache-$n"
    mkdir -p "$CCACHE_DIR"
    echo
    echo "== the program alone (start command), $n cores =="
    for folder in first second; do
        b="$WORK/src/build-$n-$folder"
        cmake -S "$WORK/src" -B "$b" -G Ninja -DCMAKE_BUILD_TYPE=Release -DMERVO_BUILD_TESTS=OFF >/dev/null
        ccache -z >/dev/null
        t=$(seconds taskset -c "$cpus" cmake --build "$b" -j"$n" --target mervo)
        stats=$(ccache --print-stats)
        hits=$(awk -F'\t' '$1 == "direct_cache_hit" || $1 == "preprocessed_cache_hit" { s += $2 } END { print s + 0 }' <<<"$stats")
        misses=$(awk -F'\t' '$1 == "cache_miss" { print $2 }' <<<"$stats")
        echo "$folder build ($( [ $folder = first ] && echo empty cache || echo cache of the first)): ${t} s; cache hits $hits, misses $misses"
    done
    echo "heaviest steps of the first build:"
    heaviest "$WORK/src/build-$n-first"
    if [ "$WITH_TESTS" = 1 ]; then
        echo
        echo "== the test command (every test built and run), $n cores, empty cache =="
        export CCACHE_DIR="$WORK/cache-tests-$n"
        mkdir -p "$CCACHE_DIR"
        b="$WORK/src/build-$n-tests"
        cmake -S "$WORK/src" -B "$b" -G Ninja -DCMAKE_BUILD_TYPE=Release -DMERVO_BUILD_TESTS=ON >/dev/null
        tb=$(seconds taskset -c "$cpus" cmake --build "$b" -j"$n")
        tt=$(QT_QPA_PLATFORM=offscreen seconds taskset -c "$cpus" ctest --test-dir "$b" --output-on-failure -j"$n")
        echo "build ${tb} s, tests ${tt} s"
    fi
done
