#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
# Starts the editor natively on Wayland, under weston's headless backend, and
# has it save a picture of its main window. Skipped (exit 77) when weston or
# Qt's Wayland platform plugin is not installed.
# Usage: wayland_smoke_test.sh ZORVATKEY
set -euo pipefail
zorvatkey=$1

if ! command -v weston >/dev/null; then
  echo "weston is not installed: skipped"; exit 77
fi
plugins=$(qtpaths6 --query QT_INSTALL_PLUGINS 2>/dev/null || true)
if [ -z "$plugins" ] || ! ls "$plugins"/platforms/libqwayland-*.so >/dev/null 2>&1; then
  echo "Qt's Wayland platform plugin (qt6-wayland) is not installed: skipped"; exit 77
fi

work=$(mktemp -d)
weston_pid=
cleanup() {
  if [ -n "$weston_pid" ]; then kill "$weston_pid" 2>/dev/null || true; wait "$weston_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
socket=zorvat-smoke
weston --backend=headless-backend.so --socket="$socket" --idle-time=0 --no-config \
  >"$work/weston.log" 2>&1 &
weston_pid=$!
for _ in $(seq 100); do
  [ -S "$XDG_RUNTIME_DIR/$socket" ] && break
  if ! kill -0 "$weston_pid" 2>/dev/null; then
    echo "weston did not start:"; cat "$work/weston.log"; exit 1
  fi
  sleep 0.1
done
if [ ! -S "$XDG_RUNTIME_DIR/$socket" ]; then
  echo "weston's socket did not appear:"; cat "$work/weston.log"; exit 1
fi

mkdir "$work/run"
cd "$work/run"
# Only the Wayland plugin: if it cannot connect, the editor does not start.
env -u DISPLAY WAYLAND_DISPLAY="$socket" QT_QPA_PLATFORM=wayland HOME="$work" \
  timeout 60 "$zorvatkey" --screenshot "$work/shot.png" 2>"$work/editor.log" || {
  echo "the editor failed on Wayland:"; cat "$work/editor.log"; exit 1
}
if ! file "$work/shot.png" | grep -q "PNG image data"; then
  echo "no screenshot was saved:"; cat "$work/editor.log"; exit 1
fi
file "$work/shot.png"
