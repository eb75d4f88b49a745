#!/usr/bin/env bash
# Runs every fuzz target side by side for a bounded time, each from the seed
# corpus in fuzz/corpus/<target>, and fails when any of them finds a crash,
# a leak or an input that runs too long. Work that is slow by design (INT's
# evaluations) is bounded in the fuzz build, so no input of the seeds or
# found by mutation needs more than a fraction of the timeout.
set -uo pipefail
build=${1:?build directory}
seconds=${2:-60}
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d /tmp/qelmath-fuzz-run-XXXXXX)
pids=()
names=()
for binary in "$root/$build"/*_fuzz; do
  name=$(basename "$binary" _fuzz)
  mkdir -p "$work/$name/corpus" "$work/$name/cwd"
  cp "$root/fuzz/corpus/$name"/* "$work/$name/corpus/" 2>/dev/null
  (cd "$work/$name/cwd" && "$binary" -max_total_time="$seconds" -timeout=15 -rss_limit_mb=2048 \
      -max_len=512 -artifact_prefix="$work/$name/" "$work/$name/corpus" >"$work/$name/log" 2>&1) &
  pids+=($!)
  names+=("$name")
done
status=0
for i in "${!pids[@]}"; do
  if wait "${pids[$i]}"; then
    echo "fuzz ${names[$i]}: $(grep -Eo 'Done [0-9]+ runs' "$work/${names[$i]}/log" | tail -1), no finding"
  else
    echo "fuzz ${names[$i]}: FINDING"; tail -40 "$work/${names[$i]}/log"
    ls "$work/${names[$i]}"/crash-* "$work/${names[$i]}"/timeout-* "$work/${names[$i]}"/leak-* 2>/dev/null
    status=1
  fi
done
[ "$status" -eq 0 ] && rm -rf "$work"
exit "$status"
