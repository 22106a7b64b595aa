// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
// Key capture's decisions, with each input written as the window message
// Windows sends for it.
#include "WindowsMessages.h"
#include "keymap/KeyCapture.h"
#include "keymap/KeyMap.h"
#include "keytable/KeyTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace zorvat;

namespace {

// Records what capture asks for.
class RecordingContext : public CaptureContext {
public:
    // Focus starts at slot 14, the same value as kSlot. Every case overwrites it before capture
    // runs, so this default only matters to a context used outside the table.
    std::optional<int> Focus = 14;
    bool LeftCtrl = false;
    // Assigned and AssignedSlots grow in step, one entry for each AssignKeyCode call. A case that
    // expects two codes, such as left Ctrl plus an arrow, therefore checks both the order and the
    // number of calls.
    std::vector<std::int32_t> Assigned;
    std::vector<int> AssignedSlots;
    // Counts ShowReservedKeyMessage calls. Only the F1..F8 press rows expect one; every other row
    // expects none.
    int ReservedMessages = 0;

    std::optional<int> FocusedSlot() const override { return Focus; }
    bool LeftCtrlDown() const override { return LeftCtrl; }
    void AssignKeyCode(std::int32_t keyCode, int slot) override
    {
        Assigned.push_back(keyCode);
        AssignedSlots.push_back(slot);
    }
    void ShowReservedKeyMessage() override { ++ReservedMessages; }
};

// One row of the decision table: the message fed in, the context state (focus and left Ctrl), and
// what must come out. That is whether capture took the message, the codes assigned in call order,
// and how many reserved-key messages were shown. ReservedMessages defaults to 0, so only the
// F1..F8 rows spell it out.
struct CaptureCase {
    const char* Name;
    WindowsMessage Message;
    std::optional<int> Focus;
    bool LeftCtrl;
    bool Taken;
    std::vector<std::int32_t> Assigned;
    int ReservedMessages = 0;
};

// keyData follows the Windows lParam layout: scan code in bits 16..23, extended flag at bit 24,
// Alt context at bit 29, previous state (auto-repeat) at bit 30, release at bit 31. Example:
// 0x011C0001 is scan code 0x1C with the extended bit, the keypad Enter row that expects 2731;
// without that bit (0x001C0001) the same virtual key is main Enter, 0x0D.
WindowsMessage Key(std::uint32_t message, std::uint32_t virtualKey, std::uint32_t keyData)
{
    return {message, virtualKey, keyData};
}

// Capture of the input `message` stands for (nothing for a message that is no
// input of capture: never taken).
bool Capture(const WindowsMessage& message, CaptureContext& context)
{
    // A message that ToCaptureEvent does not map yields no event, and the short-circuit keeps
    // CaptureInput from running. Character and mouse-move messages therefore count as not taken
    // and leave the context untouched.
    const std::optional<CaptureEvent> event = ToCaptureEvent(message);
    return event && CaptureInput(*event, context);
}

// The focus most rows use. Only the focus rows (0 and 21) and the no-slot rows change it.
constexpr int kSlot = 14;                             // cross button
// An empty optional is focus in a box that is not a slot. Capture must leave ordinary keys to that
// box (not taken), while F1..F8 still show the reserved message.
constexpr std::optional<int> kSetting = std::nullopt; // a mouse-setting box, which is no slot

const std::vector<CaptureCase>& CaptureCases()
{
    // Each row reads: name, message, focus, left Ctrl, taken, codes assigned, reserved messages.
    // For mouse rows the second field is wParam. Wheel rows carry the signed delta in its high
    // word (0x0078 is +120, one notch; 0xFF88 is -120; 0x00F0 is 240, two notches, refused) and
    // key-state flags in the low word (0x0002 right button, 0x0004 Shift, 0x0008 Ctrl). No key
    // table takes part, so even 0xFF expects an assignment.
    static const std::vector<CaptureCase> cases = {
        // Plain keys: the virtual-key code, whatever the key table holds.
        {"letter A", Key(wm::KeyDown, 0x41, 0x001E0001), kSlot, false, true, {0x41}},
        {"Tab is captured", Key(wm::KeyDown, 0x09, 0x000F0001), kSlot, false, true, {0x09}},
        {"main Enter", Key(wm::KeyDown, 0x0D, 0x001C0001), kSlot, false, true, {0x0D}},
        {"keypad Enter", Key(wm::KeyDown, 0x0D, 0x011C0001), kSlot, false, true, {2731}},
        {"Escape", Key(wm::KeyDown, 0x1B, 0x00010001), kSlot, false, true, {0x1B}},
        {"Backspace", Key(wm::KeyDown, 0x08, 0x000E0001), kSlot, false, true, {0x08}},
        {"Delete (extended)", Key(wm::KeyDown, 0x2E, 0x01530001), kSlot, false, true, {0x2E}},
        {"auto-repeated letter", Key(wm::KeyDown, 0x41, 0x401E0001), kSlot, false, true, {0x41}},
        {"key without a virtual-key code is still taken",
         Key(wm::KeyDown, 0xFF, 0x00000001),
         kSlot,
         false,
         true,
         {0xFF}},
        // Focus: the first and the last slot; no slot (a mouse-setting box
        // types as usual).
        {"first slot", Key(wm::KeyDown, 0x41, 0x001E0001), 0, false, true, {0x41}},
        {"sniper-mode slot", Key(wm::KeyDown, 0x41, 0x001E0001), 21, false, true, {0x41}},
        {"mouse-setting box types as usual", Key(wm::KeyDown, 0x31, 0x00020001), kSetting, false, false, {}},
        // Keypad: same row with Num Lock on and off; the separate block keeps its codes.
        {"keypad 7, Num Lock on", Key(wm::KeyDown, 0x67, 0x00470001), kSlot, false, true, {2727}},
        {"keypad 7, Num Lock off", Key(wm::KeyDown, 0x24, 0x00470001), kSlot, false, true, {2727}},
        {"separate Home", Key(wm::KeyDown, 0x24, 0x01470001), kSlot, false, true, {0x24}},
        {"keypad 5, Num Lock off (Clear)", Key(wm::KeyDown, 0x0C, 0x004C0001), kSlot, false, true, {2725}},
        {"keypad 0, Num Lock off (Insert)", Key(wm::KeyDown, 0x2D, 0x00520001), kSlot, false, true, {2720}},
        {"keypad decimal, Num Lock on", Key(wm::KeyDown, 0x6E, 0x00530001), kSlot, false, true, {2730}},
        {"auto-repeated keypad 7", Key(wm::KeyDown, 0x67, 0x40470001), kSlot, false, true, {0x67}},
        {"keypad plus has no special row", Key(wm::KeyDown, 0x6B, 0x004E0001), kSlot, false, true, {0x6B}},
        // Modifiers by side; auto-repeat falls back to the shared code.
        {"left Shift", Key(wm::KeyDown, 0x10, 0x002A0001), kSlot, false, true, {2732}},
        {"left Shift auto-repeat", Key(wm::KeyDown, 0x10, 0x402A0001), kSlot, false, true, {0x10}},
        {"right Shift", Key(wm::KeyDown, 0x10, 0x00360001), kSlot, false, true, {2733}},
        {"left Ctrl", Key(wm::KeyDown, 0x11, 0x001D0001), kSlot, false, true, {2734}},
        {"right Ctrl", Key(wm::KeyDown, 0x11, 0x011D0001), kSlot, false, true, {2735}},
        // Left Ctrl + Left/Right: the arrow first, then the tilted wheel.
        {"left Ctrl + Left", Key(wm::KeyDown, 0x25, 0x014B0001), kSlot, true, true, {0x25, 2744}},
        {"left Ctrl + Right", Key(wm::KeyDown, 0x27, 0x014D0001), kSlot, true, true, {0x27, 2745}},
        {"Left alone", Key(wm::KeyDown, 0x25, 0x014B0001), kSlot, false, true, {0x25}},
        {"left Ctrl + Up", Key(wm::KeyDown, 0x26, 0x01480001), kSlot, true, true, {0x26}},
        {"left Ctrl + keypad 4", Key(wm::KeyDown, 0x25, 0x004B0001), kSlot, true, true, {2724, 2744}},
        {"left Ctrl + Left, no slot focus", Key(wm::KeyDown, 0x25, 0x014B0001), kSetting, true, false, {}},
        // F1..F8: the message before the focus test, never taken.
        {"F1 in a slot box", Key(wm::KeyDown, 0x70, 0x003B0001), kSlot, false, false, {}, 1},
        {"F5 in a setting box", Key(wm::KeyDown, 0x74, 0x003F0001), kSetting, false, false, {}, 1},
        {"F8 with no box focused", Key(wm::KeyDown, 0x77, 0x00420001), std::nullopt, false, false, {}, 1},
        {"F9 is an ordinary key", Key(wm::KeyDown, 0x78, 0x00430001), kSlot, false, true, {0x78}},
        {"F5 with Alt gives no message", Key(wm::SysKeyDown, 0x74, 0x203F0001), kSlot, false, true, {}},
        // Releases: only F8, only in a slot box.
        {"F8 release", Key(wm::KeyUp, 0x77, 0xC0420001), kSlot, false, true, {0x77}},
        {"F8 release in a setting box", Key(wm::KeyUp, 0x77, 0xC0420001), kSetting, false, false, {}},
        {"F7 release", Key(wm::KeyUp, 0x76, 0xC0410001), kSlot, false, false, {}},
        {"A release", Key(wm::KeyUp, 0x41, 0xC01E0001), kSlot, false, false, {}},
        {"Alt+F8 release", Key(wm::SysKeyUp, 0x77, 0xE0420001), kSlot, false, false, {}},
        // System keys: taken whenever a slot box has the focus.
        {"left Alt", Key(wm::SysKeyDown, 0x12, 0x20380001), kSlot, false, true, {2736}},
        {"right Alt", Key(wm::SysKeyDown, 0x12, 0x21380001), kSlot, false, true, {2737}},
        {"Alt+F4 taken without assignment", Key(wm::SysKeyDown, 0x73, 0x203E0001), kSlot, false, true, {}},
        {"F10", Key(wm::SysKeyDown, 0x79, 0x00440001), kSlot, false, true, {2738}},
        {"Alt+F10", Key(wm::SysKeyDown, 0x79, 0x20440001), kSlot, false, true, {}},
        {"left Alt auto-repeat", Key(wm::SysKeyDown, 0x12, 0x60380001), kSlot, false, true, {}},
        {"Alt+A", Key(wm::SysKeyDown, 0x41, 0x201E0001), kSlot, false, true, {}},
        {"Alt+F4 in a setting box", Key(wm::SysKeyDown, 0x73, 0x203E0001), kSetting, false, false, {}},
        // Mouse buttons: by message; a single left click is never taken.
        {"left double click", {wm::LButtonDblClk, 0x0001, 0}, kSlot, false, true, {2739}},
        {"right button", {wm::RButtonDown, 0x0002, 0}, kSlot, false, true, {2740}},
        {"right button with Ctrl", {wm::RButtonDown, 0x000A, 0}, kSlot, false, true, {2740}},
        {"middle button", {wm::MButtonDown, 0x0010, 0}, kSlot, false, true, {2741}},
        {"right button, no slot focus", {wm::RButtonDown, 0x0002, 0}, kSetting, false, false, {}},
        {"single left click", {wm::LButtonDown, 0x0001, 0}, kSlot, false, false, {}},
        {"extra button 1", {wm::XButtonDown, 0x00010020, 0}, kSlot, false, true, {2747}},
        {"extra button 2", {wm::XButtonDown, 0x00020040, 0}, kSlot, false, true, {2746}},
        {"extra button 1 with left held", {wm::XButtonDown, 0x00010021, 0}, kSlot, false, false, {}},
        {"extra button 2 with Shift", {wm::XButtonDown, 0x00020044, 0}, kSlot, false, false, {}},
        // Wheel: exactly one notch, nothing held.
        {"wheel forward", {wm::MouseWheel, 0x00780000, 0}, kSlot, false, true, {2742}},
        {"wheel back", {wm::MouseWheel, 0xFF880000, 0}, kSlot, false, true, {2743}},
        {"wheel forward with Shift", {wm::MouseWheel, 0x00780004, 0}, kSlot, false, false, {}},
        {"wheel forward with right button held", {wm::MouseWheel, 0x00780002, 0}, kSlot, false, false, {}},
        {"wheel two notches at once", {wm::MouseWheel, 0x00F00000, 0}, kSlot, false, false, {}},
        {"wheel, no slot focus", {wm::MouseWheel, 0x00780000, 0}, kSetting, false, false, {}},
        {"wheel tilted left", {wm::MouseHWheel, 0xFF880000, 0}, kSlot, false, true, {2744}},
        {"wheel tilted right", {wm::MouseHWheel, 0x00780000, 0}, kSlot, false, true, {2745}},
        {"wheel tilted right with Ctrl", {wm::MouseHWheel, 0x00780008, 0}, kSlot, false, false, {}},
        // Messages capture does not look at.
        {"character message", {wm::Char, 0x61, 0x001E0001}, kSlot, false, false, {}},
        {"mouse move", {wm::MouseMove, 0, 0}, kSlot, false, false, {}},
    };
    // Built on the first call and returned by reference, so the loop walks the one static table
    // without copying it.
    return cases;
}

} // namespace

// Each row gets a fresh RecordingContext, so no assignment or message count carries over between
// rows; SCOPED_TRACE labels any failure with the row's name.
TEST(KeyCapture, DecidesEachMessageAsTheRulesSay)
{
    for (const CaptureCase& c : CaptureCases()) {
        SCOPED_TRACE(c.Name);
        RecordingContext context;
        context.Focus = c.Focus;
        context.LeftCtrl = c.LeftCtrl;
        EXPECT_EQ(Capture(c.Message, context), c.Taken);
        EXPECT_EQ(context.Assigned, c.Assigned);
        EXPECT_EQ(context.ReservedMessages, c.ReservedMessages);
        // Compares an int with the row's optional focus. Had anything been assigned while no slot
        // had the focus, the comparison against an empty optional would fail.
        for (int slot : context.AssignedSlots)
            EXPECT_EQ(slot, c.Focus); // always the focused slot
    }
}

// SpecialKeyCode is tested on its own, without a message. Every key is built with 0 as the first
// argument, so the expected codes depend on keyData alone.
TEST(KeyCapture, SpecialKeyCodeMatchesOnlyAFirstPressOfThatKey)
{
    // Keypad scan codes give 2720..2730 (0x52 is keypad 0, 0x47 keypad 7, 0x53 the decimal point);
    // 0x1C with the extended bit gives 2731. Shift, Ctrl and Alt give 2732..2737 by side, Alt only
    // with its context bit; F10 gives 2738.
    const std::vector<std::pair<std::uint32_t, std::int32_t>> rows = {
        {0x00520001, 2720}, {0x004F0001, 2721}, {0x00500001, 2722}, {0x00510001, 2723}, {0x004B0001, 2724},
        {0x004C0001, 2725}, {0x004D0001, 2726}, {0x00470001, 2727}, {0x00480001, 2728}, {0x00490001, 2729},
        {0x00530001, 2730}, {0x011C0001, 2731}, {0x002A0001, 2732}, {0x00360001, 2733}, {0x001D0001, 2734},
        {0x011D0001, 2735}, {0x20380001, 2736}, {0x21380001, 2737}, {0x00440001, 2738},
    };
    auto key = [](std::uint32_t keyData) { return KeyFromKeyData(0, keyData); };
    // std::hex prints the failing keyData in the same form as the table.
    for (const auto& [keyData, expected] : rows)
        EXPECT_EQ(SpecialKeyCode(key(keyData)), expected) << std::hex << keyData;

    // Near misses: auto-repeat, release, the extended bit on a keypad key
    // (that is the separate Home key), Alt on Shift, left Alt without the Alt
    // bit (Ctrl held: AltGr), an unknown key.
    for (std::uint32_t keyData :
         {0x40470001u, 0xC0470001u, 0x01470001u, 0x202A0001u, 0x00380001u, 0x00000001u})
        EXPECT_EQ(SpecialKeyCode(key(keyData)), 0) << std::hex << keyData;
}

namespace {

// Capture into a real key map through the model's AssignKeyCode: what the
// user sees in the end, with rows that are there or not.
class KeyMapContext : public CaptureContext {
public:
    // The context keeps a reference, so the table must outlive it. Unlike RecordingContext, the
    // focus is fixed when the context is built.
    KeyMapContext(const KeyTable& table, int focus) : m_table(table), m_focus(focus) {}
    // Starts as a default KeyMap: every slot and device byte is 0.
    KeyMap Map;
    bool LeftCtrl = false;

    std::optional<int> FocusedSlot() const override { return m_focus; }
    bool LeftCtrlDown() const override { return LeftCtrl; }
    void AssignKeyCode(std::int32_t keyCode, int slot) override
    {
        // Goes through the model, which stores the last table row with this code and leaves the
        // map alone when no row has it. Its result is dropped, so a taken input that changes
        // nothing stays visible only through Map.
        zorvat::AssignKeyCode(Map, m_table, keyCode, slot);
    }
    // Reserved-key messages are of no interest in these tests, so the call does nothing.
    void ShowReservedKeyMessage() override {}
    // Names the row the slot points at, looked up in the same table that AssignKeyCode used.
    std::string SlotName(int slot) const { return zorvat::SlotName(Map, m_table, slot); }

private:
    const KeyTable& m_table;
    int m_focus;
};

// Puts an empty row at index 0 before the given rows. Real rows start at index 1, and a slot left
// at 0 names the empty key, as in a fresh KeyMap.
KeyTable TableWith(std::vector<KeyTableEntry> rows)
{
    KeyTable table;
    table.Append({"", 0, 0, 0});
    for (KeyTableEntry& row : rows)
        table.Append(std::move(row));
    return table;
}

} // namespace

TEST(KeyCapture, LeftCtrlArrowTakesTheTiltedWheelRowOnlyWhenThereIsOne)
{
    // Extended bit set, so these are the separate arrow keys, not keypad 4 and 6.
    const WindowsMessage left = Key(wm::KeyDown, 0x25, 0x014B0001);
    const WindowsMessage right = Key(wm::KeyDown, 0x27, 0x014D0001);
    // The tilt rows carry 2744 and 2745, the codes capture assigns after the arrow while left Ctrl
    // is down.
    const KeyTable withWheel = TableWith({{"Left", 0x25, 0x50, 0},
                                          {"Right", 0x27, 0x4F, 0},
                                          {"Tilt left", 2744, 0x03, 0x02},
                                          {"Tilt right", 2745, 0x04, 0x02}});
    const KeyTable withoutWheel = TableWith({{"Left", 0x25, 0x50, 0}, {"Right", 0x27, 0x4F, 0}});

    struct Case {
        const KeyTable* Table;
        WindowsMessage Message;
        bool LeftCtrl;
        const char* Expected;
    };
    // With tilt rows, the second assignment (the tilt) overwrites the first (the arrow). Without
    // them, the second call finds no row, so the arrow's row stays in the slot.
    const Case cases[] = {
        {&withWheel, left, true, "Tilt left"}, {&withWheel, right, true, "Tilt right"},
        {&withWheel, left, false, "Left"},     {&withoutWheel, left, true, "Left"},
        {&withoutWheel, right, true, "Right"},
    };
    for (const Case& c : cases) {
        KeyMapContext context(*c.Table, 7);
        context.LeftCtrl = c.LeftCtrl;
        EXPECT_TRUE(Capture(c.Message, context));
        EXPECT_EQ(context.SlotName(7), c.Expected);
    }
}

// The first press (scan 0x2A) assigns 2732, table row 1. The repeats give the generic 0x10, which
// has no row, so each leaves the slot as it was. That is why Slots[0] is 1 and DeviceBytes1 keeps
// that row's 0xE1.
TEST(KeyCapture, HeldLeftShiftKeepsLeftShiftWhenTheSharedCodeHasNoRow)
{
    const KeyTable table = TableWith({{"左 Shift", 2732, 0xE1, 0}, {"A", 0x41, 0x04, 0}});
    KeyMapContext context(table, 0);
    EXPECT_TRUE(Capture(Key(wm::KeyDown, 0x10, 0x002A0001), context));
    for (int repeat = 0; repeat < 3; ++repeat)
        EXPECT_TRUE(Capture(Key(wm::KeyDown, 0x10, 0x402A0001), context));
    EXPECT_EQ(context.SlotName(0), "左 Shift");
    EXPECT_EQ(context.Map.Slots[0], 1);
    EXPECT_EQ(context.Map.DeviceBytes1[0], 0xE1);
}

TEST(KeyCapture, KeyWithoutRowIsTakenAndChangesNothing)
{
    const KeyTable table = TableWith({{"A", 0x41, 0x04, 0}});
    KeyMapContext context(table, 3);
    // ASSERT, because every later check relies on slot 3 already holding row "A".
    ASSERT_TRUE(Capture(Key(wm::KeyDown, 0x41, 0x001E0001), context));
    const KeyMap before = context.Map;
    // Z, the right mouse button and Alt+F4 have no row or no code.
    EXPECT_TRUE(Capture(Key(wm::KeyDown, 0x5A, 0x002C0001), context));
    EXPECT_TRUE(Capture({wm::RButtonDown, 0x0002, 0}, context));
    EXPECT_TRUE(Capture(Key(wm::SysKeyDown, 0x73, 0x203E0001), context));
    EXPECT_EQ(context.Map.Slots, before.Slots);
    EXPECT_EQ(context.Map.DeviceBytes1, before.DeviceBytes1);
    EXPECT_EQ(context.SlotName(3), "A");
}

TEST(KeyCapture, EmptyKeyTableAssignsNothing)
{
    // Unlike TableWith, this table has no empty row at index 0, so no code finds a row.
    const KeyTable empty;
    KeyMapContext context(empty, 4);
    EXPECT_TRUE(Capture(Key(wm::KeyDown, 0x41, 0x001E0001), context));
    EXPECT_TRUE(Capture({wm::MouseWheel, 0x00780000, 0}, context));
    // Compared with a fresh KeyMap, whose slots are all 0.
    EXPECT_EQ(context.Map.Slots, KeyMap().Slots);
}
