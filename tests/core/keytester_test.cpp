// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
// Trying a key map: the inputs a held key, button or wheel step drives, with
// the codes key capture itself gives.
#include "WindowsMessages.h"
#include "keymap/KeyMap.h"
#include "keymap/KeyTester.h"
#include "keytable/KeyTable.h"

#include <gtest/gtest.h>

namespace zorvat {
namespace {

class KeyTesterTest : public ::testing::Test {
protected:
    KeyTesterTest()
    {
        const struct {
            const char* Name;
            std::int32_t Code;
        } rows[] = {{"NULL", 0},        {"A", 0x41},      {"Left", 0x25},   {"右键", code::RightButton},
                    {"小键盘 5", 2725}, {"滚轮左", 2744}, {"滚轮前", 2742}, {"F1", 0x70}};
        for (const auto& row : rows)
            m_table.Append({row.Name, row.Code, 0, 0});
    }
    std::vector<int> Lit(std::uint32_t now) const
    {
        return SlotsDrivenBy(m_map, m_table, m_tester.CodesAt(now));
    }

    KeyTable m_table;
    KeyMap m_map;
    KeyTester m_tester;
};

KeyInput KeyDown(std::uint32_t vk, std::uint32_t keyData = 0x00000001)
{
    return KeyFromKeyData(vk, keyData);
}

const ButtonInput kRightButton{MouseButton::Right, false};

TEST_F(KeyTesterTest, HeldInputsLightEveryInputTheirKeyIsOnUntilReleased)
{
    m_map.Slots[10] = 1; // L1: A
    m_map.Slots[14] = 1; // 叉: A
    m_map.Slots[2] = 2;  // R3: Left
    m_map.Slots[7] = 5;  // D-pad left: the tilted wheel
    m_map.Slots[9] = 3;  // R2: right button
    m_map.Slots[4] = 4;  // D-pad up: keypad 5
    m_map.Slots[3] = 7;  // F1 never lights: capture takes no function key

    struct Case {
        const char* What;
        CaptureEvent Input;
        bool LeftCtrl;
        std::vector<int> Slots;
    };
    const Case cases[] = {
        {"A", KeyDown(0x41), false, {10, 14}},
        {"the right button", kRightButton, false, {9}},
        {"keypad 5 by its key data", KeyDown(0x0C, 0x004C0001), false, {4}},
        {"left Ctrl + Left: the arrow and the tilted wheel", KeyDown(0x25, 0x014B0001), true, {2, 7}},
        {"F1", KeyDown(0x70), false, {}},
        {"a key with no input", KeyDown(0x42), false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        m_tester.Press(1, c.Input, c.LeftCtrl);
        m_tester.Press(1, KeyDown(0x42), false); // a repeat of the same key changes nothing
        EXPECT_EQ(Lit(0), c.Slots);
        m_tester.Release(1);
        EXPECT_TRUE(Lit(0).empty());
    }
    // Two keys down: both light; releasing one keeps the other's.
    m_tester.Press(1, KeyDown(0x41), false);
    m_tester.Press(2, kRightButton, false);
    EXPECT_EQ(Lit(0), (std::vector<int>{9, 10, 14}));
    m_tester.Release(1);
    EXPECT_EQ(Lit(0), std::vector<int>{9});
    m_tester.Clear();
    EXPECT_TRUE(Lit(0).empty());
}

TEST_F(KeyTesterTest, AWheelStepLightsItsInputsForAMoment)
{
    m_map.Slots[11] = 6; // R1: wheel forward
    m_tester.WheelStep({WheelDirection::Forward, true, false}, 1000);
    EXPECT_EQ(Lit(1000), std::vector<int>{11});
    EXPECT_EQ(m_tester.MsToNextChange(1000), kWheelLitMs);
    EXPECT_EQ(Lit(1000 + kWheelLitMs - 1), std::vector<int>{11});
    EXPECT_TRUE(Lit(1000 + kWheelLitMs).empty());
    EXPECT_EQ(m_tester.MsToNextChange(1000 + kWheelLitMs), 0u);
}

} // namespace
} // namespace zorvat
