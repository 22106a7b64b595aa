// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
// Trying a key map before playing: which of the controller's inputs the keys,
// mouse buttons and wheel steps held now would drive. The key codes of an
// input are decided by key capture itself, so a key lights exactly the
// inputs it would have been assigned to.
#pragma once

#include "keymap/KeyCapture.h"

#include <cstdint>
#include <map>
#include <vector>

namespace zorvat {

class KeyTable;
struct KeyMap;

// The key codes capture would put into a slot for `event` (none for an input
// capture ignores, two for left Ctrl with Left or Right).
std::vector<std::int32_t> CapturedKeyCodes(const CaptureEvent& event, bool leftCtrlDown);

// The slots (0..21, in order) whose key is one of `codes`.
std::vector<int> SlotsDrivenBy(const KeyMap& map, const KeyTable& table,
                               const std::vector<std::int32_t>& codes);

// A wheel step lights its inputs this long.
inline constexpr std::uint32_t kWheelLitMs = 300;

class KeyTester {
public:
    // A key or button goes down. `source` tells the physical key or button
    // apart, so that its release ends exactly what its press began.
    void Press(std::uint64_t source, const CaptureEvent& event, bool leftCtrlDown);
    void Release(std::uint64_t source);
    // A wheel step at `nowMs`: its inputs stay lit for kWheelLitMs.
    void WheelStep(const WheelInput& step, std::uint32_t nowMs);
    // Nothing held any more (the window lost the keyboard).
    void Clear();

    // The key codes held or lit at `nowMs`.
    std::vector<std::int32_t> CodesAt(std::uint32_t nowMs) const;
    // How long after `nowMs` the next wheel light goes out; 0 when none is lit.
    std::uint32_t MsToNextChange(std::uint32_t nowMs) const;

private:
    std::map<std::uint64_t, std::vector<std::int32_t>> m_held;
    std::map<std::int32_t, std::uint32_t> m_wheelUntil; // code -> end of its light
};

} // namespace zorvat
