#!/usr/bin/env bash
# Clip check: every committed cross-promotion clip decodes to its last picture, agrees with its
# own frame count and stays under a megabyte.
set -euo pipefail
cd "$(dirname "$0")/.."
SECONDS=0
[ -x build/dev/clip_recorder ] || { echo "clip check: FAILED: build/dev/clip_recorder was not built"; exit 1; }
ls assets/Resources/Videos/*.webm >/dev/null 2>&1 || { echo "clip check: FAILED: no clips in assets/Resources/Videos"; exit 1; }
out=$(build/dev/clip_recorder --check assets/Resources/Videos) || { echo "$out"; echo "clip check: FAILED"; exit 1; }
echo "$out"
echo "== clip check: $(echo "$out" | grep -c '^ok ') clips decoded, $(du -cb assets/Resources/Videos/*.webm | tail -1 | cut -f1) bytes, ${SECONDS} s"
