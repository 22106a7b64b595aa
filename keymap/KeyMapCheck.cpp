// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
#include "keymap/KeyMapCheck.h"

#include "keytable/KeyTable.h"

#include <algorithm>

namespace zorvat {

std::vector<SettingProblem> CheckSettings(const KeyMap& map)
{
    std::vector<SettingProblem> problems;
    const auto values = map.MouseValues();
    // Values are read in exchange order, so problems come out sorted by position; position 9, for
    // example, is field 0 of group 2 with key "DeadZone12".
    for (int position = 0; position < kMouseValueCount; ++position) {
        const int field = position % kMouseFieldCount;
        const int group = position < kMouseFieldCount ? 1 : 2;
        const MouseFieldInfo& info = MouseFields()[static_cast<std::size_t>(field)];
        const std::int32_t value = values[static_cast<std::size_t>(position)];
        if (value < info.Min || value > info.Max)
            problems.push_back(
                {position, field, group, MouseKeyName(field, group), value, info.Min, info.Max});
    }
    return problems;
}

Message SettingProblemMessage(const SettingProblem& problem)
{
    return Message(Msg::SettingOutside, {problem.KeyName, problem.Value, problem.Min, problem.Max});
}

std::vector<int> SlotsOutsideTable(const KeyMap& map, const KeyTable& table)
{
    std::vector<int> slots;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        // Each slot is tested on its own, so two slots holding the same bad index are both listed.
        if (!table.Contains(map.Slots[static_cast<std::size_t>(slot)]))
            slots.push_back(slot);
    }
    return slots;
}

std::vector<SharedKey> FindSharedKeys(const KeyMap& map, const KeyTable& table)
{
    std::vector<SharedKey> shared;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const std::int32_t row = map.Slots[static_cast<std::size_t>(slot)];
        // Skipping row 0 keeps inputs with no key from being reported as sharing the empty key.
        if (row <= 0 || !table.Contains(row))
            continue;
        // A linear search over the rows found so far; a row is appended when its first slot is
        // met, which gives the order of first slots.
        auto it = std::find_if(shared.begin(), shared.end(), [row](const SharedKey& key) {
            return key.Row == static_cast<std::size_t>(row);
        });
        if (it == shared.end())
            shared.push_back({static_cast<std::size_t>(row), {slot}});
        else
            it->Slots.push_back(slot);
    }
    // Rows met by only one slot are dropped only after all slots are grouped.
    std::erase_if(shared, [](const SharedKey& key) { return key.Slots.size() < 2; });
    return shared;
}

std::vector<int> SlotsSharingKeyWith(const KeyMap& map, const KeyTable& table, int slot)
{
    std::vector<int> others;
    if (slot < 0 || slot >= kSlotCount)
        return others;
    // Each slot holds one row, so at most one group contains the slot and contributes to the
    // result.
    for (const SharedKey& key : FindSharedKeys(map, table)) {
        if (std::find(key.Slots.begin(), key.Slots.end(), slot) == key.Slots.end())
            continue;
        for (int other : key.Slots) {
            if (other != slot)
                others.push_back(other);
        }
    }
    return others;
}

} // namespace zorvat
