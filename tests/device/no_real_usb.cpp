// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
// No device test may reach a real converter: before any test runs, making a
// UsbLink is made to stop the program with a message (see UsbLink.h).
#include <cstdlib>

namespace {
const bool kRealUsbForbidden = [] { return ::setenv("ZORVAT_FORBID_USB", "1", 1) == 0; }();
}
