// The names of keys as the editor shows them: the key table's names (Chinese
// for the keys whose names are words), or English names by key code when the
// editor speaks English. The key table itself stays as it is.
#pragma once

#include <QString>

#include <cstdint>
#include <string>

namespace zorvat {

// Whether key names are shown in English (set once at start-up).
void SetEnglishKeyNames(bool english);
bool EnglishKeyNames();

// The English name of a key code, or an empty string for a key whose table
// name (a letter, a digit, F1...) is the same in every language.
QString EnglishKeyName(std::int32_t keyCode);

// The name to show for a key table row.
QString KeyDisplayName(std::int32_t keyCode, const std::string& tableName);

} // namespace zorvat
