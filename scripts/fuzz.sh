#!/usr/bin/env bash
# Builds the fuzz targets (fuzz/) with clang's libFuzzer under
# AddressSanitizer and UndefinedBehaviorSanitizer (installs clang when
# missing) and runs each for the time given, from its kept corpus
# (fuzz/corpus/<target>), its seeds (fuzz/seeds/<target>) and the workbook
# corpus's files of its form (tests/admin/data/workbookcorpus/files), with
# the dictionary of its form's tokens (fuzz/dict/<target>.dict).
#
# A crash, leak, report of undefined behaviour, timeout or memory beyond the
# bound is saved in fuzz/findings/<target>/, which the test command replays
# from then on. After its run each target's corpus is merged again into
# fuzz/corpus/<target>, which the test command replays too, by libFuzzer's
# merge (-merge=1: the smallest inputs first, each kept only for coverage
# the ones before it do not reach): first the seeds and the workbook files,
# then the kept corpus and the run's new inputs into them. A corpus larger
# than the bound (2 MiB) loses the largest of the inputs the second step
# added until it is within it (the summary tells when the first step's
# inputs alone go beyond it). What each run did (exec/s, coverage,
# findings) and the corpus kept (files, size, coverage) are printed at the
# end; the logs stay in build-fuzz/logs/.
#
#   scripts/fuzz.sh [--time SECONDS] [--jobs N] [target...]
#   scripts/fuzz.sh --merge [--jobs N] [target...]
#   scripts/fuzz.sh --seeds
#
# --time: how long each target runs (600 s); --jobs: how many run at once,
# each on a core of its own (4, at most the cores there are). Targets: those
# fuzz/CMakeLists.txt lists (all of them by default). --merge only merges
# each corpus again, from the kept corpus, the seeds and the workbook files,
# with no run. --seeds makes the seeds again, through the ordinary build
# (build/).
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
merge_only=0
targets=()
while [ $# -gt 0 ]; do
  case "$1" in
    --time) time_s=$2; shift 2 ;;
    --jobs) jobs=$2; shift 2 ;;
    --seeds) seeds=1; shift ;;
    --merge) merge_only=1; shift ;;
    -h|--help) sed -n '2,37p' "$0"; exit 0 ;;
    *) targets+=("$1"); shift ;;
  esac
done
all=$(sed -n 's/^set(MERVO_FUZZ_TARGETS \(.*\))$/\1/p' fuzz/CMakeLists.txt)
[ -n "$all" ] || { echo "fuzz/CMakeLists.txt lists no target (set(MERVO_FUZZ_TARGETS ...))" >&2; exit 2; }
[ ${#targets[@]} -gt 0 ] || read -r -a targets <<<"$all"
for t in "${targets[@]}"; do
  [[ " $all " == *" $t "* ]] || { echo "no such target: $t (the targets: $all)" >&2; exit 2; }
done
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

# The workbook corpus's files each target takes: files of a form ("xlsx",
# or "tsv", the tables of the cells each workbook holds, which the text
# import reads) as they are, or the parts of their archives ("parts:xlsx",
# fuzztarget.h), which let the fuzzer change a part's text without breaking
# the archive's checksums. A target not named here takes none.
workbook_forms() {
  case $1 in
    xlsx) echo xlsx parts:xlsx ;;
    ods) echo ods parts:ods ;;
    xls) echo xls ;;
    zip) echo xlsx ods ;;
    textsource) echo tsv ;;
  esac
}
bound_kb=2048                # KiB of a kept corpus, at most
bound=$((bound_kb * 1024))
new_len=65536                # the longest input the fuzzer makes at first
workbooks=tests/admin/data/workbookcorpus/files

bash scripts/install-deps.sh clang-14 libclang-rt-14-dev
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++-14 \
      -DMERVO_FUZZ=ON >/dev/null
cmake --build build-fuzz -j"$jobs" --target "${targets[@]/#/fuzz_}" fuzz_parts

export ASAN_OPTIONS=detect_leaks=1:allocator_may_return_null=0:handle_abort=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
mkdir -p build-fuzz/logs
bounds=(-timeout=60 -rss_limit_mb=2048)

# The target's inputs from the workbook corpus, made again in
# build-fuzz/workbook/<target>.
workbook_inputs() {
  local t=$1 dir=build-fuzz/workbook/$1 form files
  rm -rf "$dir"
  mkdir -p "$dir"
  for form in $(workbook_forms "$t"); do
    files=("$workbooks"/*."${form#parts:}")
    [ -e "${files[0]}" ] || continue
    if [[ $form == parts:* ]]; then
      build-fuzz/fuzz/fuzz_parts "$dir" "${files[@]}" 2>>"build-fuzz/logs/$t.merge.log"
    else
      cp "${files[@]}" "$dir"/
    fi
  done
}

# The folders that exist of those given.
existing() {
  local d
  for d in "$@"; do [ -d "$d" ] && echo "$d"; done
  return 0
}

# The longest file in the folders given, and at least new_len.
longest() {
  (
    [ $# -eq 0 ] || find "$@" -type f -printf '%s\n'
    echo "$new_len"
  ) | sort -n | tail -1
}

run() {
  local t=$1 dict=() inputs
  mkdir -p "build-fuzz/corpus/$t" "fuzz/findings/$t"
  [ -f "fuzz/dict/$t.dict" ] && dict=(-dict="fuzz/dict/$t.dict")
  mapfile -t inputs < <(existing "fuzz/corpus/$t" "fuzz/seeds/$t" "build-fuzz/workbook/$t")
  build-fuzz/fuzz/fuzz_"$t" "build-fuzz/corpus/$t" "${inputs[@]}" "${dict[@]}" \
    -max_total_time="$time_s" -max_len="$(longest "${inputs[@]}")" "${bounds[@]}" \
    -artifact_prefix="fuzz/findings/$t/" -print_final_stats=1 >"build-fuzz/logs/$t.log" 2>&1 || true
}

# The bytes of the files in the folder given.
bytes() { find "$1" -type f -printf '%s\n' | awk '{ s += $1 } END { print s + 0 }'; }

# The coverage of the inputs in the folder given (a run of none), as "cov: N
# ft: N".
coverage() {
  build-fuzz/fuzz/fuzz_"$1" -runs=0 -max_len="$3" "${bounds[@]}" "$2" 2>&1 | grep -o 'cov: [0-9]* ft: [0-9]*' | tail -1
}

# The kept corpus merged again, within the bound: first the seeds and the
# workbook files alone, then the kept corpus and the run's new inputs into
# them, each kept only for coverage beyond what is there already, the
# smallest first. When the corpus is larger than the bound, the largest of
# the inputs so added are left out until it is within it: each input kept
# was kept for coverage beyond the inputs smaller than it, which stay, so
# that what is left is merged alike. What it did goes to <target>.kept.
merge() {
  local t=$1 work=build-fuzz/merge/$1 log=build-fuzz/logs/$1.merge.log len size fixed found merge s f cut=0
  mapfile -t fixed < <(existing "fuzz/seeds/$t" "build-fuzz/workbook/$t")
  mapfile -t found < <(existing "fuzz/corpus/$t" "build-fuzz/corpus/$t")
  [ ${#fixed[@]} -gt 0 ] || [ ${#found[@]} -gt 0 ] || return 0
  len=$(longest "${fixed[@]}" "${found[@]}")
  rm -rf "$work"
  mkdir -p "$work/out" "$work/found"
  # A copy of the inputs found, as the kept corpus is merged into itself:
  # one folder after the other, as an input named by its content may stand
  # in both.
  for f in "${found[@]}"; do
    find "$f" -type f -exec cp -f -t "$work/found" {} +
  done
  merge=(build-fuzz/fuzz/fuzz_"$t" -merge=1 -max_len="$len" "${bounds[@]}" "$work/out")
  if { [ ${#fixed[@]} -gt 0 ] && ! "${merge[@]}" "${fixed[@]}" >>"$log" 2>&1; } \
     || ! ls "$work/out" >"$work/fixed" || ! "${merge[@]}" "$work/found" >>"$log" 2>&1; then
    echo "$t: the merge failed, the kept corpus is as it was (build-fuzz/logs/$t.merge.log)" >&2
    return 1
  fi
  size=$(bytes "$work/out")
  if [ "$size" -gt "$bound" ]; then
    echo "merged: $(find "$work/out" -type f | wc -l) files, $((size / 1024)) KiB, $(coverage "$t" "$work/out" "$len")" \
      >"build-fuzz/logs/$t.kept"
    while read -r s f; do
      [ "$size" -gt "$bound" ] || break
      rm "$work/out/$f"
      size=$((size - s))
      cut=$((cut + 1))
    done < <(comm -23 <(ls "$work/out" | sort) <(sort "$work/fixed") | xargs -r -I{} stat -c '%s %n' "$work/out/{}" \
               | sed "s|$work/out/||" | sort -n -r -k1,1)
    echo "left out, the largest found: $cut files" >>"build-fuzz/logs/$t.kept"
    [ "$size" -le "$bound" ] \
      || echo "the seeds and the workbook files alone keep $((size / 1024)) KiB, beyond the bound" >>"build-fuzz/logs/$t.kept"
  fi
  coverage "$t" "$work/out" "$len" >"build-fuzz/logs/$t.coverage"
  rm -rf "fuzz/corpus/$t"
  mkdir -p fuzz/corpus
  mv "$work/out" "fuzz/corpus/$t"
  rm -rf "$work" "build-fuzz/corpus/$t"
}

job() {
  local t=$1
  : >"build-fuzz/logs/$t.merge.log"
  rm -f "build-fuzz/logs/$t.kept" "build-fuzz/logs/$t.coverage"
  workbook_inputs "$t"
  [ "$merge_only" = 1 ] || run "$t"
  merge "$t"
}

before=$(find fuzz/findings -type f 2>/dev/null | sort || true)
running=0
for t in "${targets[@]}"; do
  job "$t" &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then
    wait -n || true
    running=$((running - 1))
  fi
done
wait

status=0
for t in "${targets[@]}"; do
  log=build-fuzz/logs/$t.log
  files=$(find "fuzz/corpus/$t" -type f 2>/dev/null | wc -l)
  kb=$(( ($(bytes "fuzz/corpus/$t" 2>/dev/null || echo 0) + 1023) / 1024 ))
  edges=$(cat "build-fuzz/logs/$t.coverage" 2>/dev/null || true)
  kept=$(paste -s -d';' "build-fuzz/logs/$t.kept" 2>/dev/null | sed 's/;/; /g' || true)
  corpus="corpus fuzz/corpus/$t: $files files, $kb KiB, ${edges:-no coverage}${kept:+ (the bound ${bound_kb} KiB; $kept)}"
  if [ "$merge_only" = 1 ]; then
    echo "$t: $corpus"
    continue
  fi
  final() { awk -v k="stat::$1:" '$1 == k { print $2; exit }' "$log"; }
  runs=$(final number_of_executed_units)
  speed=$(final average_exec_per_sec)
  rss=$(final peak_rss_mb)
  cov=$(grep -o 'cov: [0-9]* ft: [0-9]*' "$log" | tail -1 || true)
  echo "$t: ${runs} runs, ${speed} exec/s, ${cov:-no coverage}, peak ${rss} MB; $corpus"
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
