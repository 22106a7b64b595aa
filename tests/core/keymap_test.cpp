// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
#include "keymap/KeyMap.h"
#include "keymap/KeyMapFile.h"
#include "keymap/ProfileFile.h"
#include "keytable/KeyTable.h"

#include <gtest/gtest.h>

#include <limits>
#include <sstream>

using namespace zorvat;

namespace {

// Row 0 is the empty key; rows 1 and 3 share key code 0x41 (the later one wins
// key capture).
KeyTable SmallTable()
{
    KeyTable table;
    table.Append({"", 0, 0x00, 0x00});
    table.Append({"A", 0x41, 0x04, 0x00});
    table.Append({"B", 0x42, 0x05, 0x00});
    // Differs from row 1 only in its second device byte, so the bytes show which of the two a
    // lookup picked.
    table.Append({"A (again)", 0x41, 0x04, 0x07});
    table.Append({"鼠标左键", 0xAB0, 0x01, 0x80});
    return table;
}

// The text each mouse box shows for a fresh KeyMap, in MouseValues order. Tests start from a set
// that is valid everywhere and change only the boxes they test.
std::array<std::string, kMouseValueCount> DefaultTexts()
{
    const KeyMap fresh;
    std::array<std::string, kMouseValueCount> texts;
    const auto values = fresh.MouseValues();
    for (std::size_t k = 0; k < texts.size(); ++k)
        texts[k] = std::to_string(values[k]);
    return texts;
}

} // namespace

TEST(KeyMapModel, NewKeyMapHoldsTheDefaults)
{
    const KeyMap map;
    // The two groups differ only at positions 5 and 6, SensitivityX and SensitivityY.
    EXPECT_EQ(map.Mouse1.Values, (std::array<std::int32_t, 9>{29, 14, 25, 14, 29, 2, 4, 10, 127}));
    EXPECT_EQ(map.Mouse2.Values, (std::array<std::int32_t, 9>{29, 14, 25, 14, 29, 4, 8, 10, 127}));
    for (int i = 0; i < kSlotCount; ++i) {
        EXPECT_EQ(map.Slots[static_cast<std::size_t>(i)], 0);
        EXPECT_EQ(map.DeviceBytes1[static_cast<std::size_t>(i)], 0);
        EXPECT_EQ(map.DeviceBytes2[static_cast<std::size_t>(i)], 0);
    }

    KeyMap copy = map;
    // Values 1..18 in exchange order. Group 1 takes the first nine, so Mouse1[RotationSpeed]
    // (field 8) becomes 9 and Mouse2[DeadZone1] (position 9) becomes 10.
    std::array<std::int32_t, kMouseValueCount> values{};
    for (std::size_t k = 0; k < values.size(); ++k)
        values[k] = static_cast<std::int32_t>(k) + 1;
    copy.SetMouseValues(values);
    EXPECT_EQ(copy.MouseValues(), values);
    EXPECT_EQ(copy.Mouse1[RotationSpeed], 9);
    EXPECT_EQ(copy.Mouse2[DeadZone1], 10);
}

// The form's box ids, and the .km key names as the file contract: a key map
// written to bytes names its 18 mouse settings in the file's order, each under
// the key of its field and group ("DeadZone21" is dead zone 2 of group 1).
TEST(KeyMapModel, SlotAndFieldTables)
{
    // Slot boxes are numbered consecutively from kFirstSlotBoxId, one per slot index.
    const auto& slots = Slots();
    for (int i = 0; i < kSlotCount; ++i)
        EXPECT_EQ(slots[static_cast<std::size_t>(i)].BoxId, kFirstSlotBoxId + i);
    // Exchange order: boxes 1022..1029, 1038, then 1030..1037, 1039.
    const std::array<int, kMouseValueCount> boxes{1022, 1023, 1024, 1025, 1026, 1027, 1028, 1029, 1038,
                                                  1030, 1031, 1032, 1033, 1034, 1035, 1036, 1037, 1039};
    // Position 8 (group 1's RotationSpeed) maps to box 1038, not 1030, so box ids do not follow
    // position order.
    for (int k = 0; k < kMouseValueCount; ++k)
        EXPECT_EQ(MouseBoxId(k), boxes[static_cast<std::size_t>(k)]) << k;

    KeyMap map;
    for (int field = 0; field < kMouseFieldCount; ++field) {
        // Each field gets a distinct value, 101+field in group 1 and 201+field in group 2. The two
        // overrides below make a swap of field and group digits in a key name show up.
        map.Mouse1[field] = 101 + field;
        map.Mouse2[field] = 201 + field;
    }
    map.Mouse1[DeadZone2] = 1021; // dead zone 2 of group 1
    map.Mouse2[DeadZone1] = 1012; // dead zone 1 of group 2
    ProfileFile profile;
    PutKeyMap(profile, map.Slots, map.Mouse1, map.Mouse2);
    std::istringstream written(profile.ToBytes());
    std::vector<std::pair<std::string, std::string>> mouseKeys;
    bool inMouseSet = false;
    for (std::string line; std::getline(written, line);) {
        // Every written line must end in CR before the LF that getline removed. The check also
        // keeps front() from running on an empty line.
        ASSERT_TRUE(!line.empty() && line.back() == '\r') << line;
        line.pop_back();
        // A section header switches collection on only for [Mouse Set]; lines under any other
        // section are skipped.
        if (line.front() == '[') {
            inMouseSet = line == "[Mouse Set]";
        } else if (inMouseSet) {
            const std::size_t eq = line.find('=');
            mouseKeys.emplace_back(line.substr(0, eq), line.substr(eq + 1));
        }
    }
    const std::vector<std::pair<std::string, std::string>> expected{
        {"DeadZone11", "101"},    {"DeadZone21", "1021"},   {"DeadZone31", "103"},
        {"DeadZone41", "104"},    {"DeadZone51", "105"},    {"SensitivityX1", "106"},
        {"SensitivityY1", "107"}, {"Straightness1", "108"}, {"RotationSpeed1", "109"},
        {"DeadZone12", "1012"},   {"DeadZone22", "202"},    {"DeadZone32", "203"},
        {"DeadZone42", "204"},    {"DeadZone52", "205"},    {"SensitivityX2", "206"},
        {"SensitivityY2", "207"}, {"Straightness2", "208"}, {"RotationSpeed2", "209"},
    };
    // A vector of pairs, so the key order is checked as well as each value.
    EXPECT_EQ(mouseKeys, expected);
}

TEST(KeyMapModel, RefreshSlotsFollowsTheTable)
{
    const KeyTable table = SmallTable();
    KeyMap map;
    // RefreshSlots rules: a negative index becomes 0, the empty key; an index inside the table
    // copies that row's device bytes; an index past the end is kept, its bytes are zeroed, and the
    // slot is reported.
    map.Slots[3] = -5; // negative: becomes the empty key
    map.Slots[5] = 2;  // "B"
    map.Slots[7] = 4;  // the mouse row
    map.Slots[9] = 99; // beyond the table: kept, bytes 0
    map.Slots[10] = std::numeric_limits<std::int32_t>::max();
    map.DeviceBytes1[9] = 0x33; // stale bytes are cleared

    // The result lists the slots outside the table in ascending order. INT32_MAX in slot 10 is
    // reported like 99, without overflow.
    const std::vector<int> unknown = RefreshSlots(map, table);

    EXPECT_EQ(unknown, (std::vector<int>{9, 10}));
    EXPECT_EQ(map.Slots[3], 0);
    EXPECT_EQ(map.DeviceBytes1[3], 0x00);
    EXPECT_EQ(SlotName(map, table, 3), "");
    EXPECT_EQ(map.DeviceBytes1[5], 0x05);
    EXPECT_EQ(SlotName(map, table, 5), "B");
    EXPECT_EQ(map.DeviceBytes1[7], 0x01);
    EXPECT_EQ(map.DeviceBytes2[7], 0x80);
    EXPECT_EQ(SlotName(map, table, 7), "鼠标左键");
    EXPECT_EQ(map.Slots[9], 99);
    EXPECT_EQ(map.DeviceBytes1[9], 0x00);
    EXPECT_EQ(map.DeviceBytes2[9], 0x00);
    EXPECT_EQ(SlotName(map, table, 9), "");

    // An empty table: every slot is unknown, nothing crashes.
    KeyMap other;
    // A table with no rows has no row 0 either, so every default slot (0) is outside it.
    EXPECT_EQ(RefreshSlots(other, KeyTable{}).size(), static_cast<std::size_t>(kSlotCount));
}

TEST(KeyMapModel, AssignKeyCodeTakesTheLastRowWithTheCode)
{
    const KeyTable table = SmallTable();
    KeyMap map;
    // Code 0x41 is in rows 1 and 3. The result is 3, the last one, and the slot takes that row's
    // bytes 0x04 and 0x07.
    EXPECT_EQ(AssignKeyCode(map, table, 0x41, 14), std::optional<std::size_t>(3));
    EXPECT_EQ(map.Slots[14], 3);
    EXPECT_EQ(map.DeviceBytes1[14], 0x04);
    EXPECT_EQ(map.DeviceBytes2[14], 0x07);

    const KeyMap before = map;
    // An unknown code returns nullopt and changes neither slots nor bytes.
    EXPECT_EQ(AssignKeyCode(map, table, 0x99, 14), std::nullopt);
    EXPECT_EQ(map.Slots, before.Slots);
    EXPECT_EQ(map.DeviceBytes2, before.DeviceBytes2);
    // A slot index equal to kSlotCount is past the last slot, so nullopt is returned even though
    // the code has a row.
    EXPECT_EQ(AssignKeyCode(map, table, 0x41, kSlotCount), std::nullopt);
}

TEST(KeyMapModel, ParseSettingText)
{
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    // Accepted: decimal digits with an optional sign and surrounding spaces or tabs, within int32.
    // Anything else, including overflow, yields nullopt.
    const std::vector<std::pair<std::string, std::optional<std::int32_t>>> cases{
        {"12", 12},
        {" \t12 \t", 12}, // blanks around the number
        {"-5", -5},
        {"+5", 5},
        {"0", 0},
        {"007", 7},
        {"2147483647", kMax},
        {"-2147483648", kMin},
        {"2147483648", std::nullopt}, // beyond int32
        {"-2147483649", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"", std::nullopt},
        {"  ", std::nullopt},
        {"12a", std::nullopt},
        {"a12", std::nullopt},
        {"1 2", std::nullopt},
        {"- 5", std::nullopt},
        {"-", std::nullopt},
        {"0x10", std::nullopt},
        {"12\n", std::nullopt}, // only spaces and tabs count as blanks
        {"１２", std::nullopt}, // full-width digits
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(ParseSettingText(text), expected) << '"' << text << '"';
}

TEST(KeyMapModel, ExchangeOfValidBoxesStoresAll)
{
    KeyMap map;
    // Clearing both groups first shows that the exchange writes every field, group 2 included,
    // from the default texts.
    map.Mouse1 = MouseSet{};
    map.Mouse2 = MouseSet{};
    auto texts = DefaultTexts();
    texts[5] = "25";   // box 1027: 1..30 although the hint line says 1-20
    texts[8] = "127";  // box 1038
    texts[0] = " 12 "; // blanks around
    EXPECT_EQ(ExchangeToModel(texts, map), std::nullopt);
    // Only positions 0, 5 and 8 differ from the defaults: 12, 25 and 127.
    EXPECT_EQ(map.Mouse1.Values, (std::array<std::int32_t, 9>{12, 14, 25, 14, 29, 25, 4, 10, 127}));
    EXPECT_EQ(map.Mouse2, KeyMap().Mouse2);
}

TEST(KeyMapModel, ExchangeStopsAtTheFirstBadBox)
{
    struct Case {
        int position;
        std::string text;
        ExchangeFailure::Kind kind;
        int boxId;
        std::string message;
        std::optional<std::int32_t> stored; // the failing field afterwards
    };
    using K = ExchangeFailure::Kind;
    // The last column is the failing field afterwards. An out-of-range value is stored before the
    // exchange stops (for example, 128 at position 8 stays 128), while text that is not an int32
    // leaves -100. 99999999999 overflows int32, so it is NotInteger, not OutOfRange.
    const std::vector<Case> cases{
        {0, "0", K::OutOfRange, 1022, "输入一个位于 1 和 100 之间的整数。", 0},
        {8, "128", K::OutOfRange, 1038, "输入一个位于 1 和 127 之间的整数。", 128},
        {6, "31", K::OutOfRange, 1028, "输入一个位于 1 和 30 之间的整数。", 31},
        {16, "-1", K::OutOfRange, 1037, "输入一个位于 1 和 20 之间的整数。", -1},
        {9, "", K::NotInteger, 1030, "输入一个整数。", std::nullopt},
        {3, "12a", K::NotInteger, 1025, "输入一个整数。", std::nullopt},
        {17, "99999999999", K::NotInteger, 1039, "输入一个整数。", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        // Every box asks for 5 (in every range); the model starts at -100 so
        // that what moved can be seen.
        std::array<std::string, kMouseValueCount> texts;
        texts.fill("5");
        texts[static_cast<std::size_t>(c.position)] = c.text;
        KeyMap map;
        std::array<std::int32_t, kMouseValueCount> before;
        before.fill(-100);
        map.SetMouseValues(before);

        const auto failure = ExchangeToModel(texts, map);
        ASSERT_TRUE(failure.has_value());
        EXPECT_EQ(failure->What, c.kind);
        EXPECT_EQ(failure->Position, c.position);
        EXPECT_EQ(failure->BoxId, c.boxId);
        EXPECT_EQ(failure->Text.Render(zorvat::Language::Chinese), c.message);

        const auto after = map.MouseValues();
        // Positions run in order and the exchange stops at the first failure, so earlier boxes
        // hold 5 and later ones keep -100.
        for (int k = 0; k < kMouseValueCount; ++k) {
            const auto v = after[static_cast<std::size_t>(k)];
            if (k < c.position)
                EXPECT_EQ(v, 5) << "box before the failure, position " << k;
            else if (k == c.position)
                EXPECT_EQ(v, c.stored.value_or(-100));
            else
                EXPECT_EQ(v, -100) << "box after the failure, position " << k;
        }
    }
}

TEST(KeyMapModel, RangeMessageFillsTheBounds)
{
    // Both bounds are filled in as given, negative ones included, in either language.
    EXPECT_EQ(RangeMessage(1, 100).Render(zorvat::Language::Chinese), "输入一个位于 1 和 100 之间的整数。");
    EXPECT_EQ(RangeMessage(-3, 7).Render(zorvat::Language::English),
              "Please enter an integer between -3 and 7.");
}
