// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
#include "keymap/ui/KeyTranslate.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

#include <array>

namespace zorvat {

namespace {

// One physical key of a 104-key keyboard (plus the ISO key left of Z).
struct PhysicalKey {
    // Evdev is also this key's slot in EvdevIndex, so every code in the table must stay below 128.
    // Codes the table leaves out (84, 85, 89 to 95, 101, 112 to 118, 120 to 124) keep a null slot
    // and read as unknown keys.
    std::uint16_t Evdev;       // Linux input event code; the X11/Wayland scan code is this + 8
    // Two keys can share a set-1 code and differ only in Extended. Return and keypad Enter are
    // both 0x1C, and left and right Ctrl are both 0x1D. Num Lock (0x45, extended) and Pause (0x45,
    // not extended) are told apart the same way.
    std::uint8_t Scan;         // set-1 scan code
    bool Extended;             // the key data's extended bit
    std::uint8_t Vk;           // US-layout virtual-key code (keypad: with Num Lock on)
    // TranslateKey uses this only when the reported Qt key is not a digit, period or comma. Keypad
    // 7 reported as Key_Home then gives 0x24, the same code the separate Home key at evdev 102
    // has.
    std::uint8_t VkNumLockOff; // keypad keys with Num Lock off; 0 for other keys
    int QtKey;                 // what Qt reports for it on a US layout
    // KeyByQtKey matches this as well as QtKey. It rejects a qtKey of 0 first, so the zeros here
    // never match.
    int QtKeyOther;            // with Shift, with Num Lock off (keypad), or the side-specific name
    // KeyByQtKey's first pass considers only entries whose flag equals the event's KeypadModifier.
    bool Keypad;               // Qt marks it with KeypadModifier
};

// Both Ctrl entries (evdev 29 and 97) use kVkControl, so ctrlKey in TranslateKey is true for
// either side.
constexpr std::uint8_t kVkShift = 0x10, kVkControl = 0x11, kVkMenu = 0x12, kVkF10 = vk::F10;

// clang-format off
constexpr PhysicalKey kKeys[] = {
    {1,   0x01, false, 0x1B, 0, Qt::Key_Escape, 0, false},
    {2,   0x02, false, 0x31, 0, Qt::Key_1, Qt::Key_Exclam, false},
    {3,   0x03, false, 0x32, 0, Qt::Key_2, Qt::Key_At, false},
    {4,   0x04, false, 0x33, 0, Qt::Key_3, Qt::Key_NumberSign, false},
    {5,   0x05, false, 0x34, 0, Qt::Key_4, Qt::Key_Dollar, false},
    {6,   0x06, false, 0x35, 0, Qt::Key_5, Qt::Key_Percent, false},
    {7,   0x07, false, 0x36, 0, Qt::Key_6, Qt::Key_AsciiCircum, false},
    {8,   0x08, false, 0x37, 0, Qt::Key_7, Qt::Key_Ampersand, false},
    {9,   0x09, false, 0x38, 0, Qt::Key_8, Qt::Key_Asterisk, false},
    {10,  0x0A, false, 0x39, 0, Qt::Key_9, Qt::Key_ParenLeft, false},
    {11,  0x0B, false, 0x30, 0, Qt::Key_0, Qt::Key_ParenRight, false},
    {12,  0x0C, false, 0xBD, 0, Qt::Key_Minus, Qt::Key_Underscore, false},
    {13,  0x0D, false, 0xBB, 0, Qt::Key_Equal, Qt::Key_Plus, false},
    {14,  0x0E, false, 0x08, 0, Qt::Key_Backspace, 0, false},
    {15,  0x0F, false, 0x09, 0, Qt::Key_Tab, Qt::Key_Backtab, false},
    {16,  0x10, false, 'Q', 0, Qt::Key_Q, 0, false},
    {17,  0x11, false, 'W', 0, Qt::Key_W, 0, false},
    {18,  0x12, false, 'E', 0, Qt::Key_E, 0, false},
    {19,  0x13, false, 'R', 0, Qt::Key_R, 0, false},
    {20,  0x14, false, 'T', 0, Qt::Key_T, 0, false},
    {21,  0x15, false, 'Y', 0, Qt::Key_Y, 0, false},
    {22,  0x16, false, 'U', 0, Qt::Key_U, 0, false},
    {23,  0x17, false, 'I', 0, Qt::Key_I, 0, false},
    {24,  0x18, false, 'O', 0, Qt::Key_O, 0, false},
    {25,  0x19, false, 'P', 0, Qt::Key_P, 0, false},
    {26,  0x1A, false, 0xDB, 0, Qt::Key_BracketLeft, Qt::Key_BraceLeft, false},
    {27,  0x1B, false, 0xDD, 0, Qt::Key_BracketRight, Qt::Key_BraceRight, false},
    {28,  0x1C, false, 0x0D, 0, Qt::Key_Return, 0, false},
    {29,  0x1D, false, kVkControl, 0, Qt::Key_Control, 0, false},
    {30,  0x1E, false, 'A', 0, Qt::Key_A, 0, false},
    {31,  0x1F, false, 'S', 0, Qt::Key_S, 0, false},
    {32,  0x20, false, 'D', 0, Qt::Key_D, 0, false},
    {33,  0x21, false, 'F', 0, Qt::Key_F, 0, false},
    {34,  0x22, false, 'G', 0, Qt::Key_G, 0, false},
    {35,  0x23, false, 'H', 0, Qt::Key_H, 0, false},
    {36,  0x24, false, 'J', 0, Qt::Key_J, 0, false},
    {37,  0x25, false, 'K', 0, Qt::Key_K, 0, false},
    {38,  0x26, false, 'L', 0, Qt::Key_L, 0, false},
    {39,  0x27, false, 0xBA, 0, Qt::Key_Semicolon, Qt::Key_Colon, false},
    {40,  0x28, false, 0xDE, 0, Qt::Key_Apostrophe, Qt::Key_QuoteDbl, false},
    {41,  0x29, false, 0xC0, 0, Qt::Key_QuoteLeft, Qt::Key_AsciiTilde, false},
    {42,  0x2A, false, kVkShift, 0, Qt::Key_Shift, 0, false},
    {43,  0x2B, false, 0xDC, 0, Qt::Key_Backslash, Qt::Key_Bar, false},
    {44,  0x2C, false, 'Z', 0, Qt::Key_Z, 0, false},
    {45,  0x2D, false, 'X', 0, Qt::Key_X, 0, false},
    {46,  0x2E, false, 'C', 0, Qt::Key_C, 0, false},
    {47,  0x2F, false, 'V', 0, Qt::Key_V, 0, false},
    {48,  0x30, false, 'B', 0, Qt::Key_B, 0, false},
    {49,  0x31, false, 'N', 0, Qt::Key_N, 0, false},
    {50,  0x32, false, 'M', 0, Qt::Key_M, 0, false},
    {51,  0x33, false, 0xBC, 0, Qt::Key_Comma, Qt::Key_Less, false},
    {52,  0x34, false, 0xBE, 0, Qt::Key_Period, Qt::Key_Greater, false},
    {53,  0x35, false, 0xBF, 0, Qt::Key_Slash, Qt::Key_Question, false},
    {54,  0x36, false, kVkShift, 0, Qt::Key_Shift, 0, false},
    {55,  0x37, false, 0x6A, 0, Qt::Key_Asterisk, 0, true},
    {56,  0x38, false, kVkMenu, 0, Qt::Key_Alt, 0, false},
    {57,  0x39, false, 0x20, 0, Qt::Key_Space, 0, false},
    {58,  0x3A, false, 0x14, 0, Qt::Key_CapsLock, 0, false},
    {59,  0x3B, false, 0x70, 0, Qt::Key_F1, 0, false},
    {60,  0x3C, false, 0x71, 0, Qt::Key_F2, 0, false},
    {61,  0x3D, false, 0x72, 0, Qt::Key_F3, 0, false},
    {62,  0x3E, false, 0x73, 0, Qt::Key_F4, 0, false},
    {63,  0x3F, false, 0x74, 0, Qt::Key_F5, 0, false},
    {64,  0x40, false, 0x75, 0, Qt::Key_F6, 0, false},
    {65,  0x41, false, 0x76, 0, Qt::Key_F7, 0, false},
    {66,  0x42, false, 0x77, 0, Qt::Key_F8, 0, false},
    {67,  0x43, false, 0x78, 0, Qt::Key_F9, 0, false},
    {68,  0x44, false, kVkF10, 0, Qt::Key_F10, 0, false},
    {69,  0x45, true,  0x90, 0, Qt::Key_NumLock, 0, false},
    {70,  0x46, false, 0x91, 0, Qt::Key_ScrollLock, 0, false},
    {71,  0x47, false, 0x67, 0x24, Qt::Key_7, Qt::Key_Home, true},
    {72,  0x48, false, 0x68, 0x26, Qt::Key_8, Qt::Key_Up, true},
    {73,  0x49, false, 0x69, 0x21, Qt::Key_9, Qt::Key_PageUp, true},
    {74,  0x4A, false, 0x6D, 0, Qt::Key_Minus, 0, true},
    {75,  0x4B, false, 0x64, 0x25, Qt::Key_4, Qt::Key_Left, true},
    {76,  0x4C, false, 0x65, 0x0C, Qt::Key_5, Qt::Key_Clear, true},
    {77,  0x4D, false, 0x66, 0x27, Qt::Key_6, Qt::Key_Right, true},
    {78,  0x4E, false, 0x6B, 0, Qt::Key_Plus, 0, true},
    {79,  0x4F, false, 0x61, 0x23, Qt::Key_1, Qt::Key_End, true},
    {80,  0x50, false, 0x62, 0x28, Qt::Key_2, Qt::Key_Down, true},
    {81,  0x51, false, 0x63, 0x22, Qt::Key_3, Qt::Key_PageDown, true},
    {82,  0x52, false, 0x60, 0x2D, Qt::Key_0, Qt::Key_Insert, true},
    {83,  0x53, false, 0x6E, 0x2E, Qt::Key_Period, Qt::Key_Delete, true},
    {86,  0x56, false, 0xE2, 0, Qt::Key_Less, Qt::Key_Greater, false},
    {87,  0x57, false, 0x7A, 0, Qt::Key_F11, 0, false},
    {88,  0x58, false, 0x7B, 0, Qt::Key_F12, 0, false},
    {96,  0x1C, true,  0x0D, 0, Qt::Key_Enter, 0, true},
    {97,  0x1D, true,  kVkControl, 0, Qt::Key_Control, 0, false},
    {98,  0x35, true,  0x6F, 0, Qt::Key_Slash, 0, true},
    {99,  0x37, true,  0x2C, 0, Qt::Key_Print, Qt::Key_SysReq, false},
    {100, 0x38, true,  kVkMenu, 0, Qt::Key_Alt, Qt::Key_AltGr, false},
    {102, 0x47, true,  0x24, 0, Qt::Key_Home, 0, false},
    {103, 0x48, true,  0x26, 0, Qt::Key_Up, 0, false},
    {104, 0x49, true,  0x21, 0, Qt::Key_PageUp, 0, false},
    {105, 0x4B, true,  0x25, 0, Qt::Key_Left, 0, false},
    {106, 0x4D, true,  0x27, 0, Qt::Key_Right, 0, false},
    {107, 0x4F, true,  0x23, 0, Qt::Key_End, 0, false},
    {108, 0x50, true,  0x28, 0, Qt::Key_Down, 0, false},
    {109, 0x51, true,  0x22, 0, Qt::Key_PageDown, 0, false},
    {110, 0x52, true,  0x2D, 0, Qt::Key_Insert, 0, false},
    {111, 0x53, true,  0x2E, 0, Qt::Key_Delete, 0, false},
    {119, 0x45, false, 0x13, 0, Qt::Key_Pause, 0, false},
    {125, 0x5B, true,  0x5B, 0, Qt::Key_Meta, Qt::Key_Super_L, false},
    {126, 0x5C, true,  0x5C, 0, Qt::Key_Meta, Qt::Key_Super_R, false},
    {127, 0x5D, true,  0x5D, 0, Qt::Key_Menu, 0, false},
};
// clang-format on

constexpr std::uint32_t kXkbOffset = 8; // X11/Wayland key code = evdev code + 8
// IsLeftCtrlKey compares against this; the right Ctrl at evdev 97 never matches it.
constexpr std::uint16_t kEvdevLeftCtrl = 29;
constexpr std::uint16_t kEvdevLeftAlt = 56;
// altKey is decided by these evdev codes, so both Alt keys count. Right Alt reported as Key_AltGr
// is still found, through its QtKeyOther.
constexpr std::uint16_t kEvdevRightAlt = 100;

// Indexed by evdev code, for a look-up without a search.
struct EvdevIndex {
    // The 128 slots start as null, and the constructor fills only the codes listed in kKeys.
    std::array<const PhysicalKey*, 128> Keys{};
    EvdevIndex()
    {
        // Each entry writes its own slot; no two entries share an evdev code, so none is
        // overwritten.
        for (const PhysicalKey& key : kKeys)
            Keys[key.Evdev] = &key;
    }
};

const PhysicalKey* KeyByScanCode(std::uint32_t nativeScanCode)
{
    // A function-local static is built once, on first use; C++11 makes that initialisation
    // thread-safe.
    static const EvdevIndex index;
    // A value below 8, including 0 for an unknown code, returns before the unsigned subtraction
    // could wrap around.
    if (nativeScanCode < kXkbOffset)
        return nullptr;
    // For example, native 38 gives evdev 30, the A key.
    const std::uint32_t evdev = nativeScanCode - kXkbOffset;
    // Native codes of 136 and above give evdev 128 or more, outside the index, and return null.
    return evdev < index.Keys.size() ? index.Keys[evdev] : nullptr;
}

// For platforms that give no scan code: the first key Qt would report this
// way. Keypad keys only match with KeypadModifier, others only without it, so
// the keypad and the separate block stay apart; a plain modifier key counts as
// the left one.
const PhysicalKey* KeyByQtKey(int qtKey, bool keypad)
{
    // Without this check, a qtKey of 0 would match the first entry whose QtKeyOther is 0 (Escape).
    if (qtKey == 0 || qtKey == Qt::Key_unknown)
        return nullptr;
    // The first match in table order wins. Key_Control without the keypad flag finds left Ctrl
    // (29) before right Ctrl (97). Key_Home with KeypadModifier finds keypad 7 (71); without it,
    // the pass skips 71 and finds 102. Key_Less finds evdev 51 through its shifted value before
    // the ISO key at 86.
    for (const PhysicalKey& key : kKeys) {
        if (key.Keypad != keypad)
            continue;
        if (key.QtKey == qtKey || key.QtKeyOther == qtKey)
            return &key;
    }
    // Some platforms mark nothing as keypad; fall back on the other block.
    for (const PhysicalKey& key : kKeys)
        if (key.QtKey == qtKey || key.QtKeyOther == qtKey)
            return &key;
    // When neither pass matches, TranslateKey keeps kUnknownVirtualKey and leaves ScanCode and
    // Extended as KeyInput initialises them.
    return nullptr;
}

// With Num Lock on the keypad's digit keys report digits (and the decimal key
// a period, or a comma in some layouts); with Num Lock off, navigation keys.
bool KeypadNumLockOn(int qtKey)
{
    // With Num Lock on, keypad 7 reports Key_7, this returns true and the code stays 0x67. With
    // Num Lock off it reports Key_Home, this returns false and VkNumLockOff is used.
    return (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) || qtKey == Qt::Key_Period || qtKey == Qt::Key_Comma;
}

} // namespace

std::optional<KeyInput> TranslateKey(int qtKey, std::uint32_t nativeScanCode, Qt::KeyboardModifiers modifiers,
                                     bool autoRepeat, bool release)
{
    if (release && autoRepeat)
        return std::nullopt;

    // The scan code decides whenever the table knows it. The Qt key and keypad flag are used only
    // when it is 0 or not listed.
    const PhysicalKey* key = KeyByScanCode(nativeScanCode);
    if (!key)
        key = KeyByQtKey(qtKey, modifiers.testFlag(Qt::KeypadModifier));

    KeyInput input;
    input.VirtualKey = kUnknownVirtualKey;
    if (key) {
        input.VirtualKey = key->Vk;
        // Only keypad digit and decimal entries have a nonzero VkNumLockOff. The choice follows
        // the Qt key reported, even when the key was found by scan code.
        if (key->VkNumLockOff != 0 && !KeypadNumLockOn(qtKey))
            input.VirtualKey = key->VkNumLockOff;
        input.ScanCode = key->Scan;
        input.Extended = key->Extended;
    }

    // ctrlKey is decided by Vk rather than evdev, so both Ctrl keys match, as both Alt keys do for
    // altKey.
    const bool altKey = key && (key->Evdev == kEvdevLeftAlt || key->Evdev == kEvdevRightAlt);
    const bool ctrlKey = key && key->Vk == kVkControl;
    // A modifier key's own press counts as held even if the platform leaves its flag out of
    // modifiers. On its release only the modifiers count.
    const bool altDown = modifiers.testFlag(Qt::AltModifier) || (altKey && !release);
    const bool ctrlDown = modifiers.testFlag(Qt::ControlModifier) || (ctrlKey && !release);
    // Right Alt pressed while Ctrl is held gives ctrlDown true, so AltHeld is false. Left Alt
    // pressed alone gives AltHeld true.
    input.AltHeld = altDown && !ctrlDown; // Ctrl+Alt is AltGr
    input.Repeat = autoRepeat;
    input.Release = release;
    return input;
}

std::optional<KeyInput> TranslateKeyEvent(const QKeyEvent& event)
{
    // Any other event type gives nothing, so callers may pass every key event they see.
    if (event.type() != QEvent::KeyPress && event.type() != QEvent::KeyRelease)
        return std::nullopt;
    return TranslateKey(event.key(), event.nativeScanCode(), event.modifiers(), event.isAutoRepeat(),
                        event.type() == QEvent::KeyRelease);
}

bool IsLeftCtrlKey(int qtKey, std::uint32_t nativeScanCode)
{
    // A known scan code alone decides. Native 37 (evdev 29) gives true; native 105 (evdev 97,
    // right Ctrl) gives false.
    if (const PhysicalKey* key = KeyByScanCode(nativeScanCode))
        return key->Evdev == kEvdevLeftCtrl;
    // An unlisted nonzero scan code gives false even for Key_Control. Only a missing code (0)
    // falls back on the Qt key.
    return nativeScanCode == 0 && qtKey == Qt::Key_Control;
}

namespace {

// Shift or Ctrl held, or a mouse button other than `own`; Alt does not count.
bool OthersHeld(Qt::MouseButtons buttons, Qt::MouseButton own, Qt::KeyboardModifiers modifiers)
{
    // Buttons outside these five never count as held.
    constexpr Qt::MouseButtons kCounted =
        Qt::LeftButton | Qt::RightButton | Qt::MiddleButton | Qt::BackButton | Qt::ForwardButton;
    // `own` is masked out because a press's `buttons` include the pressed button itself. A right
    // press with Left also down still gives true; Alt and Meta are ignored.
    return (buttons & kCounted & ~Qt::MouseButtons(own)) != Qt::NoButton ||
           (modifiers & (Qt::ShiftModifier | Qt::ControlModifier)) != Qt::NoModifier;
}

} // namespace

std::optional<ButtonInput> TranslateMouseButton(QEvent::Type type, Qt::MouseButton button,
                                                Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
{
    // Releases and all other event types give nothing.
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick)
        return std::nullopt;
    // This is computed once, so every case below reports the same `others`.
    const bool others = OthersHeld(buttons, button, modifiers);
    switch (button) {
    case Qt::LeftButton:
        // A double click also sends a press before it; that press returns nothing here, so the
        // double click counts once.
        if (type != QEvent::MouseButtonDblClick)
            return std::nullopt; // a single click only moves the focus
        return ButtonInput{MouseButton::LeftDoubleClick, others};
    case Qt::RightButton:
        return ButtonInput{MouseButton::Right, others};
    case Qt::MiddleButton:
        return ButtonInput{MouseButton::Middle, others};
    case Qt::BackButton:
        return ButtonInput{MouseButton::Extra1, others};
    case Qt::ForwardButton:
        return ButtonInput{MouseButton::Extra2, others};
    // Buttons other than the five handled here give nothing.
    default:
        return std::nullopt;
    }
}

std::optional<ButtonInput> TranslateMouseEvent(const QMouseEvent& event)
{
    return TranslateMouseButton(event.type(), event.button(), event.buttons(), event.modifiers());
}

std::optional<WheelInput> TranslateWheel(QPoint angleDelta, bool inverted, Qt::MouseButtons buttons,
                                         Qt::KeyboardModifiers modifiers, bool altTransposes)
{
    // Swapping x and y puts a turn that the platform moved to the horizontal axis back on the
    // vertical one.
    if (altTransposes && modifiers.testFlag(Qt::AltModifier))
        angleDelta = angleDelta.transposed();
    // Negating flips both axes, before the distance is chosen.
    if (inverted)
        angleDelta = -angleDelta;

    // Qt's horizontal distance is positive for a tilt to the left.
    constexpr int kNotch = 120;
    // When both axes move, only the vertical distance is used and the horizontal one is dropped.
    const bool vertical = angleDelta.y() != 0;
    // Negating x makes a tilt to the right positive. For example, (-120, 0) gives distance 120,
    // Right, OneNotch true, and (0, -240) gives Back with OneNotch false.
    const int distance = vertical ? angleDelta.y() : -angleDelta.x();
    if (distance == 0)
        return std::nullopt;
    WheelInput input;
    if (vertical)
        input.Direction = distance > 0 ? WheelDirection::Forward : WheelDirection::Back;
    else
        input.Direction = distance > 0 ? WheelDirection::Right : WheelDirection::Left;
    // Only exactly 120 counts as one notch. Partial steps from high-resolution wheels, or two
    // notches merged into one event, give false.
    input.OneNotch = distance == kNotch || distance == -kNotch;
    // With NoButton as `own`, any of the five counted buttons held, or Shift or Ctrl, sets
    // OthersHeld.
    input.OthersHeld = OthersHeld(buttons, Qt::NoButton, modifiers);
    return input;
}

std::optional<WheelInput> TranslateWheelEvent(const QWheelEvent& event, bool altTransposes)
{
    return TranslateWheel(event.angleDelta(), event.inverted(), event.buttons(), event.modifiers(),
                          altTransposes);
}

bool PlatformTransposesWheelWithAlt()
{
    // The answer follows the platform plugin this process runs on.
    return PlatformTransposesWheelWithAlt(QGuiApplication::platformName());
}

bool PlatformTransposesWheelWithAlt(const QString& platformName)
{
    // Only the exact name "xcb" gives true; every other platform name gives false.
    return platformName == QLatin1String("xcb");
}

} // namespace zorvat
