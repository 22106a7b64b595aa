// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
// Time since the process started, for the start-up measurement.
#pragma once

namespace zorvat::StartupClock {

void MarkMainEntered();
// From the process's start as the system recorded it (Linux), else from main().
double MillisecondsSinceProcessStart();

} // namespace zorvat::StartupClock
