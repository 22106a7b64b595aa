// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
// The 49-byte HID reports exchanged with the converter: building the write
// reports and read requests, testing and decoding replies, and cutting a binary
// file into reports.
#pragma once

#include "keymap/KeyMap.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zorvat {

class KeyTable;

constexpr std::size_t kReportSize = 49;
constexpr std::size_t kPayloadSize = 47;
constexpr std::uint8_t kReportId = 0x01;

using DeviceReport = std::array<std::uint8_t, kReportSize>;
static_assert(sizeof(DeviceReport) == 49, "a report is 49 bytes on the wire");

enum : std::uint8_t {
    CMD_WRITE_MAP1_FIRST = 0x11,
    CMD_WRITE_MAP1_SECOND = 0x12,
    CMD_WRITE_MAP2_FIRST = 0x21,
    CMD_WRITE_MAP2_SECOND = 0x22,
    CMD_READ_MAP1_FIRST = 0x81,
    CMD_READ_MAP1_SECOND = 0x82,
    CMD_READ_MAP2_FIRST = 0x83,
    CMD_READ_MAP2_SECOND = 0x84,
    CMD_BIN_DATA = 0xCC,
    CMD_BIN_END = 0xCD,
    REPLY_MARK = 0x11,
};

// Converter vendor and product ids.
constexpr std::uint16_t kConverterVendorId = 0x054C;
constexpr std::uint16_t kConverterProductId = 0x0268;

struct WriteReports {
    DeviceReport First;  // 0x11/0x21: DeviceBytes2
    DeviceReport Second; // 0x12/0x22: DeviceBytes1 and the 18 mouse bytes
};

// mapNumber 1 or 2. Each mouse byte is the low 8 bits of its value.
WriteReports BuildWriteReports(int mapNumber, const std::array<std::uint8_t, kSlotCount>& deviceBytes1,
                               const std::array<std::uint8_t, kSlotCount>& deviceBytes2,
                               const std::array<std::int32_t, kMouseValueCount>& mouseValues);

DeviceReport BuildReadRequest(std::uint8_t command);

inline bool IsReceived(const DeviceReport& r)
{
    return r[0] != 0;
}
inline bool HasReplyMark(const DeviceReport& r)
{
    return r[1] == REPLY_MARK;
}

struct DecodedKeyMap {
    std::array<std::int32_t, kSlotCount> Slots{};
    MouseSet Mouse1;
    MouseSet Mouse2;
};

// Reply A answers the first request of a pair (second device bytes), reply B the
// second (first device bytes and the mouse bytes). Nothing when the table is empty.
std::optional<DecodedKeyMap> DecodeReplyPair(const DeviceReport& replyA, const DeviceReport& replyB,
                                             const KeyTable& table);

// Data reports for each whole 47-byte piece, one last-data report (the rest,
// padded with 0xFF), one end report: floor(L/47) + 2 reports.
std::vector<DeviceReport> CutBinaryFile(std::span<const std::uint8_t> data);
std::size_t BinaryReportCount(std::size_t length);

// 98 lowercase hex digits. FromHex takes exactly 98 hex digits, either case.
std::string ToHex(const DeviceReport& report);
// A USB device's vendor and product id as lsusb writes them: "054c:0268".
std::string UsbIds(std::uint16_t vendorId, std::uint16_t productId);
std::optional<DeviceReport> FromHex(std::string_view hex);

} // namespace zorvat
