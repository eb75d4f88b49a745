#!/usr/bin/env bash
# Formats the manual page with every warning on and fails on any of them:
# groff reports a broken macro or a line it cannot fill, but still exits 0.
set -uo pipefail
page=${1:?manual page}
command -v groff >/dev/null || { echo "groff is missing: skipped"; exit 77; }
warnings=$(groff -man -ww -Tutf8 -z "$page" 2>&1)
[ -z "$warnings" ] || { echo "$warnings"; exit 1; }
