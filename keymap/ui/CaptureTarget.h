// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
// What key capture needs from a key map form: the slot whose box has the
// focus, putting a key code into a slot, the F1~F8 message, the way out of the slot
// boxes and back, and word of the state a slot box is in.
#pragma once

#include <Qt>

#include <cstdint>
#include <optional>

namespace zorvat {

// A control inside the form whose clicks are never captures (the arrow of a
// slot box that opens its key list) carries this property set to true.
inline constexpr const char* kNoCaptureProperty = "zorvatNoCapture";

// The key of 编辑 → 跳过此输入 (F7, one the converter keeps for itself and so
// never a capture): while recording every input in turn it moves on.
inline constexpr int kSkipInputKey = Qt::Key_F7;

// The state of the slot box that has the focus. A box that the focus reached
// from the keyboard or the program is waiting: Tab, Esc and the command keys
// keep their usual meaning there and Enter starts capture. A click in the box,
// or Enter, makes it capturing: every key is a capture until the focus leaves.
enum class CaptureState { None, Waiting, Capturing };

class CaptureTarget {
public:
    virtual ~CaptureTarget() = default;
    // The slot (0..21) whose box has the input focus; nothing when the focus
    // is on no slot box.
    virtual std::optional<int> FocusedSlot() const = 0;
    // Puts the last key table row with `keyCode` into `slot`: the key map's
    // index and device bytes, and the slot box's text. Does nothing when the
    // key table has no such row.
    virtual void AssignKeyCode(std::int32_t keyCode, int slot) = 0;
    // Shows "F1~F8 预留给高级校准" (modal, OK only).
    virtual void ShowReservedKeyMessage() = 0;
    // F6 in a slot box: capture ends and the focus leaves the slot boxes.
    virtual void LeaveSlotBoxes() = 0;
    // Shift+F6 elsewhere in the form: the focus goes back to the slot box it
    // came from.
    virtual void ReturnToSlotBox() = 0;
    // The focused slot box became waiting or capturing, or no slot box has
    // the focus any more (None).
    virtual void CaptureStateChanged(CaptureState) {}
    // Recording every input in turn: each capture moves on to the next box.
    // A held key's repeats are then no captures, and the skip key moves on.
    virtual bool RecordingInTurn() const { return false; }
};

} // namespace zorvat
