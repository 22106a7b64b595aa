// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
// What the device tests share: a FlowUi that records what a flow shows, a
// small key table, and a converter emulator on fake time.
#pragma once

#include "device/Clock.h"
#include "device/DeviceFlows.h"
#include "device/emulator/Emulator.h"
#include "keytable/KeyTable.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace zorvat::test {

// Records every call as one line: "failure:没有找到设备！", "done:完成",
// "info:...", "range:2", "pos:0", "progress-begin", "progress-end", "running:1".
// The messages are recorded in Chinese; Shown keeps them as they came, to be
// rendered in English too.
class RecordingUi final : public FlowUi {
public:
    void Message(const zorvat::Message& message, MessageKind kind) override
    {
        const char* prefix = kind == MessageKind::Done      ? "done:"
                             : kind == MessageKind::Failure ? "failure:"
                                                            : "info:";
        Events.push_back(prefix + message.Render(Language::Chinese));
        Shown.push_back(message);
    }

    static bool IsAscii(const std::string& text)
    {
        for (unsigned char c : text)
            if (c >= 0x80)
                return false;
        return true;
    }
    void ProgressBegin() override { Events.push_back("progress-begin"); }
    void ProgressRange(std::size_t max) override { Events.push_back("range:" + std::to_string(max)); }
    void ProgressPosition(std::size_t position) override
    {
        Events.push_back("pos:" + std::to_string(position));
    }
    void ProgressEnd() override { Events.push_back("progress-end"); }
    void SendRunning(bool running) override { Events.push_back(running ? "running:1" : "running:0"); }

    // The messages only, without their kind.
    std::vector<std::string> Messages() const
    {
        std::vector<std::string> texts;
        for (const std::string& e : Events)
            for (const char* prefix : {"done:", "failure:", "info:"})
                if (e.rfind(prefix, 0) == 0)
                    texts.push_back(e.substr(std::string(prefix).size()));
        return texts;
    }

    std::vector<std::string> Events;
    std::vector<zorvat::Message> Shown;
};

// Rows: 0 the empty key, 1 "A" (04 00), 2 "B" (05 00), 3 "鼠标左键" (10 01),
// 4 a second row with 10 01 (first match wins: row 3), 5 "C" (06 02).
inline KeyTable SmallKeyTable()
{
    KeyTable table;
    table.Append({"", 0, 0x00, 0x00});
    table.Append({"A", 0x41, 0x04, 0x00});
    table.Append({"B", 0x42, 0x05, 0x00});
    table.Append({"鼠标左键", 0xAA0, 0x10, 0x01});
    table.Append({"鼠标左键 2", 0xAA1, 0x10, 0x01});
    table.Append({"C", 0x43, 0x06, 0x02});
    return table;
}

// An emulated converter on fake time; the test changes what it needs.
struct EmulatedConverter {
    FakeClock Clock;
    Emulator Device;
    EmulatorLink Link{Device, Clock};
    RecordingUi Ui;

    std::vector<std::uint8_t> ReceivedCommands() const
    {
        std::vector<std::uint8_t> commands;
        for (const DeviceReport& r : Device.Received)
            commands.push_back(r[1]);
        return commands;
    }
};

// A fresh, empty folder under the system's temporary folder, removed afterwards.
class TempDir {
public:
    TempDir()
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string("zorvat-device-") + (info ? info->test_suite_name() : "x") + "-" +
                           (info ? info->name() : "y");
        for (char& c : name)
            if (c == '/')
                c = '_';
        Path = std::filesystem::temp_directory_path() / name;
        std::filesystem::remove_all(Path);
        std::filesystem::create_directories(Path);
    }
    ~TempDir() { std::filesystem::remove_all(Path); }
    std::filesystem::path Path;
};

} // namespace zorvat::test
