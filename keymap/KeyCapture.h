// Key capture: turns one keyboard or mouse input, described the way Windows
// reports it (a window message number and its two parameters), into a key
// table code and puts it into the slot box that has the focus.
//
// This is the platform-free decision. The Qt front end (keymap/ui/KeyTranslate
// and KeyCaptureController) turns Qt's events into these values first.
#pragma once

#include <cstdint>

namespace zorvat {

// Window message numbers key capture looks at.
namespace wm {
inline constexpr std::uint32_t KeyDown = 0x0100;
inline constexpr std::uint32_t KeyUp = 0x0101;
inline constexpr std::uint32_t SysKeyDown = 0x0104;
inline constexpr std::uint32_t SysKeyUp = 0x0105; // never captured
inline constexpr std::uint32_t LButtonDblClk = 0x0203;
inline constexpr std::uint32_t RButtonDown = 0x0204;
inline constexpr std::uint32_t MButtonDown = 0x0207;
inline constexpr std::uint32_t MouseWheel = 0x020A;
inline constexpr std::uint32_t XButtonDown = 0x020B;
inline constexpr std::uint32_t MouseHWheel = 0x020E;
} // namespace wm

// Windows virtual-key codes used by the decision itself.
namespace vk {
inline constexpr std::uint32_t Left = 0x25;
inline constexpr std::uint32_t Right = 0x27;
inline constexpr std::uint32_t F1 = 0x70;
inline constexpr std::uint32_t F8 = 0x77;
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

// One input as a window message: the message number, the first parameter
// (virtual-key code, or button state and wheel distance) and the second
// (key data for keys; the cursor position for the mouse, unused here).
struct InputMessage {
    std::uint32_t Message = 0;
    std::uint32_t WParam = 0;
    std::uint32_t LParam = 0;
    bool operator==(const InputMessage&) const = default;
};

// What capture reads and changes around one message.
class CaptureContext {
public:
    virtual ~CaptureContext() = default;
    // The control id of the window that has the input focus now (a slot box is
    // 1000..1021), or 0.
    virtual int FocusedBoxId() const = 0;
    // Whether the left Ctrl key is down at this moment.
    virtual bool LeftCtrlDown() const = 0;
    // Puts the key table row of `keyCode` into the slot of box `slotBoxId`
    // (nothing happens when the table has no such row).
    virtual void AssignKeyCode(std::int32_t keyCode, int slotBoxId) = 0;
    // Shows "F1~F8 预留给高级校准".
    virtual void ShowReservedKeyMessage() = 0;
};

// The special code whose matched value is `value` (key data, the first
// parameter of an extra-button message, or a message number), compared as a
// whole 32-bit number; 0 when none.
std::int32_t SpecialInputCode(std::uint32_t value);

// True when `boxId` is a slot box (1000..1021).
bool IsSlotBoxId(int boxId);

// Decides one message: assigns what it stands for to the focused slot and
// returns true when the message is taken (it must then go no further).
bool CaptureInput(const InputMessage& message, CaptureContext& context);

} // namespace zorvat
