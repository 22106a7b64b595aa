#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
# Start-up time and memory of the editor, on a virtual display.
#   bench/startup_memory.sh [path/to/zorvatkey]
# Prints the time from process start to the first paint of the main window
# (median of five starts, one key map window), and the peak resident memory
# with ten key map windows open.
set -euo pipefail
cd "$(dirname "$0")/.."
editor="${1:-./build/zorvatkey}"
[ -x "$editor" ] || { echo "no editor at $editor (build it first, or name it)" >&2; exit 1; }
command -v xvfb-run >/dev/null || { echo "xvfb-run is needed" >&2; exit 1; }
[ -x /usr/bin/time ] || { echo "/usr/bin/time is needed (package time)" >&2; exit 1; }

# Settings of these runs stay out of the user's own.
export XDG_CONFIG_HOME="$(mktemp -d)"
trap 'rm -rf "$XDG_CONFIG_HOME"' EXIT
run() { xvfb-run -a -s "-screen 0 1600x1000x24" "$@"; }

times=()
for _ in 1 2 3 4 5; do
  times+=("$(run "$editor" --measure-startup 2>/dev/null | awk '/^startup_ms/ {print $2}')")
done
median=$(printf '%s\n' "${times[@]}" | sort -n | sed -n 3p)
echo "start-up to first paint: ${median} ms (median of 5: ${times[*]})"

for windows in 1 10; do
  rss=$(run /usr/bin/time -v "$editor" --open-windows "$windows" --measure-startup 2>&1 >/dev/null |
        awk -F: '/Maximum resident set size/ {gsub(/ /, "", $2); print $2}')
  echo "peak memory with ${windows} key map window(s): $((rss / 1024)) MiB (${rss} KiB)"
done
