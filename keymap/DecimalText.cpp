/*
 * Reads a signed 32-bit integer from a given position in a text: an optional sign, an optional
 * "0x" prefix, then digits. It saturates instead of wrapping, and reports where reading stopped
 * and whether any digit was seen.
 */
#include "keymap/DecimalText.h"

#include "keytable/HexDigit.h"

#include <limits>

namespace zorvat {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

namespace {

// HexDigitValue's result only counts when it is below the base, so in base 10 a hex letter is no
// digit and "12a" stops before the a.
int DigitValue(char c, int base)
{
    const int d = HexDigitValue(c);
    return d < base ? d : -1;
}

} // namespace

LeadingInteger ReadLeadingInteger(std::string_view text, std::size_t pos, bool allowPlus, bool allowHex)
{
    LeadingInteger result;
    result.End = pos;
    std::size_t i = pos;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || (allowPlus && text[i] == '+'))) {
        negative = text[i] == '-';
        ++i;
    }
    int base = 10;
    // "0x" switches to base 16 only when a hex digit follows it, so "0x" or "0xg" reads just the 0
    // in base 10 and ends at the x.
    if (allowHex && i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')
        && i + 2 < text.size() && DigitValue(text[i + 2], 16) >= 0) {
        base = 16;
        i += 2;
    }
    // Accumulate the magnitude; anything beyond 2^31 saturates.
    constexpr std::uint64_t kLimit = std::uint64_t{1} << 31;
    std::uint64_t magnitude = 0;
    const std::size_t firstDigit = i;
    for (; i < text.size(); ++i) {
        const int d = DigitValue(text[i], base);
        if (d < 0)
            break;
        // Once the magnitude passes 2^31 it stops growing, so any run of digits fits in 64 bits
        // and still counts as overflow: "99999999999" gives INT32_MAX with Overflow set.
        if (magnitude <= kLimit)
            magnitude = magnitude * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(d);
    }
    if (i == firstDigit)
        return result;

    result.HasDigits = true;
    result.End = i;
    constexpr auto kMax = static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max());
    if (negative) {
        // A negative number may reach one past kMax, so "-2147483648" gives INT32_MIN without
        // Overflow.
        if (magnitude > kMax + 1) {
            result.Overflow = true;
            result.Value = std::numeric_limits<std::int32_t>::min();
        } else {
            result.Value = static_cast<std::int32_t>(-static_cast<std::int64_t>(magnitude));
        }
    } else if (magnitude > kMax) {
        result.Overflow = true;
        result.Value = std::numeric_limits<std::int32_t>::max();
    } else {
        result.Value = static_cast<std::int32_t>(magnitude);
    }
    return result;
}

} // namespace zorvat
