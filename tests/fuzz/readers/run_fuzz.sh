#!/usr/bin/env bash
# run_fuzz.sh NAME BINARY WORK_DIR RUNS SUMMARY_FILE CORPUS_DIR...
# Runs one fuzz target for a fixed number of executions from a fixed seed over its corpora, so every
# machine, fast or slow, tries the same inputs. The inputs it finds go to WORK_DIR/corpus, emptied
# first so an earlier run cannot change what this one tries; findings go to WORK_DIR/artifacts. It
# prints and records its execution count and time.
# What else would make two runs differ: the address layout (libFuzzer keys its tables of recent
# comparisons by code address), so it runs with address randomisation off where the system lets
# it; and the asset folder's name, so the target works in WORK_DIR/asset_root, a relative path.
set -uo pipefail
name=$1 binary=$2 work=$3 runs=$4 summary=$5
shift 5
rm -rf "$work/corpus"
mkdir -p "$work/corpus" "$work/artifacts"
log="$work/last_run.log"
corpora=()
for dir in "$@"; do [ -d "$dir" ] && corpora+=("$dir"); done
norandom=()
setarch "$(uname -m)" -R true 2>/dev/null && norandom=(setarch "$(uname -m)" -R)
cd "$work" || exit 1
start=$SECONDS
# -timeout only catches a hang: one input of these readers takes milliseconds even on a slow machine.
FUZZ_ASSET_ROOT=asset_root "${norandom[@]}" "$binary" -seed=1 -runs="$runs" -use_cmp=0 -rss_limit_mb=2048 -malloc_limit_mb=1024 -timeout=60 \
  -print_final_stats=1 -artifact_prefix="$work/artifacts/" "$work/corpus" "${corpora[@]}" >"$log" 2>&1
rc=$?
execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
rss=$(sed -n 's/^stat::peak_rss_mb: *//p' "$log" | tail -n 1)
inputs=$(find corpus -type f | wc -l)
line="fuzz $name: ${execs:-0} executions in $((SECONDS - start)) s, $inputs inputs found, peak RSS ${rss:-?} MB, exit $rc"
echo "$line"
echo "$line" >>"$summary"
if [ "$rc" -ne 0 ]; then
  tail -n 80 "$log"
  ls "$work/artifacts"
fi
exit "$rc"
