// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
// From Qt's events as X11 and Wayland deliver them (native scan code = evdev
// code + 8, native virtual key = X keysym, modifiers as held before the key)
// to capture's inputs, checked against the message Windows sends for the
// same physical key, button or wheel step.
#include "../core/WindowsMessages.h"
#include "keymap/ui/KeyTranslate.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <vector>

using namespace zorvat;

namespace {

// Short names for the two modifier sets the golden rows use most; Kp marks keys the platform
// reports with KeypadModifier.
constexpr auto None = Qt::NoModifier;
constexpr auto Kp = Qt::KeypadModifier;

// One golden row: a Qt key event as X11 delivers it, and the Windows keyboard message that the
// same physical key produces.
struct KeyRow {
    const char* Name;
    int QtKey;
    quint32 ScanCode; // native: evdev + 8
    quint32 Keysym;   // native virtual key on X11
    // Modifiers held before the key; CheckRows leaves a modifier key's own flag to QKeyEvent.
    Qt::KeyboardModifiers Held;
    // Marks repeats of a held key; Windows shows a repeat through the previous-state bit,
    // 0x40000000 in KeyData.
    bool AutoRepeat;
    bool Release;
    // KeyDown, KeyUp or their Sys forms; as the rows show, the Sys forms come with Alt held and
    // for F10, left Alt and right Alt on their own, but not with Ctrl+Alt.
    std::uint32_t Message;
    // The Windows virtual-key code; for letters and digits it is the US key's character, such as
    // 0x41 for A, whatever the layout prints on the key.
    std::uint32_t VirtualKey;
    // The key message's lParam: repeat count 1 in the low word, scan code in bits 16 to 23,
    // extended bit 24, Alt context bit 29, previous state bit 30, release bit 31. For example,
    // right Alt's 0x21380001 is scan 0x38 with the extended and context bits, and A's release
    // 0xC01E0001 is scan 0x1E with bits 30 and 31.
    std::uint32_t KeyData;
};

// Short names, so each golden row fits on one line.
constexpr std::uint32_t Down = wm::KeyDown, Up = wm::KeyUp, SysDown = wm::SysKeyDown, SysUp = wm::SysKeyUp;

// Every key of a 104-key US keyboard, pressed once with nothing held (Num Lock on).
const std::vector<KeyRow> kKeyboard = {
    {"Esc", Qt::Key_Escape, 9, 0xff1b, None, false, false, Down, 0x1B, 0x00010001},
    {"F1", Qt::Key_F1, 67, 0xffbe, None, false, false, Down, 0x70, 0x003B0001},
    {"F2", Qt::Key_F2, 68, 0xffbf, None, false, false, Down, 0x71, 0x003C0001},
    {"F3", Qt::Key_F3, 69, 0xffc0, None, false, false, Down, 0x72, 0x003D0001},
    {"F4", Qt::Key_F4, 70, 0xffc1, None, false, false, Down, 0x73, 0x003E0001},
    {"F5", Qt::Key_F5, 71, 0xffc2, None, false, false, Down, 0x74, 0x003F0001},
    {"F6", Qt::Key_F6, 72, 0xffc3, None, false, false, Down, 0x75, 0x00400001},
    {"F7", Qt::Key_F7, 73, 0xffc4, None, false, false, Down, 0x76, 0x00410001},
    {"F8", Qt::Key_F8, 74, 0xffc5, None, false, false, Down, 0x77, 0x00420001},
    {"F9", Qt::Key_F9, 75, 0xffc6, None, false, false, Down, 0x78, 0x00430001},
    {"F10 is a system key", Qt::Key_F10, 76, 0xffc7, None, false, false, SysDown, 0x79, 0x00440001},
    {"F11", Qt::Key_F11, 95, 0xffc8, None, false, false, Down, 0x7A, 0x00570001},
    {"F12", Qt::Key_F12, 96, 0xffc9, None, false, false, Down, 0x7B, 0x00580001},
    {"Print Screen", Qt::Key_Print, 107, 0xff61, None, false, false, Down, 0x2C, 0x01370001},
    {"Scroll Lock", Qt::Key_ScrollLock, 78, 0xff14, None, false, false, Down, 0x91, 0x00460001},
    {"Pause", Qt::Key_Pause, 127, 0xff13, None, false, false, Down, 0x13, 0x00450001},
    {"`", Qt::Key_QuoteLeft, 49, 0x60, None, false, false, Down, 0xC0, 0x00290001},
    {"1", Qt::Key_1, 10, 0x31, None, false, false, Down, 0x31, 0x00020001},
    {"2", Qt::Key_2, 11, 0x32, None, false, false, Down, 0x32, 0x00030001},
    {"3", Qt::Key_3, 12, 0x33, None, false, false, Down, 0x33, 0x00040001},
    {"4", Qt::Key_4, 13, 0x34, None, false, false, Down, 0x34, 0x00050001},
    {"5", Qt::Key_5, 14, 0x35, None, false, false, Down, 0x35, 0x00060001},
    {"6", Qt::Key_6, 15, 0x36, None, false, false, Down, 0x36, 0x00070001},
    {"7", Qt::Key_7, 16, 0x37, None, false, false, Down, 0x37, 0x00080001},
    {"8", Qt::Key_8, 17, 0x38, None, false, false, Down, 0x38, 0x00090001},
    {"9", Qt::Key_9, 18, 0x39, None, false, false, Down, 0x39, 0x000A0001},
    {"0", Qt::Key_0, 19, 0x30, None, false, false, Down, 0x30, 0x000B0001},
    {"-", Qt::Key_Minus, 20, 0x2d, None, false, false, Down, 0xBD, 0x000C0001},
    {"=", Qt::Key_Equal, 21, 0x3d, None, false, false, Down, 0xBB, 0x000D0001},
    {"Backspace", Qt::Key_Backspace, 22, 0xff08, None, false, false, Down, 0x08, 0x000E0001},
    {"Tab", Qt::Key_Tab, 23, 0xff09, None, false, false, Down, 0x09, 0x000F0001},
    {"Q", Qt::Key_Q, 24, 0x71, None, false, false, Down, 0x51, 0x00100001},
    {"W", Qt::Key_W, 25, 0x77, None, false, false, Down, 0x57, 0x00110001},
    {"E", Qt::Key_E, 26, 0x65, None, false, false, Down, 0x45, 0x00120001},
    {"R", Qt::Key_R, 27, 0x72, None, false, false, Down, 0x52, 0x00130001},
    {"T", Qt::Key_T, 28, 0x74, None, false, false, Down, 0x54, 0x00140001},
    {"Y", Qt::Key_Y, 29, 0x79, None, false, false, Down, 0x59, 0x00150001},
    {"U", Qt::Key_U, 30, 0x75, None, false, false, Down, 0x55, 0x00160001},
    {"I", Qt::Key_I, 31, 0x69, None, false, false, Down, 0x49, 0x00170001},
    {"O", Qt::Key_O, 32, 0x6f, None, false, false, Down, 0x4F, 0x00180001},
    {"P", Qt::Key_P, 33, 0x70, None, false, false, Down, 0x50, 0x00190001},
    {"[", Qt::Key_BracketLeft, 34, 0x5b, None, false, false, Down, 0xDB, 0x001A0001},
    {"]", Qt::Key_BracketRight, 35, 0x5d, None, false, false, Down, 0xDD, 0x001B0001},
    {"\\", Qt::Key_Backslash, 51, 0x5c, None, false, false, Down, 0xDC, 0x002B0001},
    {"Caps Lock", Qt::Key_CapsLock, 66, 0xffe5, None, false, false, Down, 0x14, 0x003A0001},
    {"A", Qt::Key_A, 38, 0x61, None, false, false, Down, 0x41, 0x001E0001},
    {"S", Qt::Key_S, 39, 0x73, None, false, false, Down, 0x53, 0x001F0001},
    {"D", Qt::Key_D, 40, 0x64, None, false, false, Down, 0x44, 0x00200001},
    {"F", Qt::Key_F, 41, 0x66, None, false, false, Down, 0x46, 0x00210001},
    {"G", Qt::Key_G, 42, 0x67, None, false, false, Down, 0x47, 0x00220001},
    {"H", Qt::Key_H, 43, 0x68, None, false, false, Down, 0x48, 0x00230001},
    {"J", Qt::Key_J, 44, 0x6a, None, false, false, Down, 0x4A, 0x00240001},
    {"K", Qt::Key_K, 45, 0x6b, None, false, false, Down, 0x4B, 0x00250001},
    {"L", Qt::Key_L, 46, 0x6c, None, false, false, Down, 0x4C, 0x00260001},
    {";", Qt::Key_Semicolon, 47, 0x3b, None, false, false, Down, 0xBA, 0x00270001},
    {"'", Qt::Key_Apostrophe, 48, 0x27, None, false, false, Down, 0xDE, 0x00280001},
    {"Enter", Qt::Key_Return, 36, 0xff0d, None, false, false, Down, 0x0D, 0x001C0001},
    {"left Shift", Qt::Key_Shift, 50, 0xffe1, None, false, false, Down, 0x10, 0x002A0001},
    {"Z", Qt::Key_Z, 52, 0x7a, None, false, false, Down, 0x5A, 0x002C0001},
    {"X", Qt::Key_X, 53, 0x78, None, false, false, Down, 0x58, 0x002D0001},
    {"C", Qt::Key_C, 54, 0x63, None, false, false, Down, 0x43, 0x002E0001},
    {"V", Qt::Key_V, 55, 0x76, None, false, false, Down, 0x56, 0x002F0001},
    {"B", Qt::Key_B, 56, 0x62, None, false, false, Down, 0x42, 0x00300001},
    {"N", Qt::Key_N, 57, 0x6e, None, false, false, Down, 0x4E, 0x00310001},
    {"M", Qt::Key_M, 58, 0x6d, None, false, false, Down, 0x4D, 0x00320001},
    {",", Qt::Key_Comma, 59, 0x2c, None, false, false, Down, 0xBC, 0x00330001},
    {".", Qt::Key_Period, 60, 0x2e, None, false, false, Down, 0xBE, 0x00340001},
    {"/", Qt::Key_Slash, 61, 0x2f, None, false, false, Down, 0xBF, 0x00350001},
    {"right Shift", Qt::Key_Shift, 62, 0xffe2, None, false, false, Down, 0x10, 0x00360001},
    {"left Ctrl", Qt::Key_Control, 37, 0xffe3, None, false, false, Down, 0x11, 0x001D0001},
    {"left Win", Qt::Key_Meta, 133, 0xffeb, None, false, false, Down, 0x5B, 0x015B0001},
    {"left Alt", Qt::Key_Alt, 64, 0xffe9, None, false, false, SysDown, 0x12, 0x20380001},
    {"Space", Qt::Key_Space, 65, 0x20, None, false, false, Down, 0x20, 0x00390001},
    {"right Alt", Qt::Key_Alt, 108, 0xffea, None, false, false, SysDown, 0x12, 0x21380001},
    {"right Win", Qt::Key_Meta, 134, 0xffec, None, false, false, Down, 0x5C, 0x015C0001},
    {"Menu", Qt::Key_Menu, 135, 0xff67, None, false, false, Down, 0x5D, 0x015D0001},
    {"right Ctrl", Qt::Key_Control, 105, 0xffe4, None, false, false, Down, 0x11, 0x011D0001},
    {"Insert", Qt::Key_Insert, 118, 0xff63, None, false, false, Down, 0x2D, 0x01520001},
    {"Home", Qt::Key_Home, 110, 0xff50, None, false, false, Down, 0x24, 0x01470001},
    {"Page Up", Qt::Key_PageUp, 112, 0xff55, None, false, false, Down, 0x21, 0x01490001},
    {"Delete", Qt::Key_Delete, 119, 0xffff, None, false, false, Down, 0x2E, 0x01530001},
    {"End", Qt::Key_End, 115, 0xff57, None, false, false, Down, 0x23, 0x014F0001},
    {"Page Down", Qt::Key_PageDown, 117, 0xff56, None, false, false, Down, 0x22, 0x01510001},
    {"Up", Qt::Key_Up, 111, 0xff52, None, false, false, Down, 0x26, 0x01480001},
    {"Left", Qt::Key_Left, 113, 0xff51, None, false, false, Down, 0x25, 0x014B0001},
    {"Down", Qt::Key_Down, 116, 0xff54, None, false, false, Down, 0x28, 0x01500001},
    {"Right", Qt::Key_Right, 114, 0xff53, None, false, false, Down, 0x27, 0x014D0001},
    {"Num Lock", Qt::Key_NumLock, 77, 0xff7f, None, false, false, Down, 0x90, 0x01450001},
    {"keypad /", Qt::Key_Slash, 106, 0xffaf, Kp, false, false, Down, 0x6F, 0x01350001},
    {"keypad *", Qt::Key_Asterisk, 63, 0xffaa, Kp, false, false, Down, 0x6A, 0x00370001},
    {"keypad -", Qt::Key_Minus, 82, 0xffad, Kp, false, false, Down, 0x6D, 0x004A0001},
    {"keypad 7", Qt::Key_7, 79, 0xffb7, Kp, false, false, Down, 0x67, 0x00470001},
    {"keypad 8", Qt::Key_8, 80, 0xffb8, Kp, false, false, Down, 0x68, 0x00480001},
    {"keypad 9", Qt::Key_9, 81, 0xffb9, Kp, false, false, Down, 0x69, 0x00490001},
    {"keypad +", Qt::Key_Plus, 86, 0xffab, Kp, false, false, Down, 0x6B, 0x004E0001},
    {"keypad 4", Qt::Key_4, 83, 0xffb4, Kp, false, false, Down, 0x64, 0x004B0001},
    {"keypad 5", Qt::Key_5, 84, 0xffb5, Kp, false, false, Down, 0x65, 0x004C0001},
    {"keypad 6", Qt::Key_6, 85, 0xffb6, Kp, false, false, Down, 0x66, 0x004D0001},
    {"keypad 1", Qt::Key_1, 87, 0xffb1, Kp, false, false, Down, 0x61, 0x004F0001},
    {"keypad 2", Qt::Key_2, 88, 0xffb2, Kp, false, false, Down, 0x62, 0x00500001},
    {"keypad 3", Qt::Key_3, 89, 0xffb3, Kp, false, false, Down, 0x63, 0x00510001},
    {"keypad Enter", Qt::Key_Enter, 104, 0xff8d, Kp, false, false, Down, 0x0D, 0x011C0001},
    {"keypad 0", Qt::Key_0, 90, 0xffb0, Kp, false, false, Down, 0x60, 0x00520001},
    {"keypad .", Qt::Key_Period, 91, 0xffae, Kp, false, false, Down, 0x6E, 0x00530001},
};

// Num Lock off, held keys, repeats, releases, other layouts, no scan code.
const std::vector<KeyRow> kVariants = {
    {"keypad 7, Num Lock off", Qt::Key_Home, 79, 0xff95, Kp, false, false, Down, 0x24, 0x00470001},
    {"keypad 8, Num Lock off", Qt::Key_Up, 80, 0xff97, Kp, false, false, Down, 0x26, 0x00480001},
    {"keypad 9, Num Lock off", Qt::Key_PageUp, 81, 0xff9a, Kp, false, false, Down, 0x21, 0x00490001},
    {"keypad 4, Num Lock off", Qt::Key_Left, 83, 0xff96, Kp, false, false, Down, 0x25, 0x004B0001},
    {"keypad 5, Num Lock off", Qt::Key_Clear, 84, 0xff9d, Kp, false, false, Down, 0x0C, 0x004C0001},
    {"keypad 6, Num Lock off", Qt::Key_Right, 85, 0xff98, Kp, false, false, Down, 0x27, 0x004D0001},
    {"keypad 1, Num Lock off", Qt::Key_End, 87, 0xff9c, Kp, false, false, Down, 0x23, 0x004F0001},
    {"keypad 2, Num Lock off", Qt::Key_Down, 88, 0xff99, Kp, false, false, Down, 0x28, 0x00500001},
    {"keypad 3, Num Lock off", Qt::Key_PageDown, 89, 0xff9b, Kp, false, false, Down, 0x22, 0x00510001},
    {"keypad 0, Num Lock off", Qt::Key_Insert, 90, 0xff9e, Kp, false, false, Down, 0x2D, 0x00520001},
    {"keypad ., Num Lock off", Qt::Key_Delete, 91, 0xff9f, Kp, false, false, Down, 0x2E, 0x00530001},
    {"keypad . as a comma (German layout)", Qt::Key_Comma, 91, 0xffac, Kp, false, false, Down, 0x6E,
     0x00530001},
    {"left Shift held (auto-repeat)", Qt::Key_Shift, 50, 0xffe1, Qt::ShiftModifier, true, false, Down, 0x10,
     0x402A0001},
    {"A auto-repeat", Qt::Key_A, 38, 0x61, None, true, false, Down, 0x41, 0x401E0001},
    {"Shift+A", Qt::Key_A, 38, 0x41, Qt::ShiftModifier, false, false, Down, 0x41, 0x001E0001},
    {"Ctrl+S", Qt::Key_S, 39, 0x73, Qt::ControlModifier, false, false, Down, 0x53, 0x001F0001},
    {"Ctrl+Left", Qt::Key_Left, 113, 0xff51, Qt::ControlModifier, false, false, Down, 0x25, 0x014B0001},
    {"Alt+F4", Qt::Key_F4, 70, 0xffc1, Qt::AltModifier, false, false, SysDown, 0x73, 0x203E0001},
    {"Alt+F", Qt::Key_F, 41, 0x66, Qt::AltModifier, false, false, SysDown, 0x46, 0x20210001},
    {"Alt+F10", Qt::Key_F10, 76, 0xffc7, Qt::AltModifier, false, false, SysDown, 0x79, 0x20440001},
    {"Ctrl+Alt+A is no system key", Qt::Key_A, 38, 0x61, Qt::ControlModifier | Qt::AltModifier, false, false,
     Down, 0x41, 0x001E0001},
    {"right Alt as AltGr", Qt::Key_AltGr, 108, 0xfe03, None, false, false, SysDown, 0x12, 0x21380001},
    {"left Alt auto-repeat", Qt::Key_Alt, 64, 0xffe9, Qt::AltModifier, true, false, SysDown, 0x12,
     0x60380001},
    {"F8 release", Qt::Key_F8, 74, 0xffc5, None, false, true, Up, 0x77, 0xC0420001},
    {"A release", Qt::Key_A, 38, 0x61, None, false, true, Up, 0x41, 0xC01E0001},
    {"Alt+F8 release", Qt::Key_F8, 74, 0xffc5, Qt::AltModifier, false, true, SysUp, 0x77, 0xE0420001},
    {"left Alt release", Qt::Key_Alt, 64, 0xffe9, Qt::AltModifier, false, true, Up, 0x12, 0xC0380001},
    {"AZERTY: the key printed W is US Z", Qt::Key_W, 52, 0x77, None, false, false, Down, 0x5A, 0x002C0001},
    {"AZERTY: the key printed Q is US A", Qt::Key_Q, 38, 0x71, None, false, false, Down, 0x41, 0x001E0001},
    {"AZERTY: the key printed & is US 1", Qt::Key_Ampersand, 10, 0x26, None, false, false, Down, 0x31,
     0x00020001},
    {"ISO key left of Z", Qt::Key_Less, 94, 0x3c, None, false, false, Down, 0xE2, 0x00560001},
    {"no scan code: S", Qt::Key_S, 0, 0, None, false, false, Down, 0x53, 0x001F0001},
    {"no scan code: Tab", Qt::Key_Tab, 0, 0, None, false, false, Down, 0x09, 0x000F0001},
    {"no scan code: keypad 7", Qt::Key_7, 0, 0, Kp, false, false, Down, 0x67, 0x00470001},
    {"no scan code: keypad Home", Qt::Key_Home, 0, 0, Kp, false, false, Down, 0x24, 0x00470001},
    {"no scan code: Home", Qt::Key_Home, 0, 0, None, false, false, Down, 0x24, 0x01470001},
    {"no scan code: keypad Enter", Qt::Key_Enter, 0, 0, Kp, false, false, Down, 0x0D, 0x011C0001},
    {"no scan code: Ctrl counts as left", Qt::Key_Control, 0, 0, None, false, false, Down, 0x11, 0x001D0001},
    {"no scan code: Alt counts as left", Qt::Key_Alt, 0, 0, None, false, false, SysDown, 0x12, 0x20380001},
    {"no scan code: 7 with Shift", Qt::Key_Ampersand, 0, 0, Qt::ShiftModifier, false, false, Down, 0x37,
     0x00080001},
    {"unknown key", Qt::Key_VolumeUp, 0, 0, None, false, false, Down, 0xFF, 0x00000001},
    {"media key beyond the keyboard", Qt::Key_MediaPlay, 208, 0x1008ff14, None, false, false, Down, 0xFF,
     0x00000001},
};

// The input a golden row's message stands for; nothing when the row expects
// no message.
std::optional<CaptureEvent> Expected(const std::optional<WindowsMessage>& message)
{
    // Both sides go through ToCaptureEvent, so rows compare as capture inputs rather than as raw
    // message words.
    return message ? ToCaptureEvent(*message) : std::nullopt;
}

// Translates each row's event and compares it with the capture input its golden message gives;
// every row here expects a message, so an empty translation stops the run.
void CheckRows(const std::vector<KeyRow>& rows)
{
    for (const KeyRow& row : rows) {
        SCOPED_TRACE(row.Name);
        // Built as the platform builds it: the modifiers held before the key;
        // QKeyEvent adds a modifier key's own flag on its press.
        const QKeyEvent event(row.Release ? QEvent::KeyRelease : QEvent::KeyPress, row.QtKey, row.Held,
                              row.ScanCode, row.Keysym, 0, QString(), row.AutoRepeat);
        // Translation sees only what the event carries: Qt key, scan code, keysym, modifiers,
        // repeat flag and type.
        const auto input = TranslateKeyEvent(event);
        ASSERT_TRUE(input.has_value());
        // The translated input and the message's input are compared in their capture-event form.
        EXPECT_EQ(AsCaptureEvent(input), ToCaptureEvent({row.Message, row.VirtualKey, row.KeyData}));
    }
}

} // namespace

// One plain press per key with Num Lock on; the size check catches an added or dropped row. For
// the main block, native minus 8 is the scan byte: Esc 9 - 8 = 1 gives 0x00010001. The navigation
// block differs: Home, native 110, gives 0x01470001, scan 0x47 with the extended bit.
TEST(KeyTranslate, EveryKeyOfA104KeyKeyboard)
{
    EXPECT_EQ(kKeyboard.size(), 104u);
    CheckRows(kKeyboard);
}

// Keypad keys with Num Lock off keep their keypad scan codes without the extended bit, so keypad 7
// seen as Home gives 0x00470001 against 0x01470001 for Home itself. The virtual key follows the
// key's position: AZERTY W, native 52, gives 0x5A, the US Z. With no scan code, the Qt key and
// KeypadModifier decide, and a key with no mapping gives 0xFF with scan 0.
TEST(KeyTranslate, NumLockHeldKeysReleasesLayoutsAndMissingScanCodes)
{
    CheckRows(kVariants);
}

TEST(KeyTranslate, AutoRepeatedReleaseGivesNothing)
{
    // X11 may report a held key as release/press pairs; Windows repeats presses only.
    const QKeyEvent release(QEvent::KeyRelease, Qt::Key_F8, Qt::NoModifier, 74, 0xffc5, 0, QString(), true);
    // The F8 release row, without the repeat flag, gives a KeyUp, so the flag alone decides.
    EXPECT_FALSE(TranslateKeyEvent(release).has_value());
}

// IsLeftCtrlKey needs Key_Control with scan 37; scan 105 is right Ctrl, another Qt key never
// counts, and scan 0, with no scan code known, counts as left, as in the key rows.
TEST(KeyTranslate, LeftCtrlIsToldByItsScanCode)
{
    EXPECT_TRUE(IsLeftCtrlKey(Qt::Key_Control, 37));
    EXPECT_FALSE(IsLeftCtrlKey(Qt::Key_Control, 105));
    EXPECT_FALSE(IsLeftCtrlKey(Qt::Key_Shift, 50));
    EXPECT_TRUE(IsLeftCtrlKey(Qt::Key_Control, 0));
}

// Button messages carry key-state flags in wParam: 0x0001 left, 0x0002 right, 0x0004 Shift, 0x0008
// Ctrl, 0x0010 middle, 0x0020 and 0x0040 the extra buttons; an X button adds its number, 1 or 2,
// in the high word, so forward with back held gives 0x00020060.
TEST(KeyTranslate, MouseButtonsAsWindowsReportsThem)
{
    struct Row {
        const char* Name;
        // A press, double click or release; only left double clicks keep their own message.
        QEvent::Type Type;
        Qt::MouseButton Button;
        Qt::MouseButtons Held; // besides the button itself
        // Ctrl and Shift set bits; Alt sets none, as its row shows.
        Qt::KeyboardModifiers Modifiers;
        // nullopt where translation must give nothing: releases, and buttons with no Windows
        // message.
        std::optional<WindowsMessage> Expected;
    };
    using T = QEvent;
    const Row rows[] = {
        {"left double click",
         T::MouseButtonDblClick,
         Qt::LeftButton,
         {},
         None,
         WindowsMessage{wm::LButtonDblClk, 0x0001, 0}},
        {"single left press (no input of capture)",
         T::MouseButtonPress,
         Qt::LeftButton,
         {},
         None,
         WindowsMessage{wm::LButtonDown, 0x0001, 0}},
        {"right press",
         T::MouseButtonPress,
         Qt::RightButton,
         {},
         None,
         WindowsMessage{wm::RButtonDown, 0x0002, 0}},
        {"right press, left held", T::MouseButtonPress, Qt::RightButton, Qt::LeftButton, None,
         WindowsMessage{wm::RButtonDown, 0x0003, 0}},
        {"middle press with Ctrl",
         T::MouseButtonPress,
         Qt::MiddleButton,
         {},
         Qt::ControlModifier,
         WindowsMessage{wm::MButtonDown, 0x0018, 0}},
        {"right double click counts as a press",
         T::MouseButtonDblClick,
         Qt::RightButton,
         {},
         None,
         WindowsMessage{wm::RButtonDown, 0x0002, 0}},
        {"back (extra 1)",
         T::MouseButtonPress,
         Qt::BackButton,
         {},
         None,
         WindowsMessage{wm::XButtonDown, 0x00010020, 0}},
        {"forward (extra 2)",
         T::MouseButtonPress,
         Qt::ForwardButton,
         {},
         None,
         WindowsMessage{wm::XButtonDown, 0x00020040, 0}},
        {"back with Shift",
         T::MouseButtonPress,
         Qt::BackButton,
         {},
         Qt::ShiftModifier,
         WindowsMessage{wm::XButtonDown, 0x00010024, 0}},
        {"forward, back held", T::MouseButtonPress, Qt::ForwardButton, Qt::BackButton, None,
         WindowsMessage{wm::XButtonDown, 0x00020060, 0}},
        {"Alt has no bit",
         T::MouseButtonPress,
         Qt::RightButton,
         {},
         Qt::AltModifier,
         WindowsMessage{wm::RButtonDown, 0x0002, 0}},
        {"release", T::MouseButtonRelease, Qt::RightButton, {}, None, std::nullopt},
        {"other button", T::MouseButtonPress, Qt::TaskButton, {}, None, std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        // Presses and double clicks include their own button in buttons(), releases do not; so a
        // right press with left held gives 0x0001 | 0x0002 = 0x0003, and middle with Ctrl gives
        // 0x0010 | 0x0008 = 0x0018.
        const Qt::MouseButtons buttons = row.Type == T::MouseButtonRelease ? row.Held : row.Held | row.Button;
        const QMouseEvent event(row.Type, QPointF(5, 5), QPointF(5, 5), row.Button, buttons, row.Modifiers);
        // A right double click yields a plain right-button press, and a single left press still
        // translates even though capture does not use it.
        EXPECT_EQ(AsCaptureEvent(TranslateMouseEvent(event)), Expected(row.Expected));
    }
}

// Wheel messages carry the signed delta in wParam's high word and the key-state flags in the low
// word: 120 gives 0x0078, -120 gives 0xFF88 as 16-bit two's complement, 240 gives 0x00F0, and
// Shift adds 0x0004.
TEST(KeyTranslate, WheelAsWindowsReportsIt)
{
    struct Row {
        const char* Name;
        // Qt's angle delta in eighths of a degree; 120 is one usual notch.
        QPoint AngleDelta;
        // Qt's flag for natural scrolling; with it set, -120 becomes a forward 0x0078.
        bool Inverted;
        // Held buttons become flags: right held gives 0x0002 in the low word.
        Qt::MouseButtons Held;
        Qt::KeyboardModifiers Modifiers;
        // Whether the platform swaps the axes while Alt is held; when true, an Alt step on x
        // counts as vertical and one on y as horizontal.
        bool AltTransposes;
        std::optional<WindowsMessage> Expected;
    };
    // Qt counts a left tilt as positive x, Windows counts a right tilt as positive, so x 120
    // becomes MouseHWheel 0xFF88. Under the Alt swap, y -120 turns into x -120, a right tilt,
    // which becomes 0x0078.
    const Row rows[] = {
        {"forward one notch", {0, 120}, false, {}, None, true, WindowsMessage{wm::MouseWheel, 0x00780000, 0}},
        {"back one notch", {0, -120}, false, {}, None, true, WindowsMessage{wm::MouseWheel, 0xFF880000, 0}},
        {"forward with Shift",
         {0, 120},
         false,
         {},
         Qt::ShiftModifier,
         true,
         WindowsMessage{wm::MouseWheel, 0x00780004, 0}},
        {"forward, right button held",
         {0, 120},
         false,
         Qt::RightButton,
         None,
         true,
         WindowsMessage{wm::MouseWheel, 0x00780002, 0}},
        {"two notches at once pass as they are",
         {0, 240},
         false,
         {},
         None,
         true,
         WindowsMessage{wm::MouseWheel, 0x00F00000, 0}},
        {"natural scrolling undone",
         {0, -120},
         true,
         {},
         None,
         true,
         WindowsMessage{wm::MouseWheel, 0x00780000, 0}},
        {"tilted left (Qt: positive x)",
         {120, 0},
         false,
         {},
         None,
         true,
         WindowsMessage{wm::MouseHWheel, 0xFF880000, 0}},
        {"tilted right", {-120, 0}, false, {}, None, true, WindowsMessage{wm::MouseHWheel, 0x00780000, 0}},
        {"Alt + forward, transposed by X11",
         {120, 0},
         false,
         {},
         Qt::AltModifier,
         true,
         WindowsMessage{wm::MouseWheel, 0x00780000, 0}},
        {"Alt + tilt right, transposed by X11",
         {0, -120},
         false,
         {},
         Qt::AltModifier,
         true,
         WindowsMessage{wm::MouseHWheel, 0x00780000, 0}},
        {"Alt + forward on Wayland stays vertical",
         {0, 120},
         false,
         {},
         Qt::AltModifier,
         PlatformTransposesWheelWithAlt(QStringLiteral("wayland")),
         WindowsMessage{wm::MouseWheel, 0x00780000, 0}},
        {"Alt + tilt right on Wayland stays horizontal",
         {-120, 0},
         false,
         {},
         Qt::AltModifier,
         PlatformTransposesWheelWithAlt(QStringLiteral("wayland")),
         WindowsMessage{wm::MouseHWheel, 0x00780000, 0}},
        {"Alt + tilt left where nothing transposes",
         {120, 0},
         false,
         {},
         Qt::AltModifier,
         false,
         WindowsMessage{wm::MouseHWheel, 0xFF880000, 0}},
        {"a small touchpad step",
         {0, 15},
         false,
         {},
         None,
         true,
         WindowsMessage{wm::MouseWheel, 0x000F0000, 0}},
        {"no distance", {0, 0}, false, {}, None, true, std::nullopt},
    };
    // A zero delta gives nothing; any other step, even a touchpad's 15 (0x000F), passes unscaled.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        const QWheelEvent event(QPointF(5, 5), QPointF(5, 5), QPoint(), row.AngleDelta, row.Held,
                                row.Modifiers, Qt::NoScrollPhase, row.Inverted);
        // The swap flag is passed in rather than read from the running platform, so the X11 and
        // Wayland rows run anywhere; the Wayland rows take it from PlatformTransposesWheelWithAlt.
        EXPECT_EQ(AsCaptureEvent(TranslateWheelEvent(event, row.AltTransposes)), Expected(row.Expected));
    }
}

// Which platform plugins swap the wheels while Alt is held, so that key
// capture undoes it there and only there.
TEST(KeyTranslate, OnlyXcbTransposesTheWheelWithAlt)
{
    // Plugin names, each paired with whether it swaps; only xcb does.
    const std::pair<const char*, bool> platforms[] = {
        {"xcb", true}, {"wayland", false}, {"wayland-egl", false}, {"offscreen", false}, {"windows", false}};
    for (const auto& [name, transposes] : platforms)
        EXPECT_EQ(PlatformTransposesWheelWithAlt(QString::fromLatin1(name)), transposes) << name;
}

// Wayland's key events: evdev code + 8 as on X11, modifiers as they were before
// the key (a modifier's own release still carries it), and the client's own
// key repeat as pairs of an auto-repeated release and press.
TEST(KeyTranslate, WaylandKeySequence)
{
    struct Step {
        QEvent::Type Type;
        int Key;
        quint32 Scan;
        // Modifiers as they were before the key: Shift's own press has none, and its release
        // carries ShiftModifier.
        Qt::KeyboardModifiers Modifiers;
        // Set on both halves of the client's repeat pair.
        bool AutoRepeat;
        std::optional<WindowsMessage> Expected;
    } const steps[] = {
        {QEvent::KeyPress, Qt::Key_Shift, 50, None, false, WindowsMessage{wm::KeyDown, 0x10, 0x002A0001}},
        {QEvent::KeyPress, Qt::Key_A, 38, Qt::ShiftModifier, false,
         WindowsMessage{wm::KeyDown, 0x41, 0x001E0001}},
        {QEvent::KeyRelease, Qt::Key_A, 38, Qt::ShiftModifier, true, std::nullopt},
        {QEvent::KeyPress, Qt::Key_A, 38, Qt::ShiftModifier, true,
         WindowsMessage{wm::KeyDown, 0x41, 0x401E0001}},
        {QEvent::KeyRelease, Qt::Key_A, 38, Qt::ShiftModifier, false,
         WindowsMessage{wm::KeyUp, 0x41, 0xC01E0001}},
        {QEvent::KeyRelease, Qt::Key_Shift, 50, Qt::ShiftModifier, false,
         WindowsMessage{wm::KeyUp, 0x10, 0xC02A0001}},
        {QEvent::KeyPress, Qt::Key_Control, 105, None, false, WindowsMessage{wm::KeyDown, 0x11, 0x011D0001}},
    };
    // A held Shift with A: A's repeat arrives as a repeated release, which gives nothing, then a
    // repeated press with the previous-state bit, 0x401E0001; the plain releases give KeyUp with
    // bits 30 and 31, and right Ctrl at 105 gets the extended bit, 0x011D0001.
    for (const Step& step : steps) {
        // The keysym is 0 in every step, so translation has only the Qt key and the scan code to
        // go on.
        const QKeyEvent event(step.Type, step.Key, step.Modifiers, step.Scan, 0, 0, QString(),
                              step.AutoRepeat);
        // Without SCOPED_TRACE here, the streamed key and press or release name the failing step.
        EXPECT_EQ(AsCaptureEvent(TranslateKeyEvent(event)), Expected(step.Expected))
            << step.Key << (step.Type == QEvent::KeyPress ? " down" : " up");
    }
}
