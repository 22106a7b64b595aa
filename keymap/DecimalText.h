// Reading the integer at the start of a text, the way the Windows and C
// runtime functions the .km format and the form rely on read one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace zorvat {

struct LeadingInteger {
    std::int32_t Value = 0;     // saturated to the int32 range
    bool HasDigits = false;     // at least one digit was read
    bool Overflow = false;      // the digits named a number beyond the int32 range
    std::size_t End = 0;        // index just past the last character read
};

// Space and tab.
bool IsBlank(char c);
// Space, tab, CR, LF, vertical tab and form feed (the C locale's isspace).
bool IsSpace(char c);

// From `pos`: an optional sign ("+" only when `allowPlus`), then decimal digits
// (or "0x" and hex digits when `allowHex`). Stops at the first other character.
// A sign with no digits after it reads nothing (HasDigits false, End = pos).
LeadingInteger ReadLeadingInteger(std::string_view text, std::size_t pos, bool allowPlus, bool allowHex = false);

} // namespace zorvat
