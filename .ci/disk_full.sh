#!/usr/bin/env bash
# Disk-full run: the game plays on a small tmpfs that fills up and frees again, and starts on it
# while it is full (tools/ci/disk_full.py); the prefs log's size is watched throughout. Mounting
# needs root; elsewhere the store's own test doubles for a full disk (a file-size limit that
# fails every write, mid-run and at start) and the small-log test run instead, and the summary
# line says so.
set -euo pipefail
cd "$(dirname "$0")/.."
SECONDS=0
command -v python3 >/dev/null || { echo "disk full: FAILED: python3 is missing (tools/install-deps.sh installs it)"; exit 1; }
[ -x build/dev/ricochet ] || { echo "disk full: FAILED: build/dev/ricochet was not built"; exit 1; }
mnt=$(mktemp -d)
if [ "$(id -u)" -eq 0 ] && mount -t tmpfs -o size=16m tmpfs "$mnt" 2>/dev/null; then
  trap 'umount "$mnt"; rmdir "$mnt"' EXIT
  python3 tools/ci/disk_full.py build/dev/ricochet "$mnt" --levels 60
else
  rmdir "$mnt"
  [ -x build/dev/test_engine_prefs ] || { echo "disk full: FAILED: build/dev/test_engine_prefs was not built"; exit 1; }
  build/dev/test_engine_prefs --gtest_filter='SqliteStore/FailingWrites.*/DiskFull:SqliteStore.AFullDiskAtStart*:SqliteStore.TheLogStaysSmall*' --gtest_brief=1 >/dev/null ||
    { echo "disk full: FAILED: the full-disk test double"; exit 1; }
  echo "disk full: no tmpfs can be mounted here (needs root): the full-disk test double of the store passed instead"
fi
echo "== disk-full step took ${SECONDS} s"
