#!/usr/bin/env bash
# The program as a distribution ships it: position-independent, the C
# library and curses loaded as shared libraries, relocations read-only
# after start (full RELRO) and, where fortified, calls to the checked
# variants of the C library's functions.
set -uo pipefail
binary=${1:?program}
fortified=${2:?ON or OFF}
command -v readelf >/dev/null || { echo "readelf is missing: skipped"; exit 77; }
dynamic=$(readelf -d "$binary")
fail() { echo "$1"; exit 1; }

readelf -h "$binary" | grep -q "Type:.*DYN" || fail "not position-independent"
grep -q "Flags:.*PIE" <<<"$dynamic" || fail "not a PIE executable"
grep -q "NEEDED.*\[libc\.so" <<<"$dynamic" || fail "the C library is not shared"
grep -q "NEEDED.*\[libncursesw\.so" <<<"$dynamic" || fail "curses is not shared"
grep -q "BIND_NOW" <<<"$dynamic" || fail "relocations are bound lazily"
readelf -lW "$binary" | grep -q GNU_RELRO || fail "no RELRO segment"
imports=$(readelf --dyn-syms -W "$binary")
grep -q "__stack_chk_fail" <<<"$imports" || fail "no stack protector"
if [ "$fortified" = ON ]; then
  grep -qE " __[a-z_]+_chk@" <<<"$imports" || fail "no fortified calls"
fi
exit 0
