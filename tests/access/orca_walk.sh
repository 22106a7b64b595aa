#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
# Prints what the Orca screen reader says while the editor starts and the
# keyboard walks its form: the focus at start-up, then each Tab, a click and a
# key in the D-pad up box, and a setting typed in. For looking, not a test.
# Usage: orca_walk.sh ZORVATKEY [TABS] [zh|en]
set -euo pipefail
zorvatkey=$1
tabs=${2:-25}
lang=${3:-zh}

. "$(dirname "$0")/session.sh"
session_start
speech_start
orca_start

say() { # say TITLE : prints the title, the focus and what Orca said since the last one
  sleep 1.5
  echo "== $1    [focus: $(focused | tr '\t' ' ' || true)]"
  spoken | sed 's/^/   /'
  spoken_mark
}

spoken_mark
editor_start "$zorvatkey" --lang "$lang"
say "start-up"
for i in $(seq "$tabs"); do
  keys Tab
  say "Tab $i"
done
up=$([ "$lang" = en ] && echo "D-pad up" || echo "方向键 上")
click_in "$up"
say "click in $up"
keys w
say "W in $up"
keys Return w
say "Enter, W in $up"
keys F6
say "F6"
keys Tab
say "Tab"
keys ctrl+a 3 0
say "30 typed"
keys ctrl+s
say "Ctrl+S"
keys Escape
say "Esc"
