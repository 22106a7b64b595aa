#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
# Puts the licence lines at the top of every C++ source and header and every
# script of the project (after a "#!" line), where they are missing:
#   SPDX-License-Identifier: GPL-3.0-or-later
#   SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
# A file that has them already is left as it is, so it can run again after
# any change. With --check it changes nothing: it lists the files without the
# lines and fails if there are any.
# Usage: add-spdx.sh [--check] [SOURCE_DIR]
set -euo pipefail

check=0
if [ "${1:-}" = --check ]; then
  check=1
  shift
fi
cd "${1:-$(dirname "$0")/..}"

licence='SPDX-License-Identifier: GPL-3.0-or-later'
holder='SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers'

# Build folders, test data and fuzz corpora are not ours to mark.
sources() {
  find . \( -path ./.git -o -path './build' -o -path './build-*' -o -path ./out -o -path ./.cache \
    -o -path ./tests/data -o -path ./tests/fuzz/corpus \) -prune -o -type f -print | sort
}

# comment_of FILE: the comment leader of FILE's language, or nothing when the
# file is neither C++ nor a script.
comment_of() {
  case "$1" in
    *.cpp | *.h | *.hpp | *.cc | *.h.in) echo '//' ;;
    *.sh | *.py) echo '#' ;;
    *) if [ "$(head -c 2 "$1")" = '#!' ]; then echo '#'; fi ;;
  esac
}

mapfile -t files < <(sources)
missing=()
for file in "${files[@]}"; do
  leader=$(comment_of "$file")
  [ -n "$leader" ] || continue
  if grep -qxF "$leader $licence" < <(head -n 3 "$file"); then
    continue
  fi
  missing+=("${file#./}")
  [ $check -eq 1 ] && continue
  lines="$leader $licence"$'\n'"$leader $holder"
  # A copy that keeps the mode (scripts stay executable) takes the file's
  # place: a shell that runs the file, this script too, reads on in the old one.
  tmp="$file.spdx-tmp"
  cp -p "$file" "$tmp"
  if [ "$(head -c 2 "$file")" = '#!' ]; then
    { head -n 1 "$file"; printf '%s\n' "$lines"; tail -n +2 "$file"; } >"$tmp"
  else
    { printf '%s\n' "$lines"; cat "$file"; } >"$tmp"
  fi
  mv "$tmp" "$file"
done

if [ $check -eq 1 ]; then
  if [ ${#missing[@]} -ne 0 ]; then
    echo "Without the line '$licence' (${#missing[@]} files):" >&2
    printf '  %s\n' "${missing[@]}" >&2
    echo "Add it with: scripts/add-spdx.sh" >&2
    exit 1
  fi
  echo "Licence lines: every source and script has one"
  exit 0
fi
echo "Licence lines added to ${#missing[@]} files"
