#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
# Sets up everything (packages, builds) and runs every test through ctest:
# the formatting check, every test (core, device, CLI and headless GUI, with
# the editor's worker thread) and short fuzz runs under AddressSanitizer and
# UBSan (clang), and then every test of the main build (gcc). The programs and
# their libraries build with warnings as errors in each build. Each step's time
# is printed as it ends, and all of them at the end.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh
trap zorvat_step_times EXIT

zorvat_step "Installing what is missing"
zorvat_install_missing "${ZORVAT_BUILD_PACKAGES[@]}" "${ZORVAT_TEST_PACKAGES[@]}" clang-format

zorvat_step "Formatting"
scripts/check-format.sh

export QT_QPA_PLATFORM=offscreen
# The tests are separate processes that share no files, so they run side by side.
jobs=$(nproc 2>/dev/null || echo 2)

zorvat_build asan
zorvat_step "Tests and fuzz runs under ASan+UBSan"
ctest --preset asan -j "$jobs"

zorvat_build default
zorvat_step "All tests"
ctest --preset default -j "$jobs"
