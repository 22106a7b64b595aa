// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
// Checks of a whole key map, shared by the editor and zorvatctl: settings out
// of their ranges, slots naming rows the key table does not have, and keys
// assigned to more than one input.
#pragma once

#include "base/Message.h"
#include "keymap/KeyMap.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace zorvat {

class KeyTable;

struct SettingProblem {
    int Position = 0;    // exchange position 0..17 (group 1 fields, then group 2)
    int Field = 0;       // MouseField
    int Group = 1;       // 1 or 2
    std::string KeyName; // the .km key, "DeadZone11"
    std::int32_t Value = 0;
    std::int32_t Min = 0;
    std::int32_t Max = 0;
};

// The mouse values of `map` outside their ranges, in exchange order.
std::vector<SettingProblem> CheckSettings(const KeyMap& map);

// A setting out of its range: "DeadZone11 is 0, outside 1..100".
Message SettingProblemMessage(const SettingProblem& problem);

// The slots whose index the key table does not have (negative or too large).
std::vector<int> SlotsOutsideTable(const KeyMap& map, const KeyTable& table);

struct SharedKey {
    std::size_t Row = 0;    // the key table row, never the empty row 0
    std::vector<int> Slots; // two or more, in slot order
};

// The key table rows assigned to two or more slots, in row order of their
// first slot. Indices the table does not have are left out.
std::vector<SharedKey> FindSharedKeys(const KeyMap& map, const KeyTable& table);

// The slots other than `slot` that share its key; empty when the key is not
// shared or is the empty row.
std::vector<int> SlotsSharingKeyWith(const KeyMap& map, const KeyTable& table, int slot);

} // namespace zorvat
