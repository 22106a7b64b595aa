#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
# Checks the layering of the sources from their #include lines:
#   - the core (base/, keytable/, keymap/, device/ and device/doctor/, without
#     device/ui/, emulator/, usb/ and connect/) includes no Qt, no libusb, and nothing from
#     the user interface, the emulator, the USB transport or the device
#     connection;
#   - what zorvatctl is built from (cli/, keymap/json/, keymap/gimx/, keymap/render/)
#     includes nothing of the editor's folders and no Qt Widgets or Qt Print
#     Support header, and their CMake files link neither;
#   - no two folders include each other, directly or around a circle.
# Prints each fault and exits 1 when there is one.
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

folders=(base keytable keymap device device/doctor device/emulator device/usb device/connect
         keymap/json keymap/gimx keymap/render qtutils keymap/ui device/ui app cli)
core=(base keytable keymap device device/doctor)

# zorvatctl's folders and the folders of the editor they must not reach.
cli_side=(cli keymap/json keymap/gimx keymap/render)
editor_only=(qtutils keymap/ui device/ui app)

is_in() {
  local needle=$1 f
  shift
  for f in "$@"; do [ "$needle" = "$f" ] && return 0; done
  return 1
}

is_core() {
  local f
  for f in "${core[@]}"; do [ "$1" = "$f" ] && return 0; done
  return 1
}

faults=0
edges=$(mktemp)
trap 'rm -f "$edges"' EXIT

for folder in "${folders[@]}"; do
  [ -d "$folder" ] || continue
  for file in "$folder"/*.h "$folder"/*.cpp; do
    [ -f "$file" ] || continue
    while IFS= read -r line; do
      if [[ $line =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\"([^\"]+)\" ]]; then
        target=$(dirname "${BASH_REMATCH[1]}")
        [ "$target" = "$folder" ] && continue
        echo "$folder $target" >>"$edges"
        if is_core "$folder" && ! is_core "$target"; then
          echo "$file: the core includes ${BASH_REMATCH[1]}"
          faults=1
        fi
        if is_in "$folder" "${cli_side[@]}" && is_in "$target" "${editor_only[@]}"; then
          echo "$file: zorvatctl's code includes the editor's ${BASH_REMATCH[1]}"
          faults=1
        fi
      elif [[ $line =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\<(Q[A-Za-z/]*|libusb[^>]*)\> ]]; then
        if is_core "$folder"; then
          echo "$file: the core includes <${BASH_REMATCH[1]}>"
          faults=1
        fi
        header=${BASH_REMATCH[1]}
        if is_in "$folder" "${cli_side[@]}" &&
           [[ $header =~ ^(QtWidgets|QtPrintSupport|QApplication|QWidget|QPrinter|QPrint[A-Za-z]*|Q[A-Za-z]*(Dialog|Box|Button|Edit|View|Widget|Window|Layout|Menu|MenuBar))$ ]]; then
          echo "$file: zorvatctl's code includes <$header>, a Qt Widgets class"
          faults=1
        fi
      fi
    done <"$file"
  done
done

for folder in "${cli_side[@]}"; do
  [ -f "$folder/CMakeLists.txt" ] || continue
  if grep -nE 'Qt6?::(Widgets|PrintSupport)|zorvat_ui' "$folder/CMakeLists.txt"; then
    echo "$folder/CMakeLists.txt: zorvatctl's code links Qt Widgets or the editor"
    faults=1
  fi
done

# tsort reports every circle in the folder graph.
if ! loops=$(sort -u "$edges" | tsort 2>&1 >/dev/null); then
  echo "folders include each other in a circle:"
  echo "$loops" | sed -n 's/^tsort: //p' | grep -v 'input contains a loop' | sed 's/^/  /'
  faults=1
fi

if [ "$faults" -ne 0 ]; then
  exit 1
fi
echo "layering: $(sort -u "$edges" | wc -l) folder dependencies, no circle, the core stays plain C++"
