#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
# Start-up of the editor next to two floors: the floor program
# (bench/floor_window.cpp, a bare Qt main window of the editor's shape, fonts
# and icons) and its --bare mode (the plainest window: one menu of two items, a
# toolbar, a QTabWidget with one page of 40 line edits, a status bar), all
# started as
#   PROG --screenshot FILE
# (start, paint, save a picture of the window, exit) under one Xvfb, each run
# as a fresh user (an empty temporary home and settings folder).
#   bench/startup.sh [BUILD_DIR] [RUNS] [EARLIER_EDITOR]
# BUILD_DIR holds zorvatkey and bench/zorvat_floor_window (default build-bench);
# RUNS starts of each (default 10), alternating, after two warm-up starts each.
# EARLIER_EDITOR, if given, is another zorvatkey (say, one built before a
# change) started in the same rounds, for a before/after comparison.
# Prints the median wall time and CPU time (user + system) of each program and
# the ratios to both floors.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build-bench}"
runs="${2:-10}"
earlier="${3:+$(realpath -m "$3")}"
editor="$(realpath -m "$build/zorvatkey")"
floor="$(realpath -m "$build/bench/zorvat_floor_window")"
for program in "$editor" "$floor" ${earlier:+"$earlier"}; do
  [ -x "$program" ] || { echo "no $program (configure with -DZORVAT_BUILD_BENCH=ON and build)" >&2; exit 1; }
done
command -v Xvfb >/dev/null || { echo "Xvfb is needed" >&2; exit 1; }

work="$(mktemp -d)"
xvfb_pid=""
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# One display for every run; Xvfb writes the display number it took.
exec {display_fd}<> <(:)
Xvfb -displayfd "$display_fd" -screen 0 1600x1000x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
read -r -t 10 -u "$display_fd" display || { echo "Xvfb did not start" >&2; cat "$work/xvfb.log" >&2; exit 1; }
exec {display_fd}>&-
export DISPLAY=":$display"
export QT_QPA_PLATFORM=xcb

# Seconds of user + system time of the finished children so far. `times` runs
# in this shell (a subshell would report its own children), into a file.
children_cpu() {
  times >"$work/times"
  awk 'END { s = 0
    for (i = 1; i <= 2; ++i) { split($i, p, "m"); sub("s", "", p[2]); s += p[1] * 60 + p[2] }
    printf "%.3f", s }' "$work/times"
}

# run NAME PROGRAM [ARG...]: one start as a fresh user; appends "wall cpu" to $work/NAME.
run() {
  local name="$1" program="$2" home
  shift 2
  home="$(mktemp -d "$work/home.XXXXXX")"
  local cpu0 cpu1 t0 t1
  children_cpu >"$work/cpu"
  cpu0="$(<"$work/cpu")"
  t0="$EPOCHREALTIME"
  (cd "$home" && HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" \
    XDG_CACHE_HOME="$home/.cache" XDG_RUNTIME_DIR="$home/run" \
    "$program" "$@" --screenshot "$home/shot.png" >/dev/null 2>"$home/stderr") ||
    { echo "$program failed:" >&2; cat "$home/stderr" >&2; exit 1; }
  t1="$EPOCHREALTIME"
  children_cpu >"$work/cpu"
  cpu1="$(<"$work/cpu")"
  [ -s "$home/shot.png" ] || { echo "$program saved no picture" >&2; exit 1; }
  awk -v a="$t0" -v b="$t1" -v c="$cpu0" -v d="$cpu1" 'BEGIN { printf "%.4f %.4f\n", b - a, d - c }' \
    >>"$work/$name"
  rm -rf "$home"
}

median() { # median of column $2 of file $1
  sort -n -k "$2" "$1" | awk -v k="$2" '{ v[NR] = $k } END {
    if (NR % 2) printf "%.4f", v[(NR + 1) / 2]; else printf "%.4f", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

for _ in 1 2; do
  run warmup "$editor"
  run warmup "$floor"
  run warmup "$floor" --bare
  [ -z "$earlier" ] || run warmup "$earlier"
done
for ((i = 0; i < runs; ++i)); do
  run editor "$editor"
  run floor "$floor"
  run bare "$floor" --bare
  [ -z "$earlier" ] || run earlier "$earlier"
done

floor_wall="$(median "$work/floor" 1)"
floor_cpu="$(median "$work/floor" 2)"
bare_wall="$(median "$work/bare" 1)"
bare_cpu="$(median "$work/bare" 2)"
echo "start-up to a saved screenshot, median of $runs alternating starts under one Xvfb:"
report() { # NAME: its medians and its ratios to the floor
  awk -v name="$1" -v w="$(median "$work/$1" 1)" -v c="$(median "$work/$1" 2)" \
    -v fw="$floor_wall" -v fc="$floor_cpu" -v bw="$bare_wall" -v bc="$bare_cpu" 'BEGIN {
    printf "  %-8s wall %6.1f ms   cpu %6.1f ms", name, w * 1000, c * 1000
    if (name != "floor" && name != "bare")
      printf "   /floor: wall %.2f cpu %.2f   /bare: wall %.2f cpu %.2f", w / fw, c / fc, w / bw, c / bc
    printf "\n" }'
}
report bare
report floor
report editor
[ -z "$earlier" ] || report earlier
