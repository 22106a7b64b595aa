#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
# The .deb passes lintian, Debian's package checker, without an error or a
# warning. Skipped (exit 77) where lintian is not installed.
set -euo pipefail
build=$1
if ! command -v lintian >/dev/null; then
  echo "lintian is not installed: skipped"
  exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

(cd "$work" && cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/out" >"$work/cpack.log" 2>&1) \
  || { cat "$work/cpack.log"; exit 1; }
deb=$(ls "$work"/out/*.deb)
# Informational tags and overrides are shown too, so the log tells what lintian saw.
if ! lintian --fail-on error,warning --display-info --show-overrides "$deb"; then
  echo "lintian finds errors or warnings in $(basename "$deb")"
  exit 1
fi
echo "lintian finds no error and no warning in $(basename "$deb")"
