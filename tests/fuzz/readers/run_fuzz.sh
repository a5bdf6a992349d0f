#!/usr/bin/env bash
# run_fuzz.sh NAME BINARY WORK_DIR SECONDS SUMMARY_FILE CORPUS_DIR...
# Runs one fuzz target for a bounded time over its corpora (new inputs go to WORK_DIR/corpus,
# findings to WORK_DIR/artifacts), then prints and records its execution count. A fixed seed keeps
# the mutations the same from run to run.
set -uo pipefail
name=$1 binary=$2 work=$3 seconds=$4 summary=$5
shift 5
mkdir -p "$work/corpus" "$work/artifacts"
log="$work/last_run.log"
corpora=()
for dir in "$@"; do [ -d "$dir" ] && corpora+=("$dir"); done
"$binary" -seed=1 -max_total_time="$seconds" -rss_limit_mb=2048 -malloc_limit_mb=1024 -timeout=10 \
  -print_final_stats=1 -artifact_prefix="$work/artifacts/" "$work/corpus" "${corpora[@]}" >"$log" 2>&1
rc=$?
execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
rss=$(sed -n 's/^stat::peak_rss_mb: *//p' "$log" | tail -n 1)
inputs=$(find "$work/corpus" -type f | wc -l)
line="fuzz $name: ${execs:-0} executions in $seconds s, $inputs inputs found, peak RSS ${rss:-?} MB, exit $rc"
echo "$line"
echo "$line" >>"$summary"
if [ "$rc" -ne 0 ]; then
  tail -n 80 "$log"
  ls "$work/artifacts"
fi
exit "$rc"
