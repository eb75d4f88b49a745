#!/usr/bin/env bash
# How the cost of QEL Math grows with the size of its work: long script
# lines, many variables, big scripts. For each workload it prints the median
# ratio of the time of the large form to that of the small one (linear growth
# is the ratio of the sizes), and, where a peer does the same work, the
# median ratio to the peer's time (below 1: QEL Math is faster). Each pair is
# run in turn within a round, so that both share the machine's moods.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
qel=${QEL:-"$root/build/qelmath"}
runs=${RUNS:-5}
# The system's own python, as in bench/compare.sh.
python=${PYTHON:-$(command -v /usr/bin/python3 || command -v python3 || true)}
[ -x "$qel" ] || make -C "$root" build >/dev/null
qel=$(realpath "$qel")
work=$(mktemp -d /tmp/qelmath-growth-XXXXXX)
trap 'rm -rf "$work"' EXIT
cd "$work"
command -v bc >/dev/null || { echo "bc is needed for the ratios" >&2; exit 1; }

# `count` copies of `piece` joined by `glue`, on one line.
repeat() { awk -v n="$1" -v p="$2" -v g="$3" 'BEGIN { s = p; for (i = 1; i < n; i++) s = s g p; print s }'; }

for n in 5000 20000; do
  repeat "$n" 1 + >"sum$n.qel"
  repeat "$n" 1 '*' >"product$n.qel"
  awk -v n="$n" 'BEGIN { for (i = 0; i < n; i++) printf "("; printf "1"; for (i = 0; i < n; i++) printf ")"; print "" }' >"nesting$n.qel"
  # Distinct names of letters only, set and then summed.
  awk -v n="$n" 'BEGIN {
    a = "ABCDEFGHIJKLMNOPQRSTUVWXYZ"
    for (i = 0; i < n; i++) {
      name[i] = "V"; k = i
      for (d = 0; d < 4; d++) { name[i] = name[i] substr(a, k % 26 + 1, 1); k = int(k / 26) }
      print "SET " name[i] "=" i % 100
    }
    print "SET S=0"
    for (i = 0; i < n; i++) print "SET S+=" name[i]
  }' >"variables$n.qel"
done
# A script line holds at most 64 KB: 8,000 calls of ABS(1) fill most of it.
for n in 2000 8000; do repeat "$n" 'ABS(1)' + >"calls$n.qel"; done
# Every label reached by a jump forward, to a label not read yet.
for n in 4000 20000; do
  awk -v n="$n" 'BEGIN { print "SET I=0"; print "GOTO L1"; for (i = 1; i <= n; i++) { print ":L" i; print "SET I+=1"; print "GOTO L" i + 1 } }' >"labels$n.qel"
done
# 2,000 turns of a loop, alone and after 370 KB of other lines.
loop='SET I=0\n:TOP\nSET I+=1\nIF I<2000 GOTO TOP\n'
printf "$loop" >loop-small.qel
{
  echo 'SET I=0'
  awk 'BEGIN { for (i = 1; i <= 8800; i++) printf "%s line %05d of the script\n", "'"'"' a comment, the", i }'
  printf "$loop"
} >loop-big.qel
# The same work in python3: an evaluation of the line, and a dict that takes
# the same sets and sums, read from the same file.
cat >eval.py <<'EOF'
import sys
sys.setrecursionlimit(1000000)
print(eval(open(sys.argv[1]).read()))
EOF
cat >dict.py <<'EOF'
import sys
values = {}
for line in open(sys.argv[1]):
    name, value = line[4:].rstrip("\n").split("=")
    if name.endswith("+"):
        values[name[:-1]] += values[value]
    else:
        values[name] = int(value)
print(values["S"])
EOF
x108=$(repeat 108 X +)
printf 'INT("%s",0,1)\n' "$x108" >int108.qel

# Microseconds of one run of a command (its words), standard input from
# /dev/null unless INPUT names a file.
us() {
  local start end
  start=$EPOCHREALTIME
  "$@" <"${INPUT:-/dev/null}" >/dev/null 2>&1 || true
  end=$EPOCHREALTIME
  echo $((${end/./} - ${start/./}))
}

median() { sort -n | sed -n "$(((runs + 1) / 2))p"; }

# The median over $runs of time(a) / time(b); a and b are commands in
# strings, split into their words.
ratio() {
  local ratios=() ta tb
  for _ in $(seq 1 "$runs"); do
    # shellcheck disable=SC2086  # the commands are split into their words on purpose
    ta=$(us $1)
    # shellcheck disable=SC2086
    tb=$(us $2)
    ratios+=("$(echo "scale=3; $ta / $tb" | bc)")
  done
  printf '%s\n' "${ratios[@]}" | median
}

row() { printf '%-66s %8.2f\n' "$1" "$2"; }

echo "growth: time of the large form / time of the small one ($runs runs, median)"
row 'sum of 20,000 terms / of 5,000, on one script line (linear: 4)' \
  "$(ratio "$qel --plain sum20000.qel" "$qel --plain sum5000.qel")"
row 'product of 20,000 factors / of 5,000 (linear: 4)' \
  "$(ratio "$qel --plain product20000.qel" "$qel --plain product5000.qel")"
row 'nesting 20,000 deep / 5,000 deep (linear: 4)' \
  "$(ratio "$qel --plain nesting20000.qel" "$qel --plain nesting5000.qel")"
row '8,000 function calls ABS(1) / 2,000 (linear: 4)' \
  "$(ratio "$qel --plain calls8000.qel" "$qel --plain calls2000.qel")"
row '20,000 variables set and summed / 5,000 (linear: 4)' \
  "$(ratio "$qel --plain variables20000.qel" "$qel --plain variables5000.qel")"
row '20,000 labels, each jumped to / 4,000 (linear: 5)' \
  "$(ratio "$qel --plain labels20000.qel" "$qel --plain labels4000.qel")"
echo
echo "against the same work ($runs runs, median ratio of the times)"
if [ -n "$python" ]; then
  row '20,000-term sum against python3 eval' "$(ratio "$qel --plain sum20000.qel" "$python eval.py sum20000.qel")"
  row '20,000 variables against a python3 dict' \
    "$(ratio "$qel --plain variables20000.qel" "$python dict.py variables20000.qel")"
else
  echo "python3 is missing: its rows are left out" >&2
fi
row '2,000 jumps in a 370 KB script against the same loop alone' \
  "$(ratio "$qel --plain loop-big.qel" "$qel --plain loop-small.qel")"
echo
times=()
for _ in $(seq 1 "$runs"); do times+=("$(INPUT=int108.qel us "$qel")"); done
printf '%-66s %6d ms\n' 'INT("X+X+...+X",0,1) with 108 X'"'"'s, typed at the prompt' \
  "$(($(printf '%s\n' "${times[@]}" | median) / 1000))"
