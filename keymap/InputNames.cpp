// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
#include "keymap/InputNames.h"

#include "keymap/KeyCapture.h"
#include "keymap/KeyMap.h"
#include "keytable/KeyNames.h"
#include "keytable/KeyTable.h"

#include <array>

namespace zorvat {

// Lower-cases ASCII letters and turns space and tab into '-', so "Left Stick" and "left-stick"
// both fold to "left-stick"; other bytes stay.
std::string FoldName(std::string_view name)
{
    std::string folded(name);
    for (char& c : folded) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        else if (c == ' ' || c == '\t')
            c = '-';
    }
    return folded;
}

std::string InputWord(int slot)
{
    // `slot` must lie within Slots(); nothing checks it.
    return FoldName(Slots()[static_cast<std::size_t>(slot)].InputEn);
}

std::optional<int> FindInput(const std::string& word)
{
    // An all-digit word is a slot number, never a name: one or two digits below kSlotCount give
    // that slot, anything else such as "007" gives nothing.
    if (!word.empty() && word.find_first_not_of("0123456789") == std::string::npos) {
        if (word.size() <= 2 && std::stoi(word) < kSlotCount)
            return std::stoi(word);
        return std::nullopt;
    }
    // The words, folded once: an import may ask for tens of thousands of names.
    static const std::array<std::string, kSlotCount> words = [] {
        std::array<std::string, kSlotCount> all;
        for (int slot = 0; slot < kSlotCount; ++slot)
            all[static_cast<std::size_t>(slot)] = InputWord(slot);
        return all;
    }();
    const std::string folded = FoldName(word);
    for (int slot = 0; slot < kSlotCount; ++slot)
        if (words[static_cast<std::size_t>(slot)] == folded)
            return slot;
    return std::nullopt;
}

std::optional<int> FindSetting(const std::string& word)
{
    static const std::array<std::string, kMouseValueCount> keys = [] {
        std::array<std::string, kMouseValueCount> all;
        for (int position = 0; position < kMouseValueCount; ++position) {
            // Positions below kMouseFieldCount are group 1, the rest group 2, and position %
            // kMouseFieldCount picks the field, so kMouseFieldCount + 1 is field 1 of group 2.
            const int group = position < kMouseFieldCount ? 1 : 2;
            all[static_cast<std::size_t>(position)] =
                FoldName(MouseKeyName(position % kMouseFieldCount, group));
        }
        return all;
    }();
    const std::string folded = FoldName(word);
    for (int position = 0; position < kMouseValueCount; ++position)
        if (keys[static_cast<std::size_t>(position)] == folded)
            return position;
    return std::nullopt;
}

std::optional<std::size_t> FindKeyRow(const KeyTable& table, const std::string& word)
{
    const std::string folded = FoldName(word);
    // Row 0 and rows with no name are skipped; the first row whose own or English name folds to
    // the word wins.
    for (std::size_t row = 1; row < table.Count(); ++row) {
        const KeyTableEntry& entry = table.Entry(row);
        if (entry.Name.empty())
            continue;
        const char* english = EnglishKeyName(entry.KeyCode);
        if (FoldName(entry.Name) == folded || (english != nullptr && FoldName(english) == folded))
            return row;
    }
    return std::nullopt;
}

bool IsReservedKeyCode(std::int32_t code)
{
    // Every code from F1 through F8 counts, both ends included.
    return code >= static_cast<std::int32_t>(vk::F1) && code <= static_cast<std::int32_t>(vk::F8);
}

} // namespace zorvat
