#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
# What the Orca screen reader says about the editor: Orca runs with
# speech-dispatcher's dummy output module, and what it would speak is read from
# its debug log. One Orca session walks the form with the keyboard: entering
# slot boxes, a capture, a setting, a save.
# Skipped (exit 77) when Xvfb, xdotool, D-Bus, AT-SPI, speech-dispatcher or
# Orca is not installed. ZORVAT_KEEP_SCRATCH=failed keeps the logs of a failed run.
# Usage: orca_test.sh ZORVATKEY KMFILE
set -euo pipefail
zorvatkey=$1
kmfile=$2

# ---- What Orca should say; change here when the texts change. ---------------
# Keys pressed one after the other from start-up, each moving the focus to a
# slot box, whose input name and key (as the box shows them) must be spoken.
entering_keys=("Tab" "Tab" "shift+Tab")
# A capture: keys pressed in the focused box, and the key name then spoken.
capture_keys=("Return" "w")
capture_says="W"
# Leaving the slot boxes for the settings: the key, and what the first
# setting's box is then spoken as (group and setting, range).
to_settings_key="F6"
setting_says=("查看模式 盲区 1" "1 到 100")
# Ctrl+S in a window bound to a file: what Orca says afterwards.
save_says="已保存"
# Never said about a slot box.
never_says="read only"
# -----------------------------------------------------------------------------

. "$(dirname "$0")/session.sh"
session_start
speech_start
orca_start

failures=0
ok() { echo "ok: $1"; }
bad() {
  echo "FAIL: $1; Orca said:"
  spoken | sed 's/^/    /'
  failures=$((failures + 1))
}
# heard WHAT TEXT... : Orca says every TEXT (each a part of an utterance; a
# TEXT starting with "=" a whole word, such as a key name) within 10 seconds
# of the mark.
heard() {
  local what=$1 text
  shift
  for text in "$@"; do
    if [[ $text == =* ]]; then
      wait_for 10 spoken_has_word "${text#=}" || { bad "$what: '${text#=}' not spoken"; return; }
    else
      wait_for 10 spoken_has "$text" || { bad "$what: '$text' not spoken"; return; }
    fi
  done
  ok "$what"
}
# step KEY... : presses the keys after Orca has finished with the step before.
step() {
  spoken_quiet
  spoken_mark
  keys "$@"
}

cp "$kmfile" "$scratch/work/map.km"
spoken_mark
editor_start "$zorvatkey" --lang zh "$scratch/work/map.km"

echo "== Entering slot boxes"
name=
entering=("start-up" "${entering_keys[@]}")
for key in "${entering[@]}"; do
  if [ "$key" != start-up ]; then
    step "$key"
    wait_for 5 focus_moved_from "$name" ||
      { bad "$key: the focus stayed in $name"; continue; }
  fi
  IFS=$'\t' read -r name role shown < <(focused) || true
  name=${name%%[，,]*}
  if [ "$role" != text ]; then
    bad "$key: the focus is not in a slot box but in '$name' ($role)"
    continue
  fi
  if [ -n "$shown" ]; then
    heard "$key into $name: its input and key are spoken" "$name" "=$shown"
  else
    heard "$key into $name: its input is spoken" "$name"
  fi
  if spoken_has "$never_says"; then bad "$key into $name: '$never_says' spoken"; fi
done

echo "== A capture"
step "${capture_keys[@]}"
heard "${capture_keys[*]} in $name: the new key is spoken" "=$capture_says"

echo "== A setting"
step "$to_settings_key"
heard "$to_settings_key: the setting's group, name and range are spoken" "${setting_says[@]}"

echo "== A save"
step ctrl+s
heard "Ctrl+S: the result is spoken" "$save_says"

spoken_from=0
if spoken_has "$never_says"; then bad "'$never_says' was spoken during the walk"; fi

if [ "$failures" -ne 0 ]; then
  echo "$failures checks failed"
  exit 1
fi
echo "all checks passed"
