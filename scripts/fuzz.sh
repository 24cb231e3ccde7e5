#!/usr/bin/env bash
# Builds the fuzz targets (fuzz/) with clang's libFuzzer under
# AddressSanitizer and UndefinedBehaviorSanitizer (installs clang when
# missing) and runs each for the time given, from its seeds
# (fuzz/seeds/<target>) with the dictionary of its form's tokens
# (fuzz/dict/<target>.dict). A crash, leak, report of undefined behaviour,
# timeout or memory beyond the bound is saved in fuzz/findings/<target>/,
# which the test command replays from then on. What each run did (exec/s,
# coverage, findings) is printed at the end; its log and its corpus stay in
# build-fuzz/.
#
#   scripts/fuzz.sh [--time SECONDS] [--jobs N] [target...]
#   scripts/fuzz.sh --seeds
#
# --time: how long each target runs (600 s); --jobs: how many run at once,
# each on a core of its own (4, at most the cores there are). Targets: xlsx
# ods xls zip sheetpipe textsource xmldiff (all of them by default). --seeds makes
# the seeds again, through the ordinary build (build/).
#
# The bounds of a run are the reader's: an input whose reading takes longer
# than the reader's time bound (30 s and 5 us for each unit of work it
# reports, checked by the workbook targets themselves), more than 60 s at
# all, or more than 2 GiB (the reader's 1,536 MiB and the sanitizers' own)
# is a finding.
set -euo pipefail
cd "$(dirname "$0")/.."

time_s=600
jobs=4
seeds=0
targets=()
while [ $# -gt 0 ]; do
  case "$1" in
    --time) time_s=$2; shift 2 ;;
    --jobs) jobs=$2; shift 2 ;;
    --seeds) seeds=1; shift ;;
    -h|--help) sed -n '2,24p' "$0"; exit 0 ;;
    *) targets+=("$1"); shift ;;
  esac
done
[ ${#targets[@]} -gt 0 ] || targets=(xlsx ods xls zip sheetpipe textsource xmldiff)
cores=$(nproc)
[ "$jobs" -le "$cores" ] || jobs=$cores

if [ "$seeds" = 1 ]; then
  bash scripts/install-deps.sh
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DMERVO_BUILD_TESTS=ON >/dev/null
  cmake --build build --target fuzz_seeds
  rm -rf fuzz/seeds
  build/fuzz/fuzz_seeds fuzz/seeds
  find fuzz/seeds -type f | sort
  exit 0
fi

bash scripts/install-deps.sh clang-14 libclang-rt-14-dev
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++-14 \
      -DMERVO_FUZZ=ON >/dev/null
cmake --build build-fuzz -j"$jobs" --target "${targets[@]/#/fuzz_}"

export ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=0:handle_abort=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
mkdir -p build-fuzz/logs
run() {
  local t=$1
  mkdir -p "build-fuzz/corpus/$t" "fuzz/findings/$t"
  build-fuzz/fuzz/fuzz_"$t" "build-fuzz/corpus/$t" "fuzz/seeds/$t" -dict="fuzz/dict/$t.dict" \
    -max_total_time="$time_s" -max_len=65536 -timeout=60 -rss_limit_mb=2048 \
    -artifact_prefix="fuzz/findings/$t/" -print_final_stats=1 >"build-fuzz/logs/$t.log" 2>&1 || true
}
before=$(find fuzz/findings -type f 2>/dev/null | sort || true)
running=0
for t in "${targets[@]}"; do
  run "$t" &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then
    wait -n
    running=$((running - 1))
  fi
done
wait

status=0
for t in "${targets[@]}"; do
  log=build-fuzz/logs/$t.log
  stat() { awk -v k="stat::$1:" '$1 == k { print $2; exit }' "$log"; }
  runs=$(stat number_of_executed_units)
  speed=$(stat average_exec_per_sec)
  rss=$(stat peak_rss_mb)
  cov=$(grep -o 'cov: [0-9]* ft: [0-9]*' "$log" | tail -1 || true)
  echo "$t: ${runs} runs, ${speed} exec/s, ${cov:-no coverage}, peak ${rss} MB, corpus $(ls "build-fuzz/corpus/$t" | wc -l)"
  if grep -q -E '^==[0-9]+==ERROR|^SUMMARY: |runtime error|ERROR: libFuzzer' "$log"; then
    echo "  finding (build-fuzz/logs/$t.log):"
    grep -m3 -E '^==[0-9]+==ERROR|^SUMMARY: |runtime error|ERROR: libFuzzer' "$log" | sed 's/^/    /'
    status=1
  fi
done
after=$(find fuzz/findings -type f 2>/dev/null | sort || true)
new=$(comm -13 <(echo "$before") <(echo "$after") | sed '/^$/d' || true)
if [ -n "$new" ]; then
  echo "New findings, replayed by the test command from now on:"
  echo "$new" | sed 's/^/  /'
  status=1
fi
exit $status
