#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
# Sets up everything (packages, build) and starts the Zorvat Key Map Editor.
# Without a display (a server, CI) it starts the editor on a virtual display,
# saves a screenshot of the main window to screenshot.png and exits.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh

zorvat_install_missing "${ZORVAT_BUILD_PACKAGES[@]}"
zorvat_build default

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec ./build/zorvatkey "$@"
fi

echo "==> No display: starting the editor on a virtual display to take a screenshot"
xvfb-run -a -s "-screen 0 1600x1000x24" ./build/zorvatkey --screenshot screenshot.png "$@"
echo "Screenshot of the editor: $(pwd)/screenshot.png"
