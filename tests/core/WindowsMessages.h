// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
// Test-only: the window message Windows sends for an input (message number
// and its two parameters), read back as key capture's input. Tables of
// expected captures and translations are kept in these numbers, so that each
// row can be checked against what Windows reports for the same key, button
// or wheel step.
#pragma once

#include "keymap/KeyCapture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>

namespace zorvat {

namespace wm {
inline constexpr std::uint32_t KeyDown = 0x0100;
inline constexpr std::uint32_t KeyUp = 0x0101;
inline constexpr std::uint32_t Char = 0x0102;
inline constexpr std::uint32_t SysKeyDown = 0x0104;
inline constexpr std::uint32_t SysKeyUp = 0x0105;
inline constexpr std::uint32_t MouseMove = 0x0200;
inline constexpr std::uint32_t LButtonDown = 0x0201;
inline constexpr std::uint32_t LButtonDblClk = 0x0203;
inline constexpr std::uint32_t RButtonDown = 0x0204;
inline constexpr std::uint32_t MButtonDown = 0x0207;
inline constexpr std::uint32_t MouseWheel = 0x020A;
inline constexpr std::uint32_t XButtonDown = 0x020B;
inline constexpr std::uint32_t MouseHWheel = 0x020E;
} // namespace wm

// The button and modifier bits of a mouse message's first parameter.
namespace mk {
inline constexpr std::uint32_t LButton = 0x0001;
inline constexpr std::uint32_t RButton = 0x0002;
inline constexpr std::uint32_t MButton = 0x0010;
inline constexpr std::uint32_t XButton1 = 0x0020;
inline constexpr std::uint32_t XButton2 = 0x0040;
} // namespace mk

struct WindowsMessage {
    std::uint32_t Message = 0;
    std::uint32_t WParam = 0; // virtual-key code; or button state, X button and wheel distance
    std::uint32_t LParam = 0; // key data: repeat count, scan code, extended, Alt, previous state, release
};

// A key from its virtual-key code and key data (the second parameter of a key
// message).
inline KeyInput KeyFromKeyData(std::uint32_t virtualKey, std::uint32_t keyData)
{
    KeyInput key;
    key.VirtualKey = virtualKey;
    key.ScanCode = static_cast<std::uint8_t>(keyData >> 16);
    key.Extended = (keyData & (1u << 24)) != 0;
    key.AltHeld = (keyData & (1u << 29)) != 0;
    key.Release = (keyData & (1u << 31)) != 0;
    key.Repeat = !key.Release && (keyData & (1u << 30)) != 0;
    return key;
}

// The input `message` stands for; nothing for a message that is no input of
// capture (a single left press, a character, a move). A key message whose
// number does not follow from its key data (a system key is one with Alt or
// F10) fails the test.
inline std::optional<CaptureEvent> ToCaptureEvent(const WindowsMessage& message)
{
    const std::uint32_t m = message.Message;
    if (m == wm::KeyDown || m == wm::KeyUp || m == wm::SysKeyDown || m == wm::SysKeyUp) {
        const std::uint32_t data = message.LParam;
        const KeyInput key = KeyFromKeyData(message.WParam, data);
        const bool system = key.AltHeld || key.VirtualKey == vk::F10;
        const std::uint32_t number =
            key.Release ? (system ? wm::SysKeyUp : wm::KeyUp) : (system ? wm::SysKeyDown : wm::KeyDown);
        EXPECT_EQ(m, number) << std::hex << "message 0x" << m << " with key data 0x" << data;
        EXPECT_EQ(data & 0x1E00FFFFu, 1u) << std::hex << "repeat count 1, no other bits: 0x" << data;
        return key;
    }
    const std::uint32_t state = message.WParam & 0xFFFFu;
    if (m == wm::LButtonDblClk || m == wm::RButtonDown || m == wm::MButtonDown || m == wm::XButtonDown) {
        ButtonInput input;
        std::uint32_t own = mk::LButton;
        if (m == wm::LButtonDblClk) {
            input.Button = MouseButton::LeftDoubleClick;
        } else if (m == wm::RButtonDown) {
            input.Button = MouseButton::Right;
            own = mk::RButton;
        } else if (m == wm::MButtonDown) {
            input.Button = MouseButton::Middle;
            own = mk::MButton;
        } else {
            const bool first = (message.WParam >> 16) == 1;
            input.Button = first ? MouseButton::Extra1 : MouseButton::Extra2;
            own = first ? mk::XButton1 : mk::XButton2;
        }
        EXPECT_NE(state & own, 0u) << "the button's own bit is set";
        input.OthersHeld = (state & ~own) != 0;
        return input;
    }
    if (m == wm::MouseWheel || m == wm::MouseHWheel) {
        const auto distance = static_cast<std::int16_t>(message.WParam >> 16);
        WheelInput wheel;
        if (m == wm::MouseWheel)
            wheel.Direction = distance > 0 ? WheelDirection::Forward : WheelDirection::Back;
        else
            wheel.Direction = distance > 0 ? WheelDirection::Right : WheelDirection::Left;
        wheel.OneNotch = distance == 120 || distance == -120;
        wheel.OthersHeld = state != 0;
        return wheel;
    }
    return std::nullopt;
}

// Any one kind of input as a capture event, for comparisons with the above.
template <class Input> std::optional<CaptureEvent> AsCaptureEvent(const std::optional<Input>& input)
{
    if (!input)
        return std::nullopt;
    return CaptureEvent(*input);
}

// Readable failures.
inline void PrintTo(const KeyInput& key, std::ostream* out)
{
    *out << std::hex << "key{vk 0x" << key.VirtualKey << ", scan 0x" << int(key.ScanCode) << std::dec
         << (key.Extended ? ", extended" : "") << (key.AltHeld ? ", Alt" : "")
         << (key.Repeat ? ", repeat" : "") << (key.Release ? ", release" : "") << "}";
}
inline void PrintTo(const ButtonInput& input, std::ostream* out)
{
    *out << "button{" << static_cast<int>(input.Button) << (input.OthersHeld ? ", others held" : "") << "}";
}
inline void PrintTo(const WheelInput& wheel, std::ostream* out)
{
    *out << "wheel{" << static_cast<int>(wheel.Direction) << (wheel.OneNotch ? ", one notch" : "")
         << (wheel.OthersHeld ? ", others held" : "") << "}";
}

} // namespace zorvat
