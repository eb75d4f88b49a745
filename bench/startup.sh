#!/usr/bin/env bash
# Start-up of QEL Math in each of its link forms (the default, the options
# that change how it is linked, and the static program) side by side with
# bc and calc in one run: each program evaluates one line given on its
# command line, or reads an empty standard input where it takes no line
# there (bc). Prints the median time of one start and its ratio to bc's
# (below 1: faster).
#
# Every round starts each program STARTS times in turn under `perf stat`,
# which times the process alone, without a shell around it; RUNS rounds
# interleave the programs, so that a noisy neighbour slows all of them alike.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
runs=${RUNS:-11}
starts=${STARTS:-200}
jobs=${JOBS:-4}
command -v perf >/dev/null || { echo "perf is missing (apt-get install linux-perf)" >&2; exit 1; }

# Each form is a name and its options. The forms differ only in how the
# program is linked, so one build folder serves them all, each configured in
# turn from the defaults.
forms=(
  "default:"
  "QEL_JOINED_SEGMENTS:-DQEL_JOINED_SEGMENTS=ON"
  "QEL_SHARED_RUNTIME:-DQEL_SHARED_RUNTIME=ON"
  "no packed relocations:-DQEL_PACKED_RELOCATIONS=OFF"
  "QEL_STATIC:-DQEL_STATIC=ON"
)
# The programs are timed from copies: the kernel keeps a file the linker has
# just written in small pages, which makes each page fault of a start map
# less of it than of a file copied into place as an installation does.
work=$(mktemp -d /tmp/qelmath-startup-XXXXXX)
trap 'rm -rf "$work"' EXIT
build=$root/build-startup
names=()
commands=()
for i in "${!forms[@]}"; do
  # shellcheck disable=SC2086  # the options are split into their words on purpose
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DQEL_TESTS=OFF -DQEL_JOINED_SEGMENTS=OFF \
    -DQEL_SHARED_RUNTIME=OFF -DQEL_STATIC=OFF -UQEL_PACKED_RELOCATIONS ${forms[$i]#*:} >/dev/null
  cmake --build "$build" --target qelmath -j "$jobs" >/dev/null
  cp "$build/qelmath" "$work/qelmath-$i"
  names+=("qelmath, ${forms[$i]%%:*}")
  commands+=("$work/qelmath-$i --plain -e 1+1")
done
bc_index=${#commands[@]}
names+=("bc -l")
commands+=("bc -l")
if command -v calc >/dev/null; then
  names+=("calc")
  commands+=("calc 1+1")
else
  echo "calc is missing: its row is left out" >&2
fi

# Microseconds of one start, the mean of STARTS.
start_time() {
  # shellcheck disable=SC2086  # the command is split into its words on purpose
  perf stat -r "$starts" $1 </dev/null 2>&1 >/dev/null |
    awk '/seconds time elapsed/ { printf "%d\n", $1 * 1000000 }'
}

declare -A samples
for _ in $(seq 1 "$runs"); do
  for i in "${!commands[@]}"; do samples[$i]+="$(start_time "${commands[$i]}") "; done
done

median() { tr ' ' '\n' | grep . | sort -n | sed -n "$(((runs + 1) / 2))p"; }
bc_time=$(echo "${samples[$bc_index]}" | median)
printf '%-34s %12s %12s\n' "program" "µs a start" "ratio to bc"
for i in "${!commands[@]}"; do
  time=$(echo "${samples[$i]}" | median)
  printf '%-34s %12s %12s\n' "${names[$i]}" "$time" "$(echo "scale=2; $time / $bc_time" | bc)"
done
