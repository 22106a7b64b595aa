// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
// The JSON form of a key map to share:
//   {"inputs": {"select": "none", "l3": "A", ...}, "settings": {"DeadZone11": 29, ...}}
// with the names and values of keymap/KeyMapExchange.h.
#pragma once

#include "keymap/KeyMapExchange.h"

#include <string>
#include <string_view>

namespace zorvat {

class KeyTable;

// Two-space indented, UTF-8, ending in "\n".
std::string KeyMapToJson(const KeyMap& map, const KeyTable& table);

// Reads the JSON form. Refuses text that is not JSON, a top level other than an
// object of "inputs" and "settings" objects, a key name that is not a string, a
// setting that is not an integer, a name given twice, and whatever
// KeyMapFromEntries refuses.
ExchangeResult KeyMapFromJson(std::string_view text, const KeyTable& table);

} // namespace zorvat
