// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
// The names by which a user writes an input, a setting and a key in text: on
// zorvatctl's command line and in the JSON and CSV forms of a key map. Letter
// case does not count and blanks may be written as "-": "D-pad up", "d-pad-up"
// and "D-PAD-UP" name the same input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zorvat {

class KeyTable;

// A name folded for comparison: ASCII letters in lower case, blanks as "-".
std::string FoldName(std::string_view name);

// How an input (slot 0..21) is written: its English name folded, "d-pad-up".
std::string InputWord(int slot);

// The slot a slot number (0..21) or an input's name names.
std::optional<int> FindInput(const std::string& word);

// The exchange position 0..17 of a .km mouse key ("DeadZone11").
std::optional<int> FindSetting(const std::string& word);

// The first key table row with the name, the table's own or the English one
// (the empty row 0 has none). Rows that share a name (the keypad keys, once for
// each key code) give their first row: the one a press of that keypad key gives
// in capture.
std::optional<std::size_t> FindKeyRow(const KeyTable& table, const std::string& word);

// F1 to F8 drive the converter's calibration; capture and the key list leave them out.
bool IsReservedKeyCode(std::int32_t code);

} // namespace zorvat
