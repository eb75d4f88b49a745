#!/usr/bin/env bash
# Formats the manual page with every warning on and fails on any of them:
# groff reports a broken macro or a line it cannot fill, but still exits 0.
# The page's header must name the version that the program shows.
set -uo pipefail
page=${1:?manual page}
version=${2:?version text}
grep -q "^\.TH QELMATH 1 .* \"QEL Math $version\"" "$page" ||
  { echo "the page's .TH line does not name version $version"; exit 1; }
command -v groff >/dev/null || { echo "groff is missing: skipped"; exit 77; }
warnings=$(groff -man -ww -Tutf8 -z "$page" 2>&1)
[ -z "$warnings" ] || { echo "$warnings"; exit 1; }
