// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
// The names of keys as the programs show them: the key table's names (Chinese
// for the keys whose names are words), or English names by key code when the
// program speaks English. The key table itself stays as it is.
#pragma once

#include "base/Language.h"

#include <cstdint>
#include <string>

namespace zorvat {

// The English name of a key code, or null for a key whose table name (a
// letter, a digit, F1...) is the same in every language.
const char* EnglishKeyName(std::int32_t keyCode);

// The name to show for a key table row in `language`; the table's own name for
// the empty row and for keys named alike in every language.
std::string KeyDisplayName(std::int32_t keyCode, const std::string& tableName, Language language);
// The same in the language the program speaks.
std::string KeyDisplayName(std::int32_t keyCode, const std::string& tableName);

} // namespace zorvat
