// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
#include "device/emulator/Emulator.h"

#include "device/DeviceFlows.h"
#include "keymap/KeyMap.h"

#include <algorithm>
#include <span>

namespace zorvat {

namespace {

bool Contains(const std::vector<std::uint8_t>& list, std::uint8_t value)
{
    return std::find(list.begin(), list.end(), value) != list.end();
}

// Memory slot of a write command, or -1.
int MemoryIndexOfWrite(std::uint8_t command)
{
    switch (command) {
    case CMD_WRITE_MAP1_FIRST:
        return 0;
    case CMD_WRITE_MAP1_SECOND:
        return 1;
    case CMD_WRITE_MAP2_FIRST:
        return 2;
    case CMD_WRITE_MAP2_SECOND:
        return 3;
    default:
        return -1;
    }
}

bool IsReadRequest(std::uint8_t command)
{
    return command >= CMD_READ_MAP1_FIRST && command <= CMD_READ_MAP2_SECOND;
}

} // namespace

Emulator::Emulator()
{
    // Both memories as a new key map writes them: device bytes 0, default mouse settings.
    const KeyMap fresh;
    for (int map = 1; map <= 2; ++map) {
        const WriteReports reports =
            BuildWriteReports(map, fresh.DeviceBytes1, fresh.DeviceBytes2, fresh.MouseValues());
        Memory[static_cast<std::size_t>(2 * (map - 1))] = reports.First;
        Memory[static_cast<std::size_t>(2 * (map - 1) + 1)] = reports.Second;
    }
}

bool Emulator::Unplugged() const
{
    return Faults.UnplugAfter && Received.size() + BinaryReportsNotKept >= *Faults.UnplugAfter;
}

const char* Emulator::MissingBecause() const
{
    return Faults.Absent ? "faults.absent" : "faults.unplugAfter";
}

void Emulator::NoteBinaryReport(const DeviceReport& report)
{
    const std::uint8_t command = report[1];
    if (command == CMD_BIN_DATA) {
        if (m_lastCommand != CMD_BIN_DATA || !LastFirmware)
            LastFirmware = FirmwareSummary{}; // a new transfer
        LastFirmware->Fnv1a64 =
            Fnv1a64(std::span<const std::uint8_t>(report).subspan(2, kPayloadSize), LastFirmware->Fnv1a64);
        LastFirmware->Bytes += kPayloadSize;
    } else if (command == CMD_BIN_END && LastFirmware) {
        LastFirmware->Complete = true;
    }
    m_lastCommand = command;
}

bool Emulator::Present() const
{
    return !Faults.Absent && !Unplugged();
}

DeviceReport Emulator::ReplyTo(std::uint8_t request) const
{
    // 0x81 asks for what 0x11 wrote, 0x82 for 0x12, 0x83 for 0x21, 0x84 for 0x22.
    const std::size_t index = static_cast<std::size_t>(request - CMD_READ_MAP1_FIRST);
    const DeviceReport& stored = Memory[index];
    DeviceReport reply{};
    reply[0] = Contains(Faults.ZeroIdOn, request) ? 0x00 : kReportId;
    reply[1] = REPLY_MARK;
    std::copy(stored.begin() + 2, stored.begin() + 2 + kSlotCount, reply.begin() + 2);
    if (index % 2 == 1) // second part: the 18 mouse bytes follow the device bytes
        std::copy(stored.begin() + 24, stored.begin() + 24 + kMouseValueCount, reply.begin() + 24);
    return reply;
}

TransferResult Emulator::Take(const DeviceReport& report)
{
    if (!Present())
        return TransferResult::Failed(Faults.Absent ? LinkCause::NotFound : LinkCause::Unplugged);
    if (Faults.SendFails != LinkCause::None)
        return TransferResult::Failed(Faults.SendFails, "emulated fault");
    Received.push_back(report);
    NoteBinaryReport(report);
    const std::uint8_t command = report[1];
    if (const int index = MemoryIndexOfWrite(command); index >= 0) {
        if (!Faults.IgnoreWrites)
            Memory[static_cast<std::size_t>(index)] = report;
    } else if (IsReadRequest(command) && !Contains(Faults.SilentOn, command)) {
        for (int i = 0; i < Faults.NoiseBeforeReply; ++i) {
            DeviceReport noise{};
            noise[0] = kReportId;
            noise[2] = static_cast<std::uint8_t>(i);
            m_pending.push_back(noise);
        }
        for (int i = 0; i <= Faults.RepeatReplies; ++i)
            m_pending.push_back(ReplyTo(command));
    }
    // Binary file reports (0xCC, 0xCD) are only kept in Received and summed up
    // in LastFirmware.
    return {};
}

ReadResult Emulator::NextInput(DeviceReport& report, std::uint32_t timeoutMs, Clock& clock)
{
    if (!Present())
        return {ReadStatus::Error, Faults.Absent ? LinkCause::NotFound : LinkCause::Unplugged};
    if (!m_pending.empty()) {
        // Queued while the host was not reading: there at once.
        report = m_pending.front();
        m_pending.pop_front();
        return ReadStatus::Report;
    }
    // Every report of the stream takes some time, so that a wait for a reply always ends.
    const std::uint32_t interval = std::max<std::uint32_t>(ReportIntervalMs, 1);
    if (Faults.Quiet || interval > timeoutMs) {
        // In slices, so that a stop request (a signal to zorvatctl) is seen soon.
        for (std::uint32_t left = timeoutMs; left > 0 && FlowStop::Requested() == 0;) {
            const std::uint32_t slice = std::min<std::uint32_t>(left, 50);
            clock.SleepMs(slice);
            left -= slice;
        }
        return ReadStatus::Timeout;
    }
    clock.SleepMs(interval);
    // A controller-state report: report id 1, byte 1 0 (never the reply mark),
    // sticks centred, a running counter so that successive reports differ.
    report = DeviceReport{};
    report[0] = kReportId;
    report[6] = report[7] = report[8] = report[9] = 0x80;
    report[40] = static_cast<std::uint8_t>(m_noiseCounter++);
    return ReadStatus::Report;
}

} // namespace zorvat
