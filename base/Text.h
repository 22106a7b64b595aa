// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
// The text layer at the bottom of the core: UTF-8 checks and repair, UTF-16LE,
// the Chinese ANSI code page (GBK, code page 936), blank and space tests, and
// the one reader of an integer at the start of a text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace zorvat {

// --- characters ----------------------------------------------------------------

// Space and tab.
bool IsBlank(char c);
// Space, tab, CR, LF, vertical tab and form feed (the C locale's isspace).
bool IsSpace(char c);
bool IsAscii(std::string_view text);

// 0 to 15 for '0'-'9', 'a'-'f' and 'A'-'F'; -1 for any other character.
constexpr int HexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The one hex writer: `value` in at least `digits` hex digits, zeros in front,
// upper-case by default ("0A" for Hex(10, 2)); Hex(0x54c, 4, HexCase::Lower)
// is "054c".
enum class HexCase { Upper, Lower };
std::string Hex(std::uint64_t value, int digits, HexCase letters = HexCase::Upper);
// Bytes as two lower-case hex digits each, without separators ("01cc00").
std::string HexBytes(const std::uint8_t* bytes, std::size_t count);

// `text` with every control character written as an escape, so that text from
// a file or from another program can be shown on a terminal or in a window as
// it is: the C0 controls and DEL as "\x1b", the C1 controls (U+0080-U+009F)
// as "\u009b". Everything else, bytes that are no UTF-8 included, stays.
std::string EscapeControls(std::string_view text);

// --- UTF-8 and UTF-16 -----------------------------------------------------------

// Well-formed UTF-8: no overlong forms, no surrogates, nothing beyond U+10FFFF.
bool IsValidUtf8(std::string_view bytes);

// Each byte that starts no well-formed sequence becomes U+FFFD.
std::string SanitizeUtf8(std::string_view bytes);

// One character of UTF-8 text: its code point and its length in bytes.
struct Utf8Char {
    char32_t Code = 0;
    std::size_t Length = 0; // 0: no well-formed character starts there
};
// The character that starts at byte `pos` of `text` (pos < text.size()); Length
// 0 for a byte that starts no well-formed sequence (a stray or cut byte, an
// overlong form, a surrogate, a value beyond U+10FFFF).
Utf8Char DecodeUtf8At(std::string_view text, std::size_t pos);

// `units` holds UTF-16LE code units (an odd last byte is ignored); lone
// surrogates become U+FFFD.
std::string Utf16LEToUtf8(std::string_view units);
// Invalid UTF-8 sequences become U+FFFD.
std::string Utf8ToUtf16LE(std::string_view utf8);

// How many UTF-16 code units a valid UTF-8 text takes.
std::size_t Utf16Length(std::string_view utf8);
// The longest start of a valid UTF-8 text that fits into `units` UTF-16 code
// units, never ending inside a character.
std::string_view Utf16Prefix(std::string_view utf8, std::size_t units);

// --- the Chinese ANSI code page ---------------------------------------------------

// Decodes GBK (code page 936) text to UTF-8; a byte that starts no character of
// the code page becomes U+FFFD. Where the system has no converter for it, the
// text is taken as UTF-8 (repaired) and only ASCII counts as clean.
class GbkDecoder {
public:
    GbkDecoder();
    ~GbkDecoder();
    GbkDecoder(const GbkDecoder&) = delete;
    GbkDecoder& operator=(const GbkDecoder&) = delete;

    // `clean` (when given) tells whether every byte was part of a character.
    std::string Decode(std::string_view bytes, bool* clean = nullptr);

private:
    void* m_handle = nullptr; // iconv_t
};

// --- the integer at the start of a text ------------------------------------------

struct LeadingInteger {
    std::int32_t Value = 0; // saturated to the int32 range
    bool HasDigits = false; // at least one digit was read
    bool Overflow = false;  // the digits named a number beyond the int32 range
    std::size_t End = 0;    // index just past the last character read
};

// How a number is written. Every reader reads up to the first character that is
// no digit of the number's base; beyond the int32 range the value stops at the
// nearest bound (Overflow tells).
struct IntegerSyntax {
    enum class Skip : unsigned char {
        Nothing,
        Blanks,  // space and tab
        Spaces,  // the C locale's isspace
        Controls // every character up to and including the space (U+0000-U+0020)
    };
    enum class Base : unsigned char {
        Decimal,
        // strtol with base 16: an optional "0x" or "0X" (taken only when a hex
        // digit follows it), then hexadecimal digits.
        Hex,
        // RtlUnicodeStringToInteger with base 0: "0x" hexadecimal, "0o" octal,
        // "0b" binary, prefixes in lower case only; anything else decimal
        // (leading zeros too).
        Prefixed,
    };
    Skip LeadingSkip = Skip::Nothing;
    bool AllowPlus = true;
    Base NumberBase = Base::Decimal;
};

// GetPrivateProfileInt: blanks and control characters, a sign, a prefixed number.
inline constexpr IntegerSyntax kProfileInteger{IntegerSyntax::Skip::Controls, true,
                                               IntegerSyntax::Base::Prefixed};
// strtol(text, end, 16).
inline constexpr IntegerSyntax kStrtolHex{IntegerSyntax::Skip::Spaces, true, IntegerSyntax::Base::Hex};
// atoi: white space, a sign, decimal digits.
inline constexpr IntegerSyntax kAtoi{IntegerSyntax::Skip::Spaces, true, IntegerSyntax::Base::Decimal};

// From `pos`: what `syntax` skips, an optional sign ("+" only when allowed),
// then the number. A text with no digit where the number belongs reads nothing
// (HasDigits false, Value 0, End = pos); a base prefix with no digit after it
// reads nothing either.
LeadingInteger ReadLeadingInteger(std::string_view text, std::size_t pos, const IntegerSyntax& syntax);

} // namespace zorvat
