#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
# Builds the editor and packs it as a .deb (zorvatkey_<version>_amd64.deb in this folder).
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh
zorvat_install_missing "${ZORVAT_BUILD_PACKAGES[@]}" dpkg-dev file
zorvat_build default
cpack --config build/CPackConfig.cmake -G DEB -B build/package
cp build/package/*.deb .
ls -1 ./*.deb
