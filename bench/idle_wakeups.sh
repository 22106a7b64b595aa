#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
# How often an idle editor wakes, next to the floor program
# (bench/floor_window.cpp): both are started under one Xvfb as fresh users, left
# alone for a settling time, then the context switches of all their threads
# (voluntary and not, from /proc/PID/task/*/status) are counted over a window
# of idle time. An idle editor should wake at most once a second.
#   bench/idle_wakeups.sh [BUILD_DIR] [SECONDS] [EDITOR]
# BUILD_DIR holds zorvatkey and bench/zorvat_floor_window (default build-bench);
# SECONDS of idle time counted (default 25). EDITOR, if given, is another
# zorvatkey measured in place of BUILD_DIR's (say, one built before a change).
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build-bench}"
seconds="${2:-25}"
editor="$(realpath -m "${3:-$build/zorvatkey}")"
floor="$(realpath -m "$build/bench/zorvat_floor_window")"
for program in "$editor" "$floor"; do
  [ -x "$program" ] || { echo "no $program (configure with -DZORVAT_BUILD_BENCH=ON and build)" >&2; exit 1; }
done
command -v Xvfb >/dev/null || { echo "Xvfb is needed" >&2; exit 1; }

work="$(mktemp -d)"
pids=()
xvfb_pid=""
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null; done
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

exec {display_fd}<> <(:)
Xvfb -displayfd "$display_fd" -screen 0 1600x1000x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
read -r -t 10 -u "$display_fd" display || { echo "Xvfb did not start" >&2; exit 1; }
exec {display_fd}>&-
export DISPLAY=":$display"
export QT_QPA_PLATFORM=xcb

start() { # PROGRAM: started as a fresh user in the background; its pid in $started
  local home
  home="$(mktemp -d "$work/home.XXXXXX")"
  (cd "$home" && exec env HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" \
    XDG_CACHE_HOME="$home/.cache" XDG_RUNTIME_DIR="$home/run" "$1" >/dev/null 2>"$home/stderr") &
  started=$!
  pids+=("$started")
}

sample() { # PID FILE: "tid switches" of each of its threads now, into FILE
  for task in /proc/"$1"/task/*; do
    awk -v t="${task##*/}" '/^(voluntary|nonvoluntary)_ctxt_switches/ { s += $2 } END { print t, s }' \
      "$task/status" 2>/dev/null || true
  done >"$2"
}

# BEFORE AFTER: the switches made between two samples by the threads alive at
# the second (a thread born in between counts all of its own), and their number.
switched() {
  awk 'NR == FNR { before[$1] = $2; next } { s += $2 - before[$1]; n++ } END { print s, n }' "$1" "$2"
}

start "$editor"
editor_pid=$started
start "$floor"
floor_pid=$started
sleep 10 # start-up, first paint, settings written, start-up threads ended
sample "$editor_pid" "$work/e0"
sample "$floor_pid" "$work/f0"
sleep "$seconds"
sample "$editor_pid" "$work/e1"
sample "$floor_pid" "$work/f1"
read -r e et < <(switched "$work/e0" "$work/e1")
read -r f ft < <(switched "$work/f0" "$work/f1")
echo "context switches over $seconds s idle under Xvfb (all threads):"
awk -v s="$seconds" -v e="$e" -v f="$f" -v et="$et" -v ft="$ft" 'BEGIN {
  printf "  floor   %5d  (%.2f a second, %d threads)\n", f, f / s, ft
  printf "  editor  %5d  (%.2f a second, %d threads)\n", e, e / s, et }'
