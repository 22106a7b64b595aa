// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
// The reply side of the converter link on arbitrary input: the first bytes
// choose a key table size, the rest is cut into 49-byte input reports and
// read outcomes that a scripted link hands to ReadReply and DrainInput; two
// reports go through DecodeReplyPair. Every wait ends within its limits and
// every decoded slot names a row of the table or the empty row.
#include "device/DeviceFlows.h"
#include "keytable/KeyTable.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

namespace {

using namespace zorvat;

// Hands out the fuzzer's bytes as reports: a control byte per read says
// whether it is a report, a timeout or an error and how long it took.
class ScriptedLink final : public DeviceLink {
public:
    ScriptedLink(std::span<const std::uint8_t> bytes, FakeClock& clock) : m_bytes(bytes), m_clock(clock) {}

    FindResult FindDevicePath(std::uint16_t, std::uint16_t) override { return {"fuzz", {}, {}}; }
    OpenResult OpenDeviceForWrite(const std::string&) override { return Open(); }
    OpenResult OpenDeviceForRead(const std::string&) override { return Open(); }
    TransferResult SendReport(DeviceHandle&, const DeviceReport&) override { return {}; }
    ReadResult ReadReport(DeviceHandle&, DeviceReport& report, std::uint32_t timeoutMs) override
    {
        if (m_bytes.empty()) {
            m_clock.SleepMs(timeoutMs);
            return ReadStatus::Timeout;
        }
        const std::uint8_t control = m_bytes[0];
        m_bytes = m_bytes.subspan(1);
        const std::uint32_t took = std::min<std::uint32_t>(control >> 2, timeoutMs);
        m_clock.SleepMs(took);
        switch (control & 3) {
        case 0:
            m_clock.SleepMs(timeoutMs - took);
            return ReadStatus::Timeout;
        case 1:
            return {ReadStatus::Error, static_cast<LinkCause>((control >> 2) % 8), "fuzz"};
        default:
            break;
        }
        report.fill(0);
        const std::size_t n = std::min(m_bytes.size(), kReportSize);
        std::copy_n(m_bytes.begin(), n, report.begin());
        m_bytes = m_bytes.subspan(n);
        return ReadStatus::Report;
    }
    std::vector<DeviceInfo> Enumerate(std::uint16_t, std::uint16_t) override { return {}; }

private:
    OpenResult Open()
    {
        OpenResult result;
        result.Handle = std::make_unique<DeviceHandle>();
        return result;
    }
    std::span<const std::uint8_t> m_bytes;
    FakeClock& m_clock;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1 + 2 * kReportSize)
        return 0;
    KeyTable table;
    const std::size_t rows = data[0] % 40;
    for (std::size_t i = 0; i < rows; ++i)
        table.Append({"k" + std::to_string(i), static_cast<std::int32_t>(i), static_cast<std::uint8_t>(i * 7),
                      static_cast<std::uint8_t>(i * 13)});
    DeviceReport a{}, b{};
    std::copy_n(data + 1, kReportSize, a.begin());
    std::copy_n(data + 1 + kReportSize, kReportSize, b.begin());
    if (const auto decoded = DecodeReplyPair(a, b, table)) {
        for (const std::int32_t slot : decoded->Slots)
            if (slot < 0 || (slot > 0 && static_cast<std::size_t>(slot) >= table.Count()))
                std::abort();
    } else if (table.Count() != 0) {
        std::abort(); // only an empty table gives nothing
    }

    FakeClock clock(0xFFFFFFFFu - (data[0] << 4)); // near the wrap of the tick count now and then
    ScriptedLink link(std::span(data + 1 + 2 * kReportSize, size - 1 - 2 * kReportSize), clock);
    OpenResult handle = link.OpenDeviceForRead("fuzz");
    const std::uint32_t start = clock.TickMs();
    const DrainResult drained = DrainInput(link, *handle.Handle, clock);
    if (static_cast<std::uint32_t>(clock.TickMs() - start) > kDrainMaxMs + kDrainReadMs)
        std::abort();
    const std::uint32_t replyStart = clock.TickMs();
    DeviceReport reply{};
    ReadResult last;
    const bool received = ReadReply(link, *handle.Handle, reply, clock, &last);
    if (received != IsReceived(reply))
        std::abort();
    if (static_cast<std::uint32_t>(clock.TickMs() - replyStart) > kReplyTimeoutMs)
        std::abort(); // a single read is bounded by the time left
    return 0;
}
