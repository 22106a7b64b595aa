#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
# Builds the .deb, checks its file list, unpacks it into a throw-away root and
# starts zorvatctl from there: the installed layout must find its key table.
set -euo pipefail
build=$1
expected=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

(cd "$work" && cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/out" >"$work/cpack.log" 2>&1) \
  || { cat "$work/cpack.log"; exit 1; }
deb=$(ls "$work"/out/*.deb)
echo "package: $(basename "$deb")"

# Exactly the files the program uses, nothing else.
dpkg-deb -c "$deb" | awk '{print $6}' | grep -v '/$' | sed 's|^\./|/|' | sort >"$work/files.txt"
if ! diff -u <(sort "$expected") "$work/files.txt"; then
  echo "the package's file list differs from $expected"; exit 1
fi

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for need in libqt6widgets6 libqt6svg6 qt6-wayland qt6-translations-l10n libusb-1.0-0 libexpat1 fonts-noto-cjk; do
  case "$depends" in *"$need"*) ;; *) echo "Depends lacks $need"; exit 1 ;; esac
done

root=$work/root
dpkg -x "$deb" "$root"
mkdir "$work/elsewhere"
cd "$work/elsewhere"
out=$("$root/usr/bin/zorvatctl" --json keytable)
case "$out" in
  *'"complete":true'*|*'"complete": true'*) ;;
  *) echo "the unpacked zorvatctl did not find its key table: ${out:0:300}"; exit 1 ;;
esac
"$root/usr/bin/zorvatctl" --version | grep -q '3\.0\.0'
echo "the unpacked package finds its key table"
