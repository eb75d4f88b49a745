#!/usr/bin/env bash
# Records what the program does on a generated corpus of runs (standard
# output, standard error, exit status and every file left in the working
# folder), or compares a new binary with such a record byte for byte.
#
#   tests/corpus/corpus.sh record FOLDER [BINARY]
#   tests/corpus/corpus.sh compare FOLDER [BINARY]
#
# A change that is meant to keep the behaviour records with the old binary
# and compares with the new one. SEED chooses the corpus (default 1).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
mode=${1:?record or compare}
record=$(realpath -m "${2:?folder}")
binary=$(realpath "${3:-$root/build/qelmath}")
seed=${SEED:-1}

work=$(mktemp -d /tmp/qelmath-corpus-XXXXXX)
trap 'rm -rf "$work"' EXIT
python3 "$root/tests/corpus/generate.py" "$seed" "$work/cases"

# One run in a folder of its own, with an environment that holds nothing of
# the caller's (no colours, history or locale of the person running it).
run_case() {
  local case=$1 out=$2 dir
  dir=$(mktemp -d "$work/run-XXXXXX")
  cp -r "$case/." "$dir"
  mkdir -p "$out/files"
  local args=()
  mapfile -t args <"$dir/args"
  rm "$dir/args"
  (cd "$dir" && env -i PATH=/usr/bin:/bin HOME="$dir" XDG_STATE_HOME="$dir/.state" LANG=C.UTF-8 \
    timeout 60 "$binary" "${args[@]}" <stdin >"$out/stdout" 2>"$out/stderr"; echo $? >"$out/status") || true
  rm "$dir/stdin"
  cp -r "$dir/." "$out/files"
  # A page's title names the day it was started, which differs from run to run.
  { grep -rlZ '<title>QEL Math record ' "$out/files" || true; } | xargs -0r sed -i -E 's|(<title>QEL Math record )[0-9-]+|\1DATE|'
  rm -rf "$dir"
}

into=$record
[ "$mode" = compare ] && into="$work/new"
[ "$mode" = record ] && rm -rf "$record"
mkdir -p "$into"
count=0
for case in "$work/cases"/case*; do
  run_case "$case" "$into/$(basename "$case")"
  count=$((count + 1))
done

case $mode in
  record) echo "recorded $count runs in $record" ;;
  compare)
    if diff -r "$record" "$into" >"$work/diff"; then
      echo "all $count runs match"
    else
      head -50 "$work/diff"; [ -n "${KEEP_DIFF:-}" ] && cp "$work/diff" "$KEEP_DIFF"
      echo "the runs differ (first lines of the difference above)"
      exit 1
    fi
    ;;
  *) echo "unknown mode $mode" >&2; exit 2 ;;
esac
