// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
#include "app/StartupClock.h"

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>

#if defined(__linux__)
#include <time.h>
#include <unistd.h>
#endif

namespace zorvat::StartupClock {

namespace {
// Gives milliseconds since the process started: on Linux the boot-time clock minus the start
// recorded in /proc/self/stat, else time since g_mainEntered, set at static initialization and
// reset by MarkMainEntered.
std::chrono::steady_clock::time_point g_mainEntered = std::chrono::steady_clock::now();

#if defined(__linux__)
// Process start in seconds since boot, from /proc/self/stat (field 22); -1 if unknown.
double ProcessStartSinceBoot()
{
    std::ifstream stat("/proc/self/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // Fields are read after the last ')' because the command name in field 2 may hold spaces or
    // parentheses; skipping ") " leaves field 3 first.
    const auto close = text.rfind(')');
    if (close == std::string::npos)
        return -1;
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    for (int i = 3; i <= 22 && fields >> field; ++i) {
        if (i == 22)
            return std::stod(field) / static_cast<double>(sysconf(_SC_CLK_TCK));
    }
    return -1;
}
#endif
} // namespace

void MarkMainEntered()
{
    g_mainEntered = std::chrono::steady_clock::now();
}

double MillisecondsSinceProcessStart()
{
#if defined(__linux__)
    const double start = ProcessStartSinceBoot();
    timespec now{};
    // Falls back to the steady clock when parsing or the boot-time clock fails.
    if (start >= 0 && clock_gettime(CLOCK_BOOTTIME, &now) == 0)
        return (static_cast<double>(now.tv_sec) + now.tv_nsec / 1e9 - start) * 1000.0;
#endif
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - g_mainEntered)
        .count();
}

} // namespace zorvat::StartupClock
