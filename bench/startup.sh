#!/usr/bin/env bash
# Start-up of QEL Math in both link forms, the default (C library and curses
# shared) and QEL_STATIC, side by side with bc and calc in one run. Prints
# the median time of one start and its ratio to bc's (below 1: faster).
# RUNS sets the number of rounds; each round starts every program twenty
# times in one shell, so that a single start is not lost beside the shell's.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
runs=${RUNS:-21}
jobs=${JOBS:-4}

make -C "$root" build JOBS="$jobs" >/dev/null
cmake -S "$root" -B "$root/build-static" -DCMAKE_BUILD_TYPE=Release -DQEL_STATIC=ON -DQEL_TESTS=OFF >/dev/null
cmake --build "$root/build-static" --target qelmath -j "$jobs" >/dev/null

names=("qelmath (default)" "qelmath (QEL_STATIC)" "bc -l")
commands=("printf 'QUIT\n' | $root/build/qelmath" "printf 'QUIT\n' | $root/build-static/qelmath" "echo quit | bc -l")
if command -v calc >/dev/null; then
  names+=("calc")
  commands+=("echo quit | calc")
else
  echo "calc is missing: its row is left out" >&2
fi

# Microseconds of one start, from twenty in one shell.
start_time() {
  local begin end
  begin=$(date +%s%N)
  bash -c "for i in \$(seq 20); do $1; done" >/dev/null 2>&1
  end=$(date +%s%N)
  echo $(((end - begin) / 20000))
}

declare -A samples
for _ in $(seq 1 "$runs"); do
  for i in "${!commands[@]}"; do samples[$i]+="$(start_time "${commands[$i]}") "; done
done

median() { tr ' ' '\n' | grep . | sort -n | sed -n "$(((runs + 1) / 2))p"; }
bc_time=$(echo "${samples[2]}" | median)
printf '%-22s %12s %12s\n' "program" "µs a start" "ratio to bc"
for i in "${!commands[@]}"; do
  time=$(echo "${samples[$i]}" | median)
  printf '%-22s %12s %12s\n' "${names[$i]}" "$time" "$(echo "scale=2; $time / $bc_time" | bc)"
done
