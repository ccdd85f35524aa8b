#!/bin/sh
# Rebuilds data/dicoProposer and data/dicoDeviner from their sources.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
"$here/setup.sh"
python3 "$here/build_lists.py" --sources "$here/.sources" --out "$here/../../data" "$@"
