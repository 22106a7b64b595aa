// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
#include "device/DeviceReport.h"

#include "base/Text.h"
#include "keytable/KeyTable.h"

#include <algorithm>

namespace zorvat {

namespace {

// Bytes 0 and 1 hold the report id and the command, so the payload starts at byte 2; a reply is
// decoded at the same offsets, so writing and reading agree.
constexpr std::size_t kSlotBytesAt = 2;   // bytes 2..23: one device byte per slot
constexpr std::size_t kMouseBytesAt = 24; // bytes 24..41: the 18 mouse settings

// Every byte past the command starts at zero, so a field nothing fills goes out as 0.
DeviceReport NewReport(std::uint8_t command)
{
    DeviceReport report{};
    report[0] = kReportId;
    report[1] = command;
    return report;
}

} // namespace

WriteReports BuildWriteReports(int mapNumber, const std::array<std::uint8_t, kSlotCount>& deviceBytes1,
                               const std::array<std::uint8_t, kSlotCount>& deviceBytes2,
                               const std::array<std::int32_t, kMouseValueCount>& mouseValues)
{
    // Only exactly 2 selects the second memory; any other number gets map 1's commands.
    const bool second = mapNumber == 2;
    WriteReports reports{NewReport(second ? CMD_WRITE_MAP2_FIRST : CMD_WRITE_MAP1_FIRST),
                         NewReport(second ? CMD_WRITE_MAP2_SECOND : CMD_WRITE_MAP1_SECOND)};
    // The pair is crossed: the first report carries DeviceBytes2 and the second DeviceBytes1, and
    // DecodeReplyPair undoes this by taking the second bytes from reply A and the first from reply
    // B.
    std::copy(deviceBytes2.begin(), deviceBytes2.end(), reports.First.begin() + kSlotBytesAt);
    std::copy(deviceBytes1.begin(), deviceBytes1.end(), reports.Second.begin() + kSlotBytesAt);
    for (std::size_t k = 0; k < mouseValues.size(); ++k) {
        // The low 8 bits: the value modulo 256, two's complement for a negative one.
        reports.Second[kMouseBytesAt + k] =
            static_cast<std::uint8_t>(static_cast<std::uint32_t>(mouseValues[k]) & 0xFFu);
    }
    return reports;
}

DeviceReport BuildReadRequest(std::uint8_t command)
{
    return NewReport(command);
}

std::optional<DecodedKeyMap> DecodeReplyPair(const DeviceReport& replyA, const DeviceReport& replyB,
                                             const KeyTable& table)
{
    // With no rows, no slot could be named, so the whole decode is refused rather than filled with
    // zeros.
    if (table.Count() == 0)
        return std::nullopt;
    DecodedKeyMap map;
    for (std::size_t i = 0; i < kSlotCount; ++i) {
        const std::uint8_t b1 = replyB[kSlotBytesAt + i];
        const std::uint8_t b2 = replyA[kSlotBytesAt + i];
        const std::optional<std::size_t> row = table.FindFirstByDeviceBytes(b1, b2);
        // A byte pair that no row of the table matches is stored as 0.
        map.Slots[i] = row ? static_cast<std::int32_t>(*row) : 0;
    }
    for (int k = 0; k < kMouseValueCount; ++k) {
        // Casting through int8_t sign-extends the byte: 0xFF reads back as -1 and 0x7F as 127, so
        // a value of 200 sent as 0xC8 comes back as -56.
        const auto value = static_cast<std::int32_t>(
            static_cast<std::int8_t>(replyB[kMouseBytesAt + static_cast<std::size_t>(k)]));
        // The first kMouseFieldCount values go to Mouse1 and the rest to Mouse2, following the
        // exchange order.
        if (k < kMouseFieldCount)
            map.Mouse1[k] = value;
        else
            map.Mouse2[k - kMouseFieldCount] = value;
    }
    return map;
}

std::size_t BinaryReportCount(std::size_t length)
{
    // For example, 100 bytes give 100 / 47 = 2 data reports, then a last-data report with 6 bytes
    // and 41 bytes of 0xFF, then the end report: 4 in all. 94 bytes also give 4, with a last-data
    // report that is all 0xFF.
    return length / kPayloadSize + 2;
}

std::vector<DeviceReport> CutBinaryFile(std::span<const std::uint8_t> data)
{
    std::vector<DeviceReport> reports;
    reports.reserve(BinaryReportCount(data.size()));
    const std::size_t whole = data.size() / kPayloadSize;
    for (std::size_t k = 0; k < whole; ++k) {
        DeviceReport report = NewReport(CMD_BIN_DATA);
        const auto piece = data.subspan(k * kPayloadSize, kPayloadSize);
        // Bytes 2..48 are exactly 47, so each piece fills the report to its end.
        std::copy(piece.begin(), piece.end(), report.begin() + 2);
        reports.push_back(report);
    }
    // The last data report always follows, with the rest (maybe nothing) padded with 0xFF.
    DeviceReport last = NewReport(CMD_BIN_DATA);
    std::fill(last.begin() + 2, last.end(), std::uint8_t{0xFF});
    const auto rest = data.subspan(whole * kPayloadSize);
    std::copy(rest.begin(), rest.end(), last.begin() + 2);
    reports.push_back(last);

    DeviceReport end = NewReport(CMD_BIN_END);
    std::fill(end.begin() + 2, end.end(), std::uint8_t{0xFF});
    reports.push_back(end);
    return reports;
}

std::string ToHex(const DeviceReport& report)
{
    return HexBytes(report.data(), report.size());
}

std::string UsbIds(std::uint16_t vendorId, std::uint16_t productId)
{
    return Hex(vendorId, 4, HexCase::Lower) + ':' + Hex(productId, 4, HexCase::Lower);
}

std::optional<DeviceReport> FromHex(std::string_view hex)
{
    if (hex.size() != kReportSize * 2)
        return std::nullopt;
    DeviceReport report{};
    for (std::size_t i = 0; i < kReportSize; ++i) {
        const int hi = HexDigitValue(hex[2 * i]);
        const int lo = HexDigitValue(hex[2 * i + 1]);
        if (hi < 0 || lo < 0)
            return std::nullopt;
        // Byte i comes from digits 2i and 2i+1, high nibble first.
        report[i] = static_cast<std::uint8_t>((hi << 4) | lo);
    }
    return report;
}

} // namespace zorvat
