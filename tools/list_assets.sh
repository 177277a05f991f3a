#!/usr/bin/env bash
# Rewrites assets/required.txt. Run it after adding, renaming or removing an asset.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../assets"

{
    echo "# The game refuses to start without these files. Written by tools/list_assets.sh."
    find . -type f ! -name required.txt ! -name '*.md' -printf '%P\n' | LC_ALL=C sort
} >required.txt
