#!/usr/bin/env bash
# Sets up everything (packages, builds) and runs every test through ctest:
# the formatting check, short fuzz runs, every test (core, device, CLI and
# headless GUI, with the editor's worker thread) under AddressSanitizer and
# UBSan, and then every test of the main build. The programs and their
# libraries build with warnings as errors in each build.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh

zorvat_install_missing "${ZORVAT_BUILD_PACKAGES[@]}" "${ZORVAT_TEST_PACKAGES[@]}" clang-format

echo "==> Formatting"
scripts/check-format.sh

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
