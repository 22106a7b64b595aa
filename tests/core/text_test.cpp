// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
// The text layer: the integer reader's rules, and the encodings.
#include "base/Text.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

using namespace zorvat;

namespace {

constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
constexpr auto kMin = std::numeric_limits<std::int32_t>::min();

} // namespace

// One table for every way a number is read: .km integers as
// GetPrivateProfileInt reads them (RtlUnicodeStringToInteger with base 0), key
// table fields as strtol reads base 16, slot lists as atoi reads them.
TEST(LeadingInteger, ReadsAsEachReaderOfTheFormats)
{
    struct Case {
        const char* Reader;
        IntegerSyntax Syntax;
        std::string Text;
        std::int32_t Value;
        std::size_t End; // 0 when nothing is read
    };
    const std::vector<Case> cases{
        // .km integers
        {"profile", kProfileInteger, "12", 12, 2},
        {"profile", kProfileInteger, " \t12", 12, 4},
        {"profile", kProfileInteger, "\x01\x1F 7", 7, 4}, // control characters count as blanks
        {"profile", kProfileInteger, "-3", -3, 2},
        {"profile", kProfileInteger, "+4", 4, 2},
        {"profile", kProfileInteger, "017", 17, 3}, // leading zeros stay decimal
        {"profile", kProfileInteger, "0x1F", 31, 4},
        {"profile", kProfileInteger, "0x1f", 31, 4},
        {"profile", kProfileInteger, "-0x10", -16, 5},
        {"profile", kProfileInteger, "0o17", 15, 4},
        {"profile", kProfileInteger, "0o18", 1, 3},
        {"profile", kProfileInteger, "0b101", 5, 5},
        {"profile", kProfileInteger, "0b2", 0, 0},
        {"profile", kProfileInteger, "0X10", 0, 1}, // upper-case prefixes are no prefix
        {"profile", kProfileInteger, "0O17", 0, 1},
        {"profile", kProfileInteger, "0B1", 0, 1},
        {"profile", kProfileInteger, "0x", 0, 0},
        {"profile", kProfileInteger, "0xg", 0, 0},
        {"profile", kProfileInteger, "12abc", 12, 2},
        {"profile", kProfileInteger, "3.9", 3, 1},
        {"profile", kProfileInteger, "abc", 0, 0},
        {"profile", kProfileInteger, "", 0, 0},
        {"profile", kProfileInteger, "- 5", 0, 0},
        {"profile", kProfileInteger, "2147483647", kMax, 10},
        {"profile", kProfileInteger, "99999999999", kMax, 11},
        {"profile", kProfileInteger, "0xFFFFFFFF", kMax, 10},
        {"profile", kProfileInteger, "-2147483648", kMin, 11},
        {"profile", kProfileInteger, "-99999999999", kMin, 12},
        // key table fields
        {"strtol 16", kStrtolHex, "1F", 31, 2},
        {"strtol 16", kStrtolHex, "0X1f", 31, 4},
        {"strtol 16", kStrtolHex, "\n -0x10", -16, 7},
        {"strtol 16", kStrtolHex, "0xg", 0, 1}, // "0" read, the "x" is no prefix
        {"strtol 16", kStrtolHex, "80000000", kMax, 8},
        {"strtol 16", kStrtolHex, "-80000000", kMin, 9},
        {"strtol 16", kStrtolHex, "zz", 0, 0},
        // slot list parts
        {"atoi", kAtoi, " 42,", 42, 3},
        {"atoi", kAtoi, "0x10", 0, 1},
        {"atoi", kAtoi, "017", 17, 3},
        {"atoi", kAtoi,
         "\x01"
         "5",
         0, 0}, // only white space is skipped
        {"atoi", kAtoi, "-2", -2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Reader) + " \"" + c.Text + "\"");
        const LeadingInteger read = ReadLeadingInteger(c.Text, 0, c.Syntax);
        EXPECT_EQ(read.Value, c.Value);
        EXPECT_EQ(read.End, c.End);
        EXPECT_EQ(read.HasDigits, c.End != 0);
    }
}

TEST(Text, DecodeUtf8At)
{
    struct Case {
        const char* Text;
        std::size_t Pos;
        char32_t Code;
        std::size_t Length; // 0: no character starts there
    };
    const Case cases[] = {
        {"A", 0, U'A', 1},
        {"x\xE9\x94\xAE", 1, U'键', 3},
        {"\xF0\x9F\x98\x80", 0, 0x1F600, 4},
        {"\xE9\x94\xAE", 1, 0, 0},     // inside a character
        {"\xE9\x94", 0, 0, 0},         // cut short
        {"\xC0\x80", 0, 0, 0},         // overlong
        {"\xED\xA0\x80", 0, 0, 0},     // a surrogate
        {"\xF4\x90\x80\x80", 0, 0, 0}, // beyond U+10FFFF
        {"\xFF", 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Text) + " at " + std::to_string(c.Pos));
        const Utf8Char decoded = DecodeUtf8At(c.Text, c.Pos);
        EXPECT_EQ(decoded.Code, c.Code);
        EXPECT_EQ(decoded.Length, c.Length);
    }
}

TEST(Text, Utf8RepairAndUtf16)
{
    EXPECT_TRUE(IsValidUtf8("键 A \xF0\x9F\x98\x80"));
    for (const char* broken : {"\xC0\x80", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xE4\xB8"})
        EXPECT_FALSE(IsValidUtf8(broken)) << broken;
    EXPECT_EQ(SanitizeUtf8("a\xE4\xB8"
                           "b"),
              "a\xEF\xBF\xBD\xEF\xBF\xBD"
              "b");
    const std::string text = "A键\xF0\x9F\x98\x80";
    EXPECT_EQ(Utf16LEToUtf8(Utf8ToUtf16LE(text)), text);
    EXPECT_EQ(Utf16Length(text), 4u);
    EXPECT_EQ(Utf16Prefix(text, 3), "A键"); // the emoji's surrogate pair does not fit
}

TEST(Text, GbkDecodesAndTellsBytesThatAreNoCharacter)
{
    GbkDecoder gbk;
    bool clean = false;
    EXPECT_EQ(gbk.Decode("\xD6\xD0\xCE\xC4 x", &clean), "中文 x");
    EXPECT_TRUE(clean);
    EXPECT_EQ(gbk.Decode("x\xFF", &clean), "x\xEF\xBF\xBD");
    EXPECT_FALSE(clean);
    EXPECT_EQ(gbk.Decode("\xD6", &clean), "\xEF\xBF\xBD"); // cut short
    EXPECT_FALSE(clean);
}
