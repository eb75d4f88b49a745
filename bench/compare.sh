#!/usr/bin/env bash
# Runs QEL Math side by side with the terminal calculators users compare it
# with, on the same work, and prints the median ratio of the times
# (below 1: QEL Math is faster). Machines are noisy: only ratios measured in
# one run mean anything.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
qel=${QEL:-"$root/build/qelmath"}
runs=${RUNS:-7}
# The system's own python: a version manager's shim on PATH adds a slow
# start of its own and would flatter the comparison.
python=${PYTHON:-$(command -v /usr/bin/python3 || command -v python3)}
if ! command -v bc >/dev/null; then
  if [ "$(id -u)" -eq 0 ]; then apt-get install -y -qq bc >/dev/null; else echo "bc is missing" >&2; exit 1; fi
fi
[ -x "$qel" ] || make -C "$root" build >/dev/null
qel=$(realpath "$qel")  # the runs happen in a directory of their own
work=$(mktemp -d /tmp/qelmath-compare-XXXXXX)
trap 'rm -rf "$work"' EXIT
cd "$work"

for i in $(seq 1 1000); do echo "($i*3+2)^2/7-SQRT($i)"; done >lines.qel
for i in $(seq 1 1000); do echo "($i*3+2)^2/7-sqrt($i)"; done >lines.bc
printf 'SET X=0\n:TOP\nSET X+=1\nIF X<10000 GOTO TOP\n' >loop.qel
printf 'x=0\nwhile x<10000: x+=1\n' >loop.py
# Over [1,2]: at 0, X^X is 0^0, an error here, so both do the same real work.
printf 'n=1000\na=1.0\nh=1.0/n\nf=lambda x: x**x\ns=(f(a)+f(a+n*h))/2+sum(f(a+i*h) for i in range(1,n))\nprint(s*h)\n' >int.py
entries() { printf 'FILE XML page.xhtml\nWRITE ON\n'; for i in $(seq 1 "$1"); do echo "$i+1"; done; }
entries 250 >xhtml250.qel
entries 1000 >xhtml1000.qel

# Microseconds of one run of a shell command.
ms() { local start end; start=$(date +%s%N); bash -c "$1" >/dev/null 2>&1; end=$(date +%s%N); echo $(((end - start) / 1000)); }

# The median over $runs of time(a) / time(b), a and b run alternately.
ratio() {
  local a=$1 b=$2 ratios=()
  for _ in $(seq 1 "$runs"); do
    local ta tb
    ta=$(ms "$a"); tb=$(ms "$b")
    ratios+=("$(echo "scale=3; $ta / $tb" | bc)")
  done
  printf '%s\n' "${ratios[@]}" | sort -n | sed -n "$(((runs + 1) / 2))p"
}

printf '%-46s %s\n' "work" "median ratio"
# Twenty starts in one shell: a single start is small beside the shell's own.
starts() { echo "for i in \$(seq 20); do $1; done"; }
printf '%-46s %s\n' "start-up, 20 starts (vs bc -l)" "$(ratio "$(starts "printf 'QUIT\n' | $qel")" "$(starts "echo quit | bc -l")")"
printf '%-46s %s\n' "1,000 piped lines, every step (vs bc -l)" "$(ratio "$qel <lines.qel" "bc -l <lines.bc")"
printf '%-46s %s\n' "script loop of 10,000 turns (vs python3)" "$(ratio "$qel --plain loop.qel" "$python loop.py")"
printf '%-46s %s\n' "INT(\"X^X\",1,2,1000) (vs python3)" "$(ratio "echo 'INT(\"X^X\",1,2,1000)' | $qel" "$python int.py")"
# Per entry, 1,000 entries against 250: 1 means the cost does not grow with the file.
printf '%-46s %s\n' "XHTML entry cost, 1,000 vs 250 entries (per entry)" \
  "$(ratio "rm -f page.xhtml; $qel <xhtml1000.qel" "rm -f page.xhtml; $qel <xhtml250.qel; rm -f page.xhtml; $qel <xhtml250.qel; rm -f page.xhtml; $qel <xhtml250.qel; rm -f page.xhtml; $qel <xhtml250.qel")"
