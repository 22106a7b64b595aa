#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
# Every option and command that --help names is documented in the man page,
# and the man page documents no option that --help does not know.
set -euo pipefail
build=$1
src=$2
status=0

options_of() { grep -oE -- '--[a-z][a-z0-9-]*' | sort -u; }

check() {
  local prog=$1 page=$2
  shift 2
  local help_text man_text
  help_text=$("$build/$prog" --help 2>&1)
  man_text=$(sed -e 's/\\-/-/g' -e 's/\\f[BIRP]//g' "$page")
  # Sub-command help texts too (zorvatctl has commands).
  local cmd
  for cmd in "$@"; do
    help_text+=$'\n'$("$build/$prog" "$cmd" --help 2>&1 || true)
    if ! grep -q -- "$cmd" <<<"$man_text"; then
      echo "$page: the command '$cmd' is not documented"; status=1
    fi
  done
  local opt
  for opt in $(printf '%s\n' "$help_text" | options_of); do
    if ! grep -q -- "$opt" <<<"$man_text"; then
      echo "$page: the option $opt of '$prog --help' is not documented"; status=1
    fi
  done
  for opt in $(printf '%s\n' "$man_text" | options_of); do
    if ! grep -q -- "$opt" <<<"$help_text"; then
      echo "$page: documents $opt, which '$prog --help' does not know"; status=1
    fi
  done
}

check zorvatkey "$src/docs/man/zorvatkey.1"
commands=$("$build/zorvatctl" --help 2>&1 | awk '/^Subcommands:/{f=1;next} f&&/^ +[a-z]/{print $1}')
# shellcheck disable=SC2086
check zorvatctl "$src/docs/man/zorvatctl.1" $commands
[ $status -eq 0 ] && echo "man pages match --help"
exit $status
