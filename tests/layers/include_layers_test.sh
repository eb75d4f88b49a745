#!/usr/bin/env bash
# The include graph check of src/; skipped (status 77) where python3 is missing.
set -uo pipefail
command -v python3 >/dev/null || { echo "python3 is missing: skipped"; exit 77; }
exec python3 "$(dirname "$0")/include_graph.py" "$@"
