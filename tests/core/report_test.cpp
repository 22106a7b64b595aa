// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
#include "device/DeviceReport.h"
#include "keytable/KeyTable.h"

#include <gtest/gtest.h>

#include <cctype>
#include <numeric>

using namespace zorvat;

namespace {

using Bytes = std::vector<std::pair<std::size_t, std::uint8_t>>; // (byte index, value)

// A report that is all zero except at the given places.
DeviceReport Report(const Bytes& set)
{
    DeviceReport r{};
    for (auto [i, v] : set)
        r[i] = v;
    return r;
}

std::array<std::int32_t, kMouseValueCount> NewKeyMapMouse()
{
    return KeyMap().MouseValues();
}

} // namespace

TEST(DeviceReport, WriteReports)
{
    struct Case {
        const char* name;
        int map;
        std::array<std::uint8_t, kSlotCount> b1;
        std::array<std::uint8_t, kSlotCount> b2;
        std::array<std::int32_t, kMouseValueCount> mouse;
        Bytes first; // expected non-zero bytes
        Bytes second;
    };
    std::array<std::uint8_t, kSlotCount> noBytes{};
    std::array<std::uint8_t, kSlotCount> slot0A{}; // the "A" key in slot 0: bytes 0x04 and 0x00
    slot0A[0] = 0x04;
    std::array<std::uint8_t, kSlotCount> slot21Mouse1{}, slot21Mouse2{};
    slot21Mouse1[21] = 0x01; // a mouse row in the sniper-mode slot
    slot21Mouse2[21] = 0x80;
    std::array<std::int32_t, kMouseValueCount> zeros{};
    std::array<std::int32_t, kMouseValueCount> oddValues{};
    oddValues[0] = 127;  // byte 24: 0x7F
    oddValues[1] = 200;  // byte 25: 0xC8, 200 mod 256
    oddValues[2] = 300;  // byte 26: 0x2C, 300 - 256 = 44
    oddValues[3] = -1;   // byte 27: 0xFF, two's complement
    oddValues[4] = -128; // byte 28: 0x80
    oddValues[17] = 256; // byte 41: 0x00, the low 8 bits of 0x100

    // The new key map's mouse bytes 24..41 are its 18 values in exchange order:
    // 29 14 25 14 29 2 4 10 127 | 29 14 25 14 29 4 8 10 127.
    Bytes defaultsSecond{{0, 0x01}, {1, 0x22}, {2, 0x04}};
    const auto defaults = NewKeyMapMouse();
    for (std::size_t k = 0; k < defaults.size(); ++k)
        defaultsSecond.emplace_back(24 + k, static_cast<std::uint8_t>(defaults[k]));

    const std::vector<Case> cases{
        {"map 2, slot 0 holds A, new key map settings",
         2,
         slot0A,
         noBytes,
         defaults,
         {{0, 0x01}, {1, 0x21}},
         defaultsSecond},
        {"map 1, a mouse row in slot 21: byte 2+21 = 23",
         1,
         slot21Mouse1,
         slot21Mouse2,
         zeros,
         {{0, 0x01}, {1, 0x11}, {23, 0x80}},
         {{0, 0x01}, {1, 0x12}, {23, 0x01}}},
        {"map 1, values beyond a byte keep their low 8 bits",
         1,
         noBytes,
         noBytes,
         oddValues,
         {{0, 0x01}, {1, 0x11}},
         {{0, 0x01}, {1, 0x12}, {24, 0x7F}, {25, 0xC8}, {26, 0x2C}, {27, 0xFF}, {28, 0x80}, {41, 0x00}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const WriteReports reports = BuildWriteReports(c.map, c.b1, c.b2, c.mouse);
        EXPECT_EQ(ToHex(reports.First), ToHex(Report(c.first)));
        EXPECT_EQ(ToHex(reports.Second), ToHex(Report(c.second)));
    }
}

TEST(DeviceReport, ReadRequests)
{
    for (std::uint8_t command :
         {CMD_READ_MAP1_FIRST, CMD_READ_MAP1_SECOND, CMD_READ_MAP2_FIRST, CMD_READ_MAP2_SECOND})
        EXPECT_EQ(BuildReadRequest(command), Report({{0, 0x01}, {1, command}}));

    EXPECT_FALSE(IsReceived(DeviceReport{}));
    EXPECT_TRUE(IsReceived(Report({{0, 0x05}})));
    EXPECT_TRUE(HasReplyMark(Report({{1, 0x11}})));
    EXPECT_FALSE(HasReplyMark(Report({{0, 0x01}, {1, 0x12}})));
}

TEST(DeviceReport, DecodeReplyPair)
{
    KeyTable table;
    table.Append({"", 0, 0x00, 0x00});     // 0: the empty key
    table.Append({"A", 0x41, 0x04, 0x00}); // 1
    for (int i = 2; i < 7; ++i)
        table.Append({"filler", 0x100 + i, 0x20, static_cast<std::uint8_t>(i)});
    table.Append({"X", 0x58, 0x10, 0x00}); // 7
    table.Append({"filler", 0x108, 0x21, 0x00});
    table.Append({"X again", 0xAA0, 0x10, 0x00}); // 9: same bytes as row 7
    table.Append({"wheel", 0xAB5, 0x02, 0x81});   // 10

    // Slot i sits at byte 2+i: b1 from reply B, b2 from reply A.
    const DeviceReport replyA = Report({{0, 0x01}, {1, 0x11}, {2 + 3, 0x81}, {2 + 9, 0x33}});
    Bytes bSet{{0, 0x01},     {1, 0x11}, {2 + 0, 0x04}, // slot 0: 0x04/0x00 -> row 1
               {2 + 3, 0x02},                           // slot 3: 0x02/0x81 -> row 10
               {2 + 5, 0x10},                           // slot 5: 0x10/0x00 -> rows 7 and 9: the first, 7
               {2 + 9, 0x99}};                          // slot 9: 0x99/0x33 -> no row: 0
    const std::array<std::uint8_t, kMouseValueCount> mouseBytes{29,   14,   25,   14,   29, 2, 4, 10, 127,
                                                                0xC8, 0xFF, 0x80, 0x7F, 0,  1, 2, 3,  4};
    for (std::size_t k = 0; k < mouseBytes.size(); ++k)
        bSet.emplace_back(24 + k, mouseBytes[k]);
    const DeviceReport replyB = Report(bSet);

    const auto decoded = DecodeReplyPair(replyA, replyB, table);
    ASSERT_TRUE(decoded.has_value());
    std::array<std::int32_t, kSlotCount> slots{};
    slots[0] = 1;
    slots[3] = 10;
    slots[5] = 7;
    EXPECT_EQ(decoded->Slots, slots);
    EXPECT_EQ(decoded->Mouse1.Values, (std::array<std::int32_t, 9>{29, 14, 25, 14, 29, 2, 4, 10, 127}));
    // Signed bytes: 0xC8 is -56, 0xFF is -1, 0x80 is -128.
    EXPECT_EQ(decoded->Mouse2.Values, (std::array<std::int32_t, 9>{-56, -1, -128, 127, 0, 1, 2, 3, 4}));

    EXPECT_FALSE(DecodeReplyPair(replyA, replyB, KeyTable{}).has_value());
}

TEST(DeviceReport, WriteThenDecodeGivesTheKeyMapBack)
{
    KeyTable table;
    table.Append({"", 0, 0, 0});
    for (int i = 1; i < 40; ++i)
        table.Append({"k", i, static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i % 3)});
    KeyMap map;
    for (int i = 0; i < kSlotCount; ++i) {
        const auto s = static_cast<std::size_t>(i);
        map.Slots[s] = (i * 7) % 40;
        map.DeviceBytes1[s] = table.Entry(static_cast<std::size_t>(map.Slots[s])).DeviceByte1;
        map.DeviceBytes2[s] = table.Entry(static_cast<std::size_t>(map.Slots[s])).DeviceByte2;
    }
    const WriteReports w = BuildWriteReports(1, map.DeviceBytes1, map.DeviceBytes2, map.MouseValues());
    const auto decoded = DecodeReplyPair(w.First, w.Second, table);
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded->Slots, map.Slots);
    EXPECT_EQ(decoded->Mouse1, map.Mouse1);
    EXPECT_EQ(decoded->Mouse2, map.Mouse2);
}

TEST(DeviceReport, CutBinaryFile)
{
    // A file of L bytes gives floor(L/47) data reports, one last-data report and
    // the end report. File byte k is k mod 256 here, so report bytes show where
    // each piece came from.
    for (std::size_t length : {0u, 1u, 46u, 47u, 50u, 94u, 100u, 4700u}) {
        SCOPED_TRACE(length);
        std::vector<std::uint8_t> file(length);
        std::iota(file.begin(), file.end(), std::uint8_t{0});
        const std::vector<DeviceReport> reports = CutBinaryFile(file);
        ASSERT_EQ(reports.size(), length / 47 + 2);
        ASSERT_EQ(BinaryReportCount(length), reports.size());

        const std::size_t whole = length / 47;
        for (std::size_t r = 0; r < reports.size(); ++r) {
            const DeviceReport& report = reports[r];
            EXPECT_EQ(report[0], 0x01);
            EXPECT_EQ(report[1], r + 1 == reports.size() ? 0xCD : 0xCC) << "report " << r;
            for (std::size_t b = 2; b < kReportSize; ++b) {
                const std::size_t fileIndex = r * 47 + (b - 2);
                std::uint8_t expected = 0xFF; // padding of the last data report, and the end report
                if (r <= whole && fileIndex < length)
                    expected = file[fileIndex];
                ASSERT_EQ(report[b], expected) << "report " << r << " byte " << b;
            }
        }
    }
}

TEST(DeviceReport, CutBinaryFileSpelledOut)
{
    // 50 bytes: one data report (file bytes 0..46), then a last-data report
    // with file bytes 47..49 (here 0xA0, 0xA1, 0xA2) in report bytes 2..4 and
    // 0xFF in bytes 5..48, then the end report.
    std::vector<std::uint8_t> file(50, 0x11);
    file[47] = 0xA0;
    file[48] = 0xA1;
    file[49] = 0xA2;
    const auto reports = CutBinaryFile(file);
    ASSERT_EQ(reports.size(), 3u);
    EXPECT_EQ(ToHex(reports[0]), "01cc" + std::string(94, '1'));
    EXPECT_EQ(ToHex(reports[1]), "01cca0a1a2" + std::string(88, 'f'));
    EXPECT_EQ(ToHex(reports[2]), "01cd" + std::string(94, 'f'));
    // An empty file: a last-data report of 47 bytes 0xFF, and the end report.
    const auto empty = CutBinaryFile({});
    ASSERT_EQ(empty.size(), 2u);
    EXPECT_EQ(ToHex(empty[0]), "01cc" + std::string(94, 'f'));
    EXPECT_EQ(ToHex(empty[1]), "01cd" + std::string(94, 'f'));
}

TEST(DeviceReport, HexText)
{
    DeviceReport report{};
    for (std::size_t i = 0; i < report.size(); ++i)
        report[i] = static_cast<std::uint8_t>(i * 37);
    const std::string hex = ToHex(report);
    ASSERT_EQ(hex.size(), 98u);
    EXPECT_EQ(hex.substr(0, 8), "00254a6f");
    EXPECT_EQ(hex.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(FromHex(hex), report);

    std::string upper = hex;
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(FromHex(upper), report);
    EXPECT_EQ(FromHex(hex.substr(1)), std::nullopt);
    EXPECT_EQ(FromHex(hex + "0"), std::nullopt);
    EXPECT_EQ(FromHex(""), std::nullopt);
    EXPECT_EQ(FromHex("zz" + hex.substr(2)), std::nullopt);
}
