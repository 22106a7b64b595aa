// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
#include "base/Text.h"

#include <cerrno>
#include <cstdint>
#include <limits>

#if __has_include(<iconv.h>)
#include <iconv.h>
// Decides whether GbkDecoder converts through iconv or falls back to checking the bytes as UTF-8.
#define ZORVAT_HAVE_ICONV 1
#endif

namespace zorvat {

namespace {

// Put in place of each byte that is not valid UTF-8 and of each lone UTF-16 surrogate.
constexpr char32_t kReplacement = 0xFFFD;

// Does not check `cp`; callers pass only decoded scalars or kReplacement. U+4E2D takes the
// three-byte branch and gives E4 B8 AD.
void AppendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Decodes one UTF-8 character at `i`; returns its length, or 0 for an invalid
// sequence (overlong forms, surrogates and values beyond U+10FFFF included).
std::size_t DecodeUtf8(std::string_view s, std::size_t i, char32_t& cp)
{
    const auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) {
        cp = b0;
        return 1;
    }
    // `min` is the smallest value each length may carry, so overlong forms such as C0 80 (the
    // value 0 in two bytes) are rejected at the final check.
    std::size_t len = 0;
    char32_t min = 0;
    if ((b0 & 0xE0) == 0xC0) {
        len = 2;
        cp = b0 & 0x1F;
        min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        len = 3;
        cp = b0 & 0x0F;
        min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        len = 4;
        cp = b0 & 0x07;
        min = 0x10000;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is invalid.
    if (i + len > s.size())
        return 0;
    for (std::size_t k = 1; k < len; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (b & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return len;
}

} // namespace

bool IsValidUtf8(std::string_view bytes)
{
    char32_t cp = 0;
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t len = DecodeUtf8(bytes, i, cp);
        if (len == 0)
            return false;
        i += len;
    }
    return true;
}

// `pos` must be less than text.size(), because DecodeUtf8 reads the lead byte unchecked; an
// invalid sequence gives Length 0 and Code 0.
Utf8Char DecodeUtf8At(std::string_view text, std::size_t pos)
{
    Utf8Char c;
    c.Length = DecodeUtf8(text, pos, c.Code);
    if (c.Length == 0)
        c.Code = 0;
    return c;
}

std::string SanitizeUtf8(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    char32_t cp = 0;
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t len = DecodeUtf8(bytes, i, cp);
        // Only one byte is skipped, so decoding picks up again at the next byte. "\xE4\xB8A" gives
        // U+FFFD for E4, U+FFFD for the lone continuation B8, then 'A'.
        if (len == 0) {
            AppendUtf8(out, kReplacement);
            ++i;
        } else {
            out.append(bytes.substr(i, len));
            i += len;
        }
    }
    return out;
}

std::string Utf16LEToUtf8(std::string_view units)
{
    std::string out;
    out.reserve(units.size());
    // An odd last byte is not a whole unit and is dropped.
    const std::size_t count = units.size() / 2;
    auto unit = [&](std::size_t k) {
        return static_cast<char16_t>(static_cast<unsigned char>(units[2 * k]) |
                                     (static_cast<unsigned char>(units[2 * k + 1]) << 8));
    };
    for (std::size_t k = 0; k < count; ++k) {
        const char16_t u = unit(k);
        // A high surrogate followed by a low one forms a single code point: D83D DE00 gives
        // 0x10000 + (0x3D << 10) + 0x200 = U+1F600.
        if (u >= 0xD800 && u <= 0xDBFF && k + 1 < count) {
            const char16_t low = unit(k + 1);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                AppendUtf8(out, 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (low - 0xDC00));
                ++k;
                continue;
            }
        }
        // A surrogate that is not part of a valid pair becomes U+FFFD.
        AppendUtf8(out, (u >= 0xD800 && u <= 0xDFFF) ? kReplacement : static_cast<char32_t>(u));
    }
    return out;
}

std::string Utf8ToUtf16LE(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size() * 2);
    auto put = [&](char32_t u) {
        out += static_cast<char>(u & 0xFF);
        out += static_cast<char>((u >> 8) & 0xFF);
    };
    char32_t cp = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        std::size_t len = DecodeUtf8(utf8, i, cp);
        // Each invalid byte becomes one U+FFFD unit, the same as in SanitizeUtf8.
        if (len == 0) {
            cp = kReplacement;
            len = 1;
        }
        i += len;
        // Code points above U+FFFF are split into a surrogate pair: U+1F600 gives 0xD800 + 0x3D
        // and 0xDC00 + 0x200, that is D83D DE00.
        if (cp >= 0x10000) {
            put(0xD800 + ((cp - 0x10000) >> 10));
            put(0xDC00 + ((cp - 0x10000) & 0x3FF));
        } else {
            put(cp);
        }
    }
    return out;
}

std::size_t Utf16Length(std::string_view utf8)
{
    std::size_t units = 0;
    char32_t cp = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        std::size_t len = DecodeUtf8(utf8, i, cp);
        // An invalid byte counts as one unit, matching the single U+FFFD that Utf8ToUtf16LE writes
        // for it.
        if (len == 0) {
            len = 1;
            cp = 0;
        }
        units += cp >= 0x10000 ? 2 : 1;
        i += len;
    }
    return units;
}

std::string_view Utf16Prefix(std::string_view utf8, std::size_t units)
{
    std::size_t used = 0;
    std::size_t i = 0;
    char32_t cp = 0;
    while (i < utf8.size()) {
        std::size_t len = DecodeUtf8(utf8, i, cp);
        if (len == 0) {
            len = 1;
            cp = 0;
        }
        const std::size_t need = cp >= 0x10000 ? 2 : 1;
        // A character needing two units is never split, so asking for 1 unit of a text that starts
        // with U+1F600 gives an empty view.
        if (used + need > units)
            break;
        used += need;
        i += len;
    }
    return utf8.substr(0, i);
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

bool IsAscii(std::string_view text)
{
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

std::string Hex(std::uint64_t value, int digits, HexCase letters)
{
    const char* const kDigits = letters == HexCase::Upper ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string text;
    // The do-while writes at least one digit, so 0 gives "0".
    do {
        text.insert(text.begin(), kDigits[value & 0xFu]);
        value >>= 4;
    } while (value != 0);
    // `digits` only pads with zeros and never cuts: Hex(5, 2) gives "05", and Hex(0xABC, 2) keeps
    // all three digits.
    if (digits > 0 && text.size() < static_cast<std::size_t>(digits))
        text.insert(0, static_cast<std::size_t>(digits) - text.size(), '0');
    return text;
}

std::string HexBytes(const std::uint8_t* bytes, std::size_t count)
{
    std::string hex;
    hex.reserve(count * 2);
    for (std::size_t i = 0; i < count; ++i)
        hex += Hex(bytes[i], 2, HexCase::Lower);
    return hex;
}

GbkDecoder::GbkDecoder()
{
#ifdef ZORVAT_HAVE_ICONV
    // Tries CP936 first and GBK second; when neither opens, no handle is stored and Decode uses
    // the fallback below.
    iconv_t cd = iconv_open("UTF-8", "CP936");
    if (cd == reinterpret_cast<iconv_t>(-1))
        cd = iconv_open("UTF-8", "GBK");
    if (cd != reinterpret_cast<iconv_t>(-1))
        m_handle = cd;
#endif
}

GbkDecoder::~GbkDecoder()
{
#ifdef ZORVAT_HAVE_ICONV
    if (m_handle)
        iconv_close(static_cast<iconv_t>(m_handle));
#endif
}

std::string GbkDecoder::Decode(std::string_view bytes, bool* clean)
{
    bool allRead = true;
    std::string out;
#ifdef ZORVAT_HAVE_ICONV
    if (m_handle) {
        auto cd = static_cast<iconv_t>(m_handle);
        // Resets the conversion state so that nothing left over from an earlier call carries into
        // this one.
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        out.reserve(bytes.size() * 3 / 2);
        char buffer[4096];
        char* src = const_cast<char*>(bytes.data());
        std::size_t srcLeft = bytes.size();
        while (srcLeft > 0) {
            char* dst = buffer;
            std::size_t dstLeft = sizeof buffer;
            // iconv moves `src` and `srcLeft` forward. E2BIG only means the buffer is full, so the
            // loop appends what was converted and goes round again; errno is saved before append
            // can change it.
            const std::size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
            const int why = errno;
            out.append(buffer, sizeof buffer - dstLeft);
            // The offending byte is replaced by U+FFFD and skipped, and the state is reset, so
            // conversion goes on after it.
            if (r == static_cast<std::size_t>(-1) && why != E2BIG) {
                // EILSEQ (no character of the code page) or EINVAL (cut short)
                allRead = false;
                AppendUtf8(out, kReplacement);
                ++src;
                --srcLeft;
                iconv(cd, nullptr, nullptr, nullptr, nullptr);
            }
        }
        if (clean)
            *clean = allRead;
        return out;
    }
#endif
    // Without iconv the bytes are checked as UTF-8, and the result counts as clean only when every
    // byte is ASCII.
    if (clean)
        *clean = IsAscii(bytes);
    return SanitizeUtf8(bytes);
}

namespace {

int DigitValue(char c, int base)
{
    // A hex digit at or above the base, such as '9' in base 8, is treated as a non-digit.
    const int d = HexDigitValue(c);
    return d < base ? d : -1;
}

bool Skipped(char c, IntegerSyntax::Skip skip)
{
    switch (skip) {
    case IntegerSyntax::Skip::Nothing:
        return false;
    case IntegerSyntax::Skip::Blanks:
        return IsBlank(c);
    case IntegerSyntax::Skip::Spaces:
        return IsSpace(c);
    case IntegerSyntax::Skip::Controls:
        // Skips every byte up to 0x20, which takes in the space as well as the control characters.
        return static_cast<unsigned char>(c) <= 0x20;
    }
    return false;
}

} // namespace

LeadingInteger ReadLeadingInteger(std::string_view text, std::size_t pos, const IntegerSyntax& syntax)
{
    LeadingInteger result;
    // End stays at `pos` when no digit follows, even if blanks or a sign were passed over.
    result.End = pos;
    std::size_t i = pos;
    while (i < text.size() && Skipped(text[i], syntax.LeadingSkip))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || (syntax.AllowPlus && text[i] == '+'))) {
        negative = text[i] == '-';
        ++i;
    }
    int base = 10;
    const bool zeroAndMore = i + 1 < text.size() && text[i] == '0';
    if (syntax.NumberBase == IntegerSyntax::Base::Hex) {
        // "0x" is skipped only when a hex digit follows it, so "0xZ" reads as 0 and ends at 'x'.
        // Digits without the prefix are read as hex too: "ff" gives 255.
        if (zeroAndMore && (text[i + 1] == 'x' || text[i + 1] == 'X') && i + 2 < text.size() &&
            HexDigitValue(text[i + 2]) >= 0)
            i += 2;
        base = 16;
    } else if (syntax.NumberBase == IntegerSyntax::Base::Prefixed && zeroAndMore) {
        const char mark = text[i + 1];
        // Only the lowercase marks x, o and b are recognised; "0X1F" reads as 0 and stops at 'X'.
        base = mark == 'x' ? 16 : mark == 'o' ? 8 : mark == 'b' ? 2 : 10;
        if (base != 10)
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
        // The value stops growing once it is past 2^31, which keeps it inside 64 bits, but the
        // loop still takes in every digit so End covers the whole run.
        if (magnitude <= kLimit)
            magnitude = magnitude * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(d);
    }
    if (i == firstDigit)
        return result;

    result.HasDigits = true;
    result.End = i;
    constexpr auto kMax = static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max());
    if (negative) {
        // The negative side allows one more: "-2147483648" is exact, while "-2147483649" sets
        // Overflow and gives INT32_MIN.
        if (magnitude > kMax + 1) {
            result.Overflow = true;
            result.Value = std::numeric_limits<std::int32_t>::min();
        } else {
            // The negation is done in 64 bits because 2^31 does not fit in int32.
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

std::string EscapeControls(std::string_view text)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // C0 controls and DEL become "\x" plus two digits: ESC gives "\x1b".
        if (c < 0x20 || c == 0x7F) {
            out += "\\x";
            out += kDigits[c >> 4];
            out += kDigits[c & 0x0F];
        } else if (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                   static_cast<unsigned char>(text[i + 1]) <= 0x9F) {
            const auto code = static_cast<unsigned char>(text[++i]);
            out += "\\u00";
            out += kDigits[code >> 4];
            out += kDigits[code & 0x0F];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

} // namespace zorvat
