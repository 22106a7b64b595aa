#include "keymap/KeyCapture.h"

#include <array>

namespace zorvat {

namespace {

struct SpecialRow {
    std::uint32_t Value;
    std::int32_t Code;
};

// Key data rows match only a first press (repeat count 1, no auto-repeat bit);
// the keypad rows match with Num Lock on or off, since the scan code is the
// same and the extended bit is clear.
constexpr std::array<SpecialRow, 28> kSpecialRows{{
    {0x00520001, 2720}, // keypad 0
    {0x004F0001, 2721}, // keypad 1
    {0x00500001, 2722}, // keypad 2
    {0x00510001, 2723}, // keypad 3
    {0x004B0001, 2724}, // keypad 4
    {0x004C0001, 2725}, // keypad 5
    {0x004D0001, 2726}, // keypad 6
    {0x00470001, 2727}, // keypad 7
    {0x00480001, 2728}, // keypad 8
    {0x00490001, 2729}, // keypad 9
    {0x00530001, 2730}, // keypad decimal point
    {0x011C0001, 2731}, // keypad Enter (extended)
    {0x002A0001, 2732}, // left Shift
    {0x00360001, 2733}, // right Shift
    {0x001D0001, 2734}, // left Ctrl
    {0x011D0001, 2735}, // right Ctrl (extended)
    {0x20380001, 2736}, // left Alt (Alt bit)
    {0x21380001, 2737}, // right Alt (extended, Alt bit)
    {0x00440001, 2738}, // F10
    {wm::LButtonDblClk, 2739}, {wm::RButtonDown, 2740},
    {wm::MButtonDown, 2741},   {0x00780000, 2742}, // wheel forward: +120, no button or modifier
    {0xFF880000, 2743},                            // wheel back: -120
    {0xFF880000, 2744},                            // wheel tilted left (as a horizontal wheel distance)
    {0x00780000, 2745},                            // wheel tilted right
    {0x00020040, 2746},                            // extra button 2, nothing else held
    {0x00010020, 2747},                            // extra button 1, nothing else held
}};

constexpr std::uint32_t kWheelForward = 0x00780000;
constexpr std::uint32_t kWheelBack = 0xFF880000;

} // namespace

std::int32_t SpecialInputCode(std::uint32_t value)
{
    // The wheel values stand for two rows each (vertical and horizontal); the
    // first row found is the vertical one, which is what a lookup by value
    // gives. Capture decides the wheel rows by message, not through here.
    for (const SpecialRow& row : kSpecialRows)
        if (row.Value == value)
            return row.Code;
    return 0;
}

bool IsSlotBoxId(int boxId)
{
    return boxId >= 1000 && boxId <= 1021;
}

bool CaptureInput(const InputMessage& message, CaptureContext& context)
{
    auto focusedSlot = [&context]() {
        const int id = context.FocusedBoxId();
        return IsSlotBoxId(id) ? id : 0;
    };

    switch (message.Message) {
    case wm::MouseHWheel:
    case wm::MouseWheel: {
        const int slot = focusedSlot();
        if (slot == 0)
            return false;
        const bool horizontal = message.Message == wm::MouseHWheel;
        std::int32_t keyCode = 0;
        if (message.WParam == kWheelForward)
            keyCode = horizontal ? code::WheelRight : code::WheelForward;
        else if (message.WParam == kWheelBack)
            keyCode = horizontal ? code::WheelLeft : code::WheelBack;
        else
            return false;
        context.AssignKeyCode(keyCode, slot);
        return true;
    }
    case wm::XButtonDown: {
        const int slot = focusedSlot();
        if (slot == 0)
            return false;
        const std::int32_t keyCode = SpecialInputCode(message.WParam);
        if (keyCode == 0)
            return false; // another button or a modifier held as well
        context.AssignKeyCode(keyCode, slot);
        return true;
    }
    case wm::LButtonDblClk:
    case wm::RButtonDown:
    case wm::MButtonDown: {
        const int slot = focusedSlot();
        if (slot == 0)
            return false;
        context.AssignKeyCode(SpecialInputCode(message.Message), slot);
        return true;
    }
    case wm::KeyDown: {
        const std::uint32_t virtualKey = message.WParam;
        if (virtualKey >= vk::F1 && virtualKey <= vk::F8) {
            // Before the focus test: the message shows wherever the focus is.
            context.ShowReservedKeyMessage();
            return false;
        }
        const int slot = focusedSlot();
        if (slot == 0)
            return false;
        const std::int32_t special = SpecialInputCode(message.LParam);
        context.AssignKeyCode(special != 0 ? special : static_cast<std::int32_t>(virtualKey), slot);
        if (virtualKey == vk::Left || virtualKey == vk::Right) {
            // Left Ctrl + Left/Right stands for the tilted wheel too; that row,
            // when the table has one, overwrites the arrow's.
            if (context.LeftCtrlDown())
                context.AssignKeyCode(virtualKey == vk::Left ? code::WheelLeft : code::WheelRight, slot);
        }
        return true;
    }
    case wm::KeyUp: {
        if (message.WParam != vk::F8)
            return false;
        const int slot = focusedSlot();
        if (slot == 0)
            return false;
        context.AssignKeyCode(static_cast<std::int32_t>(vk::F8), slot);
        return true;
    }
    case wm::SysKeyDown: {
        const int slot = focusedSlot();
        if (slot == 0)
            return false;
        if (const std::int32_t special = SpecialInputCode(message.LParam); special != 0)
            context.AssignKeyCode(special, slot);
        return true; // also with nothing assigned: Alt+F4 and the like go no further
    }
    default:
        return false;
    }
}

} // namespace zorvat
