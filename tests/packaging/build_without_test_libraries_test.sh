#!/usr/bin/env bash
# Configures a fresh build of the program as a user without GoogleTest and
# Google Benchmark would, or a distribution's package build, then builds and
# installs it through `make install` with PREFIX and DESTDIR into a staging
# folder, and asks the installed program for its version. The build must not
# warn, nor build any test.
set -euo pipefail
# The build below is a fresh one of its own, not part of a make that runs the tests.
unset MAKEFLAGS MFLAGS MAKELEVEL
source=${1:?source folder}
compiler=${2:?C++ compiler}
version=${3:?version text}
work=$(mktemp -d /tmp/qelmath-standalone-XXXXXX)
trap 'rm -rf "$work"' EXIT

# Flags of the kind a distribution's package build hands over; they must
# reach the compiler and the linker, and the build must take them without
# a warning.
CXXFLAGS="-g -O2 -fstack-clash-protection -D_FORTIFY_SOURCE=3" LDFLAGS="-Wl,-z,defs -Wl,--as-needed" \
  cmake -S "$source" -B "$work/build" -DCMAKE_CXX_COMPILER="$compiler" \
  -DCMAKE_DISABLE_FIND_PACKAGE_GTest=TRUE -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=TRUE >"$work/configure.log" 2>&1 ||
  { cat "$work/configure.log"; exit 1; }
make -C "$source" install BUILD="$work/build" JOBS=4 PREFIX=/usr DESTDIR="$work/root" >"$work/build.log" 2>&1 ||
  { cat "$work/build.log"; exit 1; }
! grep -A3 "warning:" "$work/build.log" || { echo "the build warns"; exit 1; }
[ ! -e "$work/build/qelmath_tests" ] || { echo "the tests were built"; exit 1; }
grep -q -- "-fstack-clash-protection" "$work/build/CMakeFiles/qelmath.dir/flags.make" ||
  { echo "CXXFLAGS did not reach the compiler"; exit 1; }
grep -q -- "--as-needed" "$work/build/CMakeFiles/qelmath.dir/link.txt" ||
  { echo "LDFLAGS did not reach the linker"; exit 1; }

for file in usr/bin/qelmath usr/share/man/man1/qelmath.1 usr/share/doc/qelmath/LICENSE; do
  [ -f "$work/root/$file" ] || { echo "not installed: $file"; exit 1; }
done
shown=$("$work/root/usr/bin/qelmath" --version)
[ "$shown" = "QEL Math, version $version" ] || { echo "--version shows: $shown"; exit 1; }
