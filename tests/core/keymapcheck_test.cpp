// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
#include "keymap/KeyMapCheck.h"
#include "keytable/KeyTable.h"

#include <gtest/gtest.h>

namespace zorvat {
namespace {

// Four rows with names only, the first of them empty. Every key code and device byte is 0.
KeyTable FourRows()
{
    KeyTable table;
    for (const char* name : {"", "A", "B", "C"})
        table.Append({name, 0, 0, 0});
    return table;
}

TEST(KeyMapCheck, SettingsOutsideTheirRangesAreNamedByTheirKmKeys)
{
    KeyMap map;
    // CheckSettings returns an empty list when every setting is in range.
    EXPECT_TRUE(CheckSettings(map).empty()); // the defaults are in range
    map.Mouse1[DeadZone1] = 0;
    map.Mouse2[SensitivityY] = 31;
    map.Mouse2[RotationSpeed] = 127; // the bound itself is allowed
    // Problems come back in position order. A group 2 field's position is offset by
    // kMouseFieldCount.
    const auto problems = CheckSettings(map);
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_EQ(problems[0].KeyName, "DeadZone11");
    EXPECT_EQ(problems[0].Position, 0);
    EXPECT_EQ(problems[0].Min, 1);
    EXPECT_EQ(problems[0].Max, 100);
    EXPECT_EQ(problems[1].KeyName, "SensitivityY2");
    EXPECT_EQ(problems[1].Position, kMouseFieldCount + SensitivityY);
    EXPECT_EQ(problems[1].Value, 31);
    EXPECT_EQ(SettingProblemMessage(problems[1]).Render(Language::English),
              "SensitivityY2 is 31, outside 1..30");
    EXPECT_EQ(SettingProblemMessage(problems[1]).Render(Language::Chinese),
              "SensitivityY2 为 31，超出范围 1..30");
}

TEST(KeyMapCheck, SharedKeysLeaveOutTheEmptyRowAndUnknownIndices)
{
    const KeyTable table = FourRows();
    KeyMap map;
    map.Slots[0] = 1;  // A
    map.Slots[5] = 2;  // B
    map.Slots[7] = 1;  // A again
    map.Slots[9] = 1;  // and again
    map.Slots[10] = 9; // beyond the table, twice
    map.Slots[11] = 9;
    // Row 0 is left out although many slots hold 0, and index 9 is left out although two slots
    // share it. Only row 1 (slots 0, 7, 9) counts.
    const auto shared = FindSharedKeys(map, table);
    ASSERT_EQ(shared.size(), 1u);
    EXPECT_EQ(shared[0].Row, 1u);
    EXPECT_EQ(shared[0].Slots, (std::vector<int>{0, 7, 9}));
    // Lists the other slots holding the same row, without the slot asked about.
    EXPECT_EQ(SlotsSharingKeyWith(map, table, 7), (std::vector<int>{0, 9}));
    EXPECT_TRUE(SlotsSharingKeyWith(map, table, 5).empty());
    // Slot 1 was never set, so it holds row 0, which is never reported as shared.
    EXPECT_TRUE(SlotsSharingKeyWith(map, table, 1).empty()); // the empty row, shared by many
    EXPECT_EQ(SlotsOutsideTable(map, table), (std::vector<int>{10, 11}));
}

} // namespace
} // namespace zorvat
