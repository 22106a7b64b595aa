#!/usr/bin/env bash
# Sets up everything (packages, builds) and runs every test through ctest:
# the main build (core, device, CLI and headless GUI tests), the same core,
# device and CLI tests under AddressSanitizer and UBSan, and short fuzz runs.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh

zorvat_install_missing "${ZORVAT_BUILD_PACKAGES[@]}" "${ZORVAT_TEST_PACKAGES[@]}"

export QT_QPA_PLATFORM=offscreen

zorvat_build fuzz
echo "==> Fuzz smoke runs"
ctest --preset fuzz

zorvat_build asan
echo "==> Tests under ASan+UBSan"
ctest --preset asan

zorvat_build default
echo "==> All tests"
ctest --preset default
