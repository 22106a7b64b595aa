// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
// Key capture: turns one keyboard or mouse input into a key table code and
// puts it into the slot that is being edited.
//
// This is the platform-free decision. The Qt front end (keymap/ui/KeyTranslate
// and KeyCaptureController) describes each Qt event as one of the small input
// types below first: a key by its Windows virtual-key code and set-1 scan code
// (the numbers the key table and stored key maps are made of), a mouse button,
// or a wheel step.
#pragma once

#include <cstdint>
#include <optional>
#include <variant>

namespace zorvat {

// Windows virtual-key codes used by the decision itself.
namespace vk {
inline constexpr std::uint32_t Left = 0x25;
inline constexpr std::uint32_t Right = 0x27;
inline constexpr std::uint32_t F1 = 0x70;
inline constexpr std::uint32_t F8 = 0x77;
inline constexpr std::uint32_t F10 = 0x79;
} // namespace vk

// The special key codes: inputs a virtual-key code does not tell apart, and
// the mouse. Stored key maps depend on these numbers through the key table.
namespace code {
inline constexpr std::int32_t KeypadFirst = 2720; // keypad 0..9: 2720..2729
inline constexpr std::int32_t KeypadDecimal = 2730;
inline constexpr std::int32_t KeypadEnter = 2731;
inline constexpr std::int32_t LeftShift = 2732;
inline constexpr std::int32_t RightShift = 2733;
inline constexpr std::int32_t LeftCtrl = 2734;
inline constexpr std::int32_t RightCtrl = 2735;
inline constexpr std::int32_t LeftAlt = 2736;
inline constexpr std::int32_t RightAlt = 2737;
inline constexpr std::int32_t F10 = 2738;
inline constexpr std::int32_t LeftButton = 2739;
inline constexpr std::int32_t RightButton = 2740;
inline constexpr std::int32_t MiddleButton = 2741;
inline constexpr std::int32_t WheelForward = 2742;
inline constexpr std::int32_t WheelBack = 2743;
inline constexpr std::int32_t WheelLeft = 2744;
inline constexpr std::int32_t WheelRight = 2745;
inline constexpr std::int32_t ExtraButton2 = 2746;
inline constexpr std::int32_t ExtraButton1 = 2747;
} // namespace code

// A key press or release, told by its physical key.
struct KeyInput {
    std::uint32_t VirtualKey = 0; // Windows virtual-key code (US layout); 0xFF for a key without one
    std::uint8_t ScanCode = 0;    // set-1 scan code; 0 when unknown
    bool Extended = false;        // the key is one of the extended block (right Ctrl, keypad Enter, ...)
    // Alt is held and Ctrl is not (Ctrl+Alt is AltGr, which types as usual).
    // The Alt key's own press counts as held.
    bool AltHeld = false;
    bool Repeat = false;  // a held key's automatic repeat (presses only)
    bool Release = false; // the key goes up
    bool operator==(const KeyInput&) const = default;
};

enum class MouseButton { LeftDoubleClick, Right, Middle, Extra1, Extra2 };

// A mouse button goes down (a second click of the left button: a double click).
struct ButtonInput {
    MouseButton Button = MouseButton::Right;
    // Another mouse button, Shift or Ctrl is held as well (Alt does not count).
    bool OthersHeld = false;
    bool operator==(const ButtonInput&) const = default;
};

enum class WheelDirection { Forward, Back, Left, Right };

// The wheel turns (forward: away from the user) or tilts.
struct WheelInput {
    WheelDirection Direction = WheelDirection::Forward;
    bool OneNotch = true;    // the step is exactly one notch (not several at once, not a touchpad's part)
    bool OthersHeld = false; // a mouse button, Shift or Ctrl is held (Alt does not count)
    bool operator==(const WheelInput&) const = default;
};

using CaptureEvent = std::variant<KeyInput, ButtonInput, WheelInput>;

// What capture reads and changes around one input.
class CaptureContext {
public:
    virtual ~CaptureContext() = default;
    // The slot (0..21) whose box has the input focus now; nothing when the
    // focus is elsewhere.
    virtual std::optional<int> FocusedSlot() const = 0;
    // Whether the left Ctrl key is down at this moment.
    virtual bool LeftCtrlDown() const = 0;
    // Puts the key table row of `keyCode` into `slot` (nothing happens when
    // the table has no such row).
    virtual void AssignKeyCode(std::int32_t keyCode, int slot) = 0;
    // Shows "F1~F8 预留给高级校准".
    virtual void ShowReservedKeyMessage() = 0;
};

// The special code a key stands for: a first press of a keypad key, a left or
// right Shift, Ctrl or Alt, or F10; 0 for any other key, and for a repeat or
// a release.
std::int32_t SpecialKeyCode(const KeyInput& key);

// Whether the key is F1..F8 pressed without Alt: kept for the converter's own
// calibration, never captured.
bool IsReservedKeyPress(const KeyInput& key);

// Decides one input: assigns what it stands for to the focused slot and
// returns true when the input is taken (it must then go no further).
bool CaptureInput(const CaptureEvent& event, CaptureContext& context);

} // namespace zorvat
