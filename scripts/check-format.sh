#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
# Checks that every C++ source and header of the project is formatted with the
# project's .clang-format. Lists the files that differ and fails if there are any;
# `clang-format -i FILE` fixes one. Build folders and test data are not checked.
set -euo pipefail
cd "$(dirname "$0")/.."

if ! command -v clang-format >/dev/null; then
  echo "check-format: clang-format is not installed" >&2
  exit 2
fi

mapfile -d '' files < <(find . \
  \( -path ./.git -o -path './build' -o -path './build-*' -o -path ./out -o -path ./.cache \
     -o -path ./tests/data -o -path ./tests/fuzz/corpus \) -prune \
  -o -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.hpp' -o -name '*.cc' \) -print0 | sort -z)

# One run over all files; each difference is reported as "FILE:LINE:COL: error: ...".
status=0
report=$(clang-format --style=file --dry-run -Werror "${files[@]}" 2>&1 >/dev/null) || status=$?
mapfile -t differ < <(sed -n 's|^\./\(.*\):[0-9]*:[0-9]*: error: .*|\1|p' <<<"$report" | sort -u)
if [ "$status" -ne 0 ] && [ ${#differ[@]} -eq 0 ]; then
  echo "check-format: clang-format failed:" >&2
  echo "$report" >&2
  exit 2
fi

if [ ${#differ[@]} -ne 0 ]; then
  echo "Not formatted with .clang-format (${#differ[@]} of ${#files[@]} files):" >&2
  printf '  %s\n' "${differ[@]}" >&2
  echo "Fix with: clang-format -i FILE..." >&2
  exit 1
fi
echo "Formatting: ${#files[@]} files match .clang-format"
