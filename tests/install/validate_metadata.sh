#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
# The desktop entry and the AppStream metainfo pass their validators.
set -euo pipefail
src=$1
desktop-file-validate "$src/res/linux/com.zorvat.zorvatkey.desktop"
appstreamcli validate --no-net "$src/res/linux/com.zorvat.zorvatkey.metainfo.xml"
# The desktop entry opens the .km type that the shared-mime-info package defines.
grep -q '^MimeType=application/x-zorvat-keymap;$' "$src/res/linux/com.zorvat.zorvatkey.desktop"
grep -q '<mime-type type="application/x-zorvat-keymap">' "$src/res/linux/com.zorvat.zorvatkey.xml"
grep -q '<glob pattern="\*.km"/>' "$src/res/linux/com.zorvat.zorvatkey.xml"
# The udev rule names the converter and grants access to the desktop user.
grep -q 'ATTR{idVendor}=="054c", ATTR{idProduct}=="0268"' "$src/res/udev/70-zorvat-converter.rules"
grep -q 'TAG+="uaccess"' "$src/res/udev/70-zorvat-converter.rules"
echo "metadata valid"
