// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
#include "keymap/KeyCapture.h"

#include <array>

namespace zorvat {

namespace {

struct SpecialKey {
    std::uint8_t ScanCode;
    bool Extended;
    bool AltHeld;
    std::int32_t Code;
};

// The keypad rows match with Num Lock on or off, since the scan code is the
// same and the key is not extended; the separate block's Home, arrows and so
// on are the extended keys with the same scan codes.
constexpr std::array<SpecialKey, 19> kSpecialKeys{{
    {0x52, false, false, 2720}, // keypad 0
    {0x4F, false, false, 2721}, // keypad 1
    {0x50, false, false, 2722}, // keypad 2
    {0x51, false, false, 2723}, // keypad 3
    {0x4B, false, false, 2724}, // keypad 4
    {0x4C, false, false, 2725}, // keypad 5
    {0x4D, false, false, 2726}, // keypad 6
    {0x47, false, false, 2727}, // keypad 7
    {0x48, false, false, 2728}, // keypad 8
    {0x49, false, false, 2729}, // keypad 9
    {0x53, false, false, 2730}, // keypad decimal point
    {0x1C, true, false, 2731},  // keypad Enter
    {0x2A, false, false, 2732}, // left Shift
    {0x36, false, false, 2733}, // right Shift
    {0x1D, false, false, 2734}, // left Ctrl
    {0x1D, true, false, 2735},  // right Ctrl
    {0x38, false, true, 2736},  // left Alt (its press holds Alt)
    {0x38, true, true, 2737},   // right Alt
    {0x44, false, false, 2738}, // F10
}};

std::int32_t ButtonCode(const ButtonInput& input)
{
    switch (input.Button) {
    case MouseButton::LeftDoubleClick:
        return code::LeftButton;
    case MouseButton::Right:
        return code::RightButton;
    case MouseButton::Middle:
        return code::MiddleButton;
    case MouseButton::Extra1:
        return input.OthersHeld ? 0 : code::ExtraButton1;
    case MouseButton::Extra2:
        return input.OthersHeld ? 0 : code::ExtraButton2;
    }
    return 0;
}

std::int32_t WheelCode(const WheelInput& input)
{
    if (!input.OneNotch || input.OthersHeld)
        return 0;
    switch (input.Direction) {
    case WheelDirection::Forward:
        return code::WheelForward;
    case WheelDirection::Back:
        return code::WheelBack;
    case WheelDirection::Left:
        return code::WheelLeft;
    case WheelDirection::Right:
        return code::WheelRight;
    }
    return 0;
}

bool CaptureKey(const KeyInput& key, CaptureContext& context)
{
    // A key with Alt held, and F10, is a system key: the window's menus and
    // commands would take it.
    const bool system = key.AltHeld || key.VirtualKey == vk::F10;
    if (key.Release) {
        // Only F8's release is captured (its press is reserved).
        if (system || key.VirtualKey != vk::F8)
            return false;
        const std::optional<int> slot = context.FocusedSlot();
        if (!slot)
            return false;
        context.AssignKeyCode(static_cast<std::int32_t>(vk::F8), *slot);
        return true;
    }
    if (system) {
        const std::optional<int> slot = context.FocusedSlot();
        if (!slot)
            return false;
        if (const std::int32_t special = SpecialKeyCode(key); special != 0)
            context.AssignKeyCode(special, *slot);
        return true; // also with nothing assigned: Alt+F4 and the like go no further
    }
    if (IsReservedKeyPress(key)) {
        // Before the focus test: the message shows wherever the focus is.
        context.ShowReservedKeyMessage();
        return false;
    }
    const std::optional<int> slot = context.FocusedSlot();
    if (!slot)
        return false;
    const std::int32_t special = SpecialKeyCode(key);
    context.AssignKeyCode(special != 0 ? special : static_cast<std::int32_t>(key.VirtualKey), *slot);
    if (key.VirtualKey == vk::Left || key.VirtualKey == vk::Right) {
        // Left Ctrl + Left/Right stands for the tilted wheel too; that row,
        // when the table has one, overwrites the arrow's.
        if (context.LeftCtrlDown())
            context.AssignKeyCode(key.VirtualKey == vk::Left ? code::WheelLeft : code::WheelRight, *slot);
    }
    return true;
}

// A mouse button or wheel step: `keyCode` 0 is an input capture does not take.
bool CaptureMouse(std::int32_t keyCode, CaptureContext& context)
{
    const std::optional<int> slot = context.FocusedSlot();
    if (!slot || keyCode == 0)
        return false;
    context.AssignKeyCode(keyCode, *slot);
    return true;
}

} // namespace

std::int32_t SpecialKeyCode(const KeyInput& key)
{
    if (key.Repeat || key.Release)
        return 0;
    for (const SpecialKey& row : kSpecialKeys)
        if (row.ScanCode == key.ScanCode && row.Extended == key.Extended && row.AltHeld == key.AltHeld)
            return row.Code;
    return 0;
}

bool IsReservedKeyPress(const KeyInput& key)
{
    return !key.Release && !key.AltHeld && key.VirtualKey >= vk::F1 && key.VirtualKey <= vk::F8;
}

bool CaptureInput(const CaptureEvent& event, CaptureContext& context)
{
    if (const auto* key = std::get_if<KeyInput>(&event))
        return CaptureKey(*key, context);
    if (const auto* button = std::get_if<ButtonInput>(&event))
        return CaptureMouse(ButtonCode(*button), context);
    return CaptureMouse(WheelCode(std::get<WheelInput>(event)), context);
}

} // namespace zorvat
