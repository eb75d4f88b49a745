#!/usr/bin/env bash
# Configures a fresh build of the program as a user without GoogleTest and
# Google Benchmark would, or a distribution's package build, then builds and
# installs it through `make install` with PREFIX and DESTDIR into a staging
# folder, and asks the installed program for its version. The build must not
# warn, nor build any test.
set -euo pipefail
# The build below is a fresh one of its own, not part of a make that runs the tests.
unset MAKEFLAGS MFLAGS MAKELEVEL
# The flags and the build type below are the only ones.
unset CMAKE_BUILD_TYPE CPPFLAGS CXXFLAGS LDFLAGS
source=${1:?source folder}
compiler=${2:?C++ compiler}
version=${3:?version text}
work=$(mktemp -d /tmp/qelmath-standalone-XXXXXX)
trap 'rm -rf "$work"' EXIT

# Flags as Debian's package build hands them over, with the build type None
# and _FORTIFY_SOURCE in CPPFLAGS: they must reach the compiler and the
# linker, the build must take them without a warning, and `make install`
# must keep the build type that it finds.
CPPFLAGS="-Wdate-time -D_FORTIFY_SOURCE=2" CXXFLAGS="-g -O2 -fstack-clash-protection" \
  LDFLAGS="-Wl,-z,defs -Wl,--as-needed" \
  cmake -S "$source" -B "$work/build" -DCMAKE_CXX_COMPILER="$compiler" -DCMAKE_BUILD_TYPE=None \
  -DCMAKE_DISABLE_FIND_PACKAGE_GTest=TRUE -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=TRUE >"$work/configure.log" 2>&1 ||
  { cat "$work/configure.log"; exit 1; }
make -C "$source" install BUILD="$work/build" JOBS=4 PREFIX=/usr DESTDIR="$work/root" >"$work/build.log" 2>&1 ||
  { cat "$work/build.log"; exit 1; }
! grep -A3 "warning:" "$work/build.log" || { echo "the build warns"; exit 1; }
[ ! -e "$work/build/qelmath_tests" ] || { echo "the tests were built"; exit 1; }
flags=$work/build/CMakeFiles/qelmath.dir/flags.make
grep -q -- "-fstack-clash-protection" "$flags" || { echo "CXXFLAGS did not reach the compiler"; exit 1; }
grep -q -- "-D_FORTIFY_SOURCE=2" "$flags" || { echo "CPPFLAGS did not reach the compiler"; exit 1; }
grep -q "^CMAKE_BUILD_TYPE:STRING=None$" "$work/build/CMakeCache.txt" && ! grep -q -- "-O3" "$flags" ||
  { echo "the build type None was not kept"; exit 1; }
grep -q -- "--as-needed" "$work/build/CMakeFiles/qelmath.dir/link.txt" ||
  { echo "LDFLAGS did not reach the linker"; exit 1; }

# Without a build type, a Release build; a _FORTIFY_SOURCE of the flags is
# the only one.
CPPFLAGS="-D_FORTIFY_SOURCE=3" cmake -S "$source" -B "$work/release" -DCMAKE_CXX_COMPILER="$compiler" \
  -DCMAKE_DISABLE_FIND_PACKAGE_GTest=TRUE -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=TRUE >"$work/configure.log" 2>&1 ||
  { cat "$work/configure.log"; exit 1; }
flags=$work/release/CMakeFiles/qelmath.dir/flags.make
grep -q -- "-O3" "$flags" || { echo "no build type gave no Release build"; exit 1; }
[ "$(grep -o "_FORTIFY_SOURCE=[0-9]" "$flags")" = "_FORTIFY_SOURCE=3" ] ||
  { echo "the flags' _FORTIFY_SOURCE is not the only one"; exit 1; }

for file in usr/bin/qelmath usr/share/man/man1/qelmath.1 usr/share/doc/qelmath/LICENSE; do
  [ -f "$work/root/$file" ] || { echo "not installed: $file"; exit 1; }
done
shown=$("$work/root/usr/bin/qelmath" --version)
[ "$shown" = "QEL Math, version $version" ] || { echo "--version shows: $shown"; exit 1; }
