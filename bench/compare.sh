#!/usr/bin/env bash
# Runs QEL Math side by side with the terminal calculators users compare it
# with, on the same work, and prints the median ratio of the times against
# each one installed (below 1: QEL Math is faster), and against the fastest
# of them. Machines are noisy: only ratios measured in one run mean anything.
# It installs nothing: a calculator that is missing is left out with a note.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
qel=${QEL:-"$root/build/qelmath"}
runs=${RUNS:-3}
# The system's own python: a version manager's shim on PATH adds a slow
# start of its own and would flatter the comparison.
python=${PYTHON:-$(command -v /usr/bin/python3 || command -v python3 || true)}
[ -x "$qel" ] || make -C "$root" build >/dev/null
qel=$(realpath "$qel")  # the runs happen in a directory of their own
work=$(mktemp -d /tmp/qelmath-compare-XXXXXX)
trap 'rm -rf "$work"' EXIT
cd "$work"

# The peers, in the order of the columns; each work gives a command per peer.
peers=()
for peer in calc genius bc python3; do
  program=$peer
  [ "$peer" = python3 ] && program=${python:-python3}
  if command -v "$program" >/dev/null; then peers+=("$peer"); else echo "$peer is missing: its column is left out" >&2; fi
done

# Start-up and one line, twenty times in one shell: a single start is small
# beside the shell's own.
starts() { echo "for i in \$(seq 20); do $1; done"; }
one_qel=$(starts "printf '2+3\n' | $qel")
one_calc=$(starts "printf '2+3\n' | calc")
one_genius=$(starts "printf '2+3\n' | genius")
one_bc=$(starts "printf '2+3\n' | bc -l")
one_python3=$(starts "$python -c 'print(2+3)'")

# 1,000 piped lines, every step shown.
for i in $(seq 1 1000); do echo "($i*3+2)^2/7-SQRT($i)"; done >lines.qel
for i in $(seq 1 1000); do echo "($i*3+2)^2/7-sqrt($i)"; done >lines.calc
cp lines.calc lines.gel
cp lines.calc lines.bc
for i in $(seq 1 1000); do echo "print(($i*3+2)**2/7-math.sqrt($i))"; done | sed '1i import math' >lines.py
lines_qel="$qel <lines.qel"
lines_calc="calc <lines.calc"
lines_genius="genius <lines.gel"
lines_bc="bc -l <lines.bc"
lines_python3="$python lines.py"

# A script loop of 100,000 turns: one addition to the counter, one to the sum.
printf 'SET I=0\nSET S=0\n:TOP\nSET I+=1\nSET S+=I\nIF I<100000 GOTO TOP\n' >loop.qel
printf 'i=0;s=0;while(i<100000){i+=1;s+=i};print s\n' >loop.calc
printf 'i=0;s=0;while i<100000 do (i=i+1;s=s+i);s\n' >loop.gel
printf 'i=0;s=0;while(i<100000){i+=1;s+=i};s\n' >loop.bc
printf 'i=0\ns=0\nwhile i<100000:\n    i+=1\n    s+=i\nprint(s)\n' >loop.py
loop_qel="$qel --plain loop.qel"
loop_calc="calc -f loop.calc"
loop_genius="genius loop.gel"
loop_bc="bc <loop.bc"
loop_python3="$python loop.py"

# INT("X^X",1,2,5000) against the trapezoid rule over the same 5,000
# intervals. Over [1,2]: at 0, X^X is 0^0, an error here, so all do the same
# real work.
echo 'INT("X^X",1,2,5000)' >int.qel
printf 'n=5000\na=1\nh=1/n\ndefine f(x)=exp(x*ln(x))\ns=(f(a)+f(a+n*h))/2\nfor(i=1;i<n;i++) s+=f(a+i*h)\nprint s*h\n' >int.calc
printf 'n=5000;a=1.0;h=1.0/n;function f(x)=x^x;s=(f(a)+f(a+n*h))/2;for i=1 to n-1 do s=s+f(a+i*h);s*h\n' >int.gel
printf 'define f(x) {\n  return (e(x*l(x)))\n}\nn=5000\na=1\nh=1/n\ns=(f(a)+f(a+n*h))/2\nfor(i=1;i<n;i++) s+=f(a+i*h)\ns*h\n' >int.bc
printf 'n=5000\na=1.0\nh=1.0/n\nf=lambda x: x**x\ns=(f(a)+f(a+n*h))/2+sum(f(a+i*h) for i in range(1,n))\nprint(s*h)\n' >int.py
int_qel="$qel <int.qel"
int_calc="calc -f int.calc"
int_genius="genius int.gel"
int_bc="bc -l <int.bc"
int_python3="$python int.py"

# Microseconds of one run of a shell command.
us() { local start end; start=$(date +%s%N); bash -c "$1" >/dev/null 2>&1; end=$(date +%s%N); echo $(((end - start) / 1000)); }

median() { sort -n | sed -n "$(((runs + 1) / 2))p"; }

# One row: the median over $runs of time(QEL Math) / time(peer) for each
# peer, the commands run in turn within each round so that all share the
# machine's moods; then the ratio against the fastest peer, whose median
# time is the smallest.
row() {
  local work=$1 label=$2 round peer qel_time name
  declare -A ratios=() times=()
  for round in $(seq 1 "$runs"); do
    name=${work}_qel
    qel_time=$(us "${!name}")
    for peer in "${peers[@]}"; do
      local peer_time
      name=${work}_${peer}
      peer_time=$(us "${!name}")
      ratios[$peer]+="$(echo "scale=3; $qel_time / $peer_time" | bc) "
      times[$peer]+="$peer_time "
    done
  done
  local line fastest="" fastest_time=""
  line=$(printf '%-58s' "$label")
  for peer in "${peers[@]}"; do
    local ratio peer_time
    ratio=$(printf '%s\n' ${ratios[$peer]} | median)
    peer_time=$(printf '%s\n' ${times[$peer]} | median)
    line+=$(printf ' %9.2f' "$ratio")
    if [ -z "$fastest_time" ] || [ "$peer_time" -lt "$fastest_time" ]; then fastest=$peer fastest_time=$peer_time; fi
  done
  [ -n "$fastest" ] && line+=$(printf ' %9.2f (%s)' "$(printf '%s\n' ${ratios[$fastest]} | median)" "$fastest")
  echo "$line"
}

# bc also does the arithmetic of the ratios.
command -v bc >/dev/null || { echo "bc is needed for the ratios" >&2; exit 1; }
header=$(printf '%-58s' "work ($runs runs, median ratio)")
for peer in "${peers[@]}"; do header+=$(printf ' %9s' "vs $peer"); done
echo "$header  vs fastest"
row one 'start-up and one line'
row lines '1,000 piped lines (i*3+2)^2/7-SQRT(i), every step shown'
row loop 'script loop of 100,000 turns'
row int 'INT("X^X",1,2,5000) against a trapezoid loop'

# Per entry, 1,000 XHTML entries against 250: 1 means the cost does not grow
# with the file.
entries() { printf 'FILE XML page.xhtml\nWRITE ON\n'; for i in $(seq 1 "$1"); do echo "$i+1"; done; }
entries 250 >xhtml250.qel
entries 1000 >xhtml1000.qel
# The median over $runs of time(a) / time(b), a and b run in turn.
ratio() {
  local ratios=() ta tb
  for _ in $(seq 1 "$runs"); do
    ta=$(us "$1"); tb=$(us "$2")
    ratios+=("$(echo "scale=3; $ta / $tb" | bc)")
  done
  printf '%s\n' "${ratios[@]}" | median
}
one_xhtml="rm -f page.xhtml; $qel <xhtml250.qel"
echo
printf '%-58s %9.2f\n' 'XHTML entry cost, 1,000 vs 4 x 250 entries (per entry)' \
  "$(ratio "rm -f page.xhtml; $qel <xhtml1000.qel" "$one_xhtml; $one_xhtml; $one_xhtml; $one_xhtml")"
