#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
# The slot boxes' waiting and capturing states, driven by real key presses and
# clicks (xdotool on an Xvfb display); the focus, the boxes' texts and the
# status bar are read through the accessibility tree (AT-SPI).
# Skipped (exit 77) when Xvfb, xdotool, D-Bus or AT-SPI is not installed.
# Usage: real_input_test.sh ZORVATKEY
set -euo pipefail
zorvatkey=$1

# ---- What the editor should show; change here when the texts change. --------
waiting_status="按 Enter 录制按键；Tab 到下一个输入"
capturing_status="按下要映射的按键、鼠标按键或滚轮；F6 离开"
save_dialog_title="另存为|保存"
up_box="方向键 上"
# The form's tab order, by accessible name (slot boxes, the send button, the
# sniper box, the first mouse setting).
tab_order=(
  "L1" "L2" "方向键 上" "方向键 下" "方向键 左" "方向键 右" "Select" "L3"
  "左摇杆 上" "左摇杆 左" "左摇杆 下" "左摇杆 右" "Start" "Home" "R3" "方块"
  "三角" "叉" "圆圈" "R1" "R2" "发送到设备" "开启狙击模式" "查看模式 盲区 1"
)
# Keys captured after a click in a box: xdotool's key name, then the key the
# box shows. Each is pressed in the box the click chose, one after the other;
# none may open a window (a dialog or a menu). In a chord each key is captured
# in turn: Ctrl+S leaves S, Alt+F leaves left Alt (F with Alt is taken unassigned).
capture_cases=(
  "w|W"
  "Tab|Tab"
  "Escape|Esc"
  "Return|回车"
  "Control_L|左 Ctrl"
  "ctrl+s|S"
  "alt+f|左 Alt"
  "F10|F10"
  "5|5"
  "space|空格"
  "shift+Tab|Tab"
  "BackSpace|退格"
  "Delete|Delete"
)
# -----------------------------------------------------------------------------

. "$(dirname "$0")/session.sh"
session_start

failures=0
check() { # check WHAT EXPECTED ACTUAL
  if [ "$2" == "$3" ]; then
    echo "ok: $1"
  else
    echo "FAIL: $1: expected '$2', got '$3'"
    failures=$((failures + 1))
  fi
}
# expect WHAT EXPECTED COMMAND... : COMMAND prints EXPECTED within 5 seconds
# (the editor may still be handling the last key).
expect() {
  local what=$1 expected=$2 actual
  shift 2
  local end=$((SECONDS + 5))
  while actual=$("$@" 2>/dev/null || true); [ "$actual" != "$expected" ] && [ "$SECONDS" -lt "$end" ]; do
    sleep 0.2
  done
  check "$what" "$expected" "$actual"
}
# expect_focus WHAT NAME : within 5 seconds the focus is on the object NAME.
expect_focus() {
  local actual end=$((SECONDS + 5))
  while actual=$(focused_name 2>/dev/null || true); ! named "$2" "$actual" && [ "$SECONDS" -lt "$end" ]; do
    sleep 0.2
  done
  if named "$2" "$actual"; then check "$1" "$2" "$2"; else check "$1" "$2" "$actual"; fi
}
check_status() { # check_status WHAT TEXT : the status bar says TEXT within 5 seconds
  local shown end=$((SECONDS + 5))
  while shown=$(status_text 2>/dev/null || true); ! grep -qF -- "$2" <<<"$shown" && [ "$SECONDS" -lt "$end" ]; do
    sleep 0.2
  done
  if grep -qF -- "$2" <<<"$shown"; then
    echo "ok: $1"
  else
    echo "FAIL: $1: the status bar does not say '$2'; it says: $(tr '\n' '|' <<<"$shown")"
    failures=$((failures + 1))
  fi
}

# Ctrl+S in the focused box: the save dialog opens, the box keeps its (empty) key.
check_ctrl_s_saves() { # check_ctrl_s_saves WHEN
  local box dialog=
  box=$(focused_name)
  keys ctrl+s
  if wait_for 5 window_titled "$save_dialog_title"; then
    dialog=yes
    echo "  the dialog: $(window_titled "$save_dialog_title")"
    keys Escape
    wait_for 5 not window_titled "$save_dialog_title" || true
  fi
  check "$1: Ctrl+S opens the save dialog" yes "${dialog:-no}"
  expect "$1: Ctrl+S leaves $box empty" "" box_text "$box"
  if ! named "$up_box" "$box"; then expect "$1: $up_box empty" "" box_text "$up_box"; fi
}

echo "== After start-up"
editor_start "$zorvatkey" --lang zh
check_status "start-up: the status bar tells how to record" "$waiting_status"
check_ctrl_s_saves "start-up"
editor_stop

echo "== Tab from start-up"
editor_start "$zorvatkey" --lang zh
# From wherever the focus starts, each Tab goes to the next control of the
# order (as far as the order above goes).
first=$(focused_name || true)
start=-1
for i in "${!tab_order[@]}"; do
  if named "${tab_order[i]}" "$first"; then start=$i; fi
done
if [ "$start" -lt 0 ]; then
  check "Tab: the focus starts in the tab order" "one of the form's controls" "$first"
fi
# The first wrong step is reported; the ones after it would only repeat it.
for ((i = start + 1; start >= 0 && i < ${#tab_order[@]}; i++)); do
  keys Tab
  before=$failures
  expect_focus "Tab $((i - start)) goes to ${tab_order[i]}" "${tab_order[i]}"
  [ "$failures" -eq "$before" ] || break
done
expect "Tab: $up_box still empty" "" box_text "$up_box"
editor_stop

echo "== After a tab switch"
editor_start "$zorvatkey" --lang zh --open-windows 2
# Two key maps, each a tab of the window area, the second on top; a click on
# the first tab (the tab bar runs along the area's top edge) brings it up.
read -r x y _ _ < <(timeout 20 "$python" "$atspi" "$editor_pid" box "" "layered pane") ||
  fail "no window area"
xdotool mousemove --sync $((x + 30)) $((y + 10)) click 1
wait_for 5 bash -c "xdotool getwindowname $editor_window | grep -q 'Keymap1\$'" ||
  fail "the click on the first tab did not bring it up: $(xdotool getwindowname "$editor_window")"
check_ctrl_s_saves "tab switch"
editor_stop

echo "== A click, then every key"
editor_start "$zorvatkey" --lang zh
click_in "$up_box"
expect_focus "a click focuses the box" "$up_box"
check_status "the status bar tells how to leave capture" "$capturing_status"
windows=$(xdotool search --onlyvisible --pid "$editor_pid" | sort)
for case in "${capture_cases[@]}"; do
  key=${case%%|*}
  shown=${case#*|}
  keys "$key"
  expect "after a click, $key is captured" "$shown" box_text "$up_box"
  if [ "$(xdotool search --onlyvisible --pid "$editor_pid" | sort)" != "$windows" ]; then
    check "$key while capturing opens no window" "no window" "a window"
    keys Escape
    xdotool windowfocus --sync "$editor_window"
    click_in "$up_box"
  fi
done
expect_focus "the focus stays in the box while capturing" "$up_box"
editor_stop

if [ "$failures" -ne 0 ]; then
  echo "$failures checks failed"
  exit 1
fi
echo "all checks passed"
