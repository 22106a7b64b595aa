// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
#include "app/SignalQuit.h"
#include "device/DeviceFlows.h"

#include <QTest>

#include <gtest/gtest.h>

#include <csignal>

// A signal asks a running device command to stop and quits with the shell's
// code for that signal.
TEST(SignalQuitTest, ASignalStopsTheFlowAndQuitsWith128PlusItsNumber)
{
    for (const int signal : {SIGHUP, SIGINT, SIGTERM}) {
        SCOPED_TRACE(signal);
        int code = 0;
        {
            const SignalQuit quit([&code](int exitCode) { code = exitCode; });
            std::raise(signal);
            EXPECT_EQ(zorvat::FlowStop::Requested(), signal);
            EXPECT_TRUE(QTest::qWaitFor([&] { return code != 0; }, 2000));
        }
        EXPECT_EQ(code, 128 + signal);
        zorvat::FlowStop::Clear();
    }
}
