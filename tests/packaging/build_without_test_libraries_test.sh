#!/usr/bin/env bash
# Configures a fresh build of the program as a user without GoogleTest and
# Google Benchmark would, builds it, installs it into a staging folder and
# asks the installed program for its version. The build must not warn.
set -euo pipefail
source=${1:?source folder}
compiler=${2:?C++ compiler}
version=${3:?version text}
work=$(mktemp -d /tmp/qelmath-standalone-XXXXXX)
trap 'rm -rf "$work"' EXIT

cmake -S "$source" -B "$work/build" -DCMAKE_CXX_COMPILER="$compiler" \
  -DCMAKE_DISABLE_FIND_PACKAGE_GTest=TRUE -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=TRUE >"$work/configure.log" 2>&1 ||
  { cat "$work/configure.log"; exit 1; }
cmake --build "$work/build" --target qelmath --parallel 4 >"$work/build.log" 2>&1 ||
  { cat "$work/build.log"; exit 1; }
! grep -A3 "warning:" "$work/build.log" || { echo "the build warns"; exit 1; }
DESTDIR="$work/root" cmake --install "$work/build" --prefix /usr >/dev/null

for file in usr/bin/qelmath usr/share/man/man1/qelmath.1; do
  [ -f "$work/root/$file" ] || { echo "not installed: $file"; exit 1; }
done
shown=$("$work/root/usr/bin/qelmath" --version)
[ "$shown" = "QEL Math, version $version" ] || { echo "--version shows: $shown"; exit 1; }
