#!/usr/bin/env bash
# The program as a distribution ships it: position-independent, the C
# library and curses loaded as shared libraries, relocations read-only
# after start (full RELRO), read-only data outside the executable segment
# unless the build joins them, the C++ runtime linked in or shared as the
# build chose and, where fortified, calls to the checked variants of the C
# library's functions as far as the compiler makes them.
set -uo pipefail
binary=${1:?program}
fortified=${2:?ON or OFF}
compiler=${3:?compiler id}
joined=${4:?ON or OFF}
runtime_linked_in=${5:?ON or OFF}
command -v readelf >/dev/null || { echo "readelf is missing: skipped"; exit 77; }
dynamic=$(readelf -d "$binary")
fail() { echo "$1"; exit 1; }

readelf -h "$binary" | grep -q "Type:.*DYN" || fail "not position-independent"
grep -q "Flags:.*PIE" <<<"$dynamic" || fail "not a PIE executable"
grep -q "NEEDED.*\[libc\.so" <<<"$dynamic" || fail "the C library is not shared"
grep -q "NEEDED.*\[libncursesw\.so" <<<"$dynamic" || fail "curses is not shared"
if [ "$runtime_linked_in" = ON ]; then
  ! grep -q "NEEDED.*\[libstdc++\.so" <<<"$dynamic" || fail "the C++ runtime is not linked in"
else
  grep -q "NEEDED.*\[libstdc++\.so" <<<"$dynamic" || fail "the C++ runtime is not shared"
fi
grep -q "BIND_NOW" <<<"$dynamic" || fail "relocations are bound lazily"
readelf -lW "$binary" | grep -q GNU_RELRO || fail "no RELRO segment"

# The sections of the executable LOAD segments, each line padded with spaces.
executable_sections=$(readelf -lW "$binary" | awk '
  /^Program Headers:/ { headers = 1; next }
  /^ Section to Segment mapping:/ { headers = 0; mapping = 1; next }
  headers && $2 ~ /^0x/ {
    flags = ""
    for (i = 7; i < NF; i++) flags = flags $i
    executable[count++] = $1 == "LOAD" && flags ~ /E/
  }
  mapping && $1 ~ /^[0-9]+$/ && executable[$1 + 0] { $1 = ""; print $0 " " }')
[ -n "$executable_sections" ] || fail "no executable segment found"
for section in .rodata .eh_frame; do
  if grep -qF " $section " <<<"$executable_sections"; then
    [ "$joined" = ON ] || fail "$section is in an executable segment"
  else
    [ "$joined" = OFF ] || fail "$section is not joined to the code"
  fi
done

imports=$(readelf --dyn-syms -W "$binary")
grep -q "__stack_chk_fail" <<<"$imports" || fail "no stack protector"
# g++ turns the C library's formatted output into its checked __*_chk
# variants. With clang, glibc's headers check only the calls of its own
# builtins whose sizes it can tell, which may be none of this program's.
if [ "$fortified" = ON ] && [ "$compiler" = GNU ]; then
  grep -qE " __[a-z_]+_chk@" <<<"$imports" || fail "no fortified calls"
fi
exit 0
