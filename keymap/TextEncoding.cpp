/*
 * Converts text between UTF-8, UTF-16LE and GBK, producing UTF-8 everywhere except Utf8ToUtf16LE.
 * DecodeUtf8 is the one strict decoder that every UTF-8 reader steps with, and AppendUtf8 is the
 * one encoder. An invalid byte is skipped one at a time and, where output is built, replaced by
 * U+FFFD. Utf16Length and Utf16Prefix therefore count such a byte as one unit, just as
 * Utf8ToUtf16LE writes one. GbkDecoder opens an iconv converter once in its constructor when
 * <iconv.h> exists, and reads bytes as Latin-1 when it does not or when the converter cannot be
 * opened.
 */
#include "keymap/TextEncoding.h"

#include <cstdint>

#if __has_include(<iconv.h>)
#include <iconv.h>
// Only this macro decides, at compile time, whether GbkDecoder can use iconv; without the header,
// Decode's Latin-1 loop is the only path.
#define ZORVAT_HAVE_ICONV 1
#endif

namespace zorvat {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Encodes one code point in 1 to 4 bytes chosen by its range; cp must be at most U+10FFFF. For
// example, U+20AC takes the three-byte branch: 0xE0|0x2, 0x80|0x02 and 0x80|0x2C give E2 82 AC.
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
    // Callers pass i < s.size(); only the continuation bytes are bounds-checked below.
    const auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) {
        cp = b0;
        return 1;
    }
    // The lead byte picks the length, its payload bits and the smallest value that length may
    // hold. C3 A9 gives len 2 and cp 0x03, then (0x03 << 6) | 0x29 = 0xE9, which is at least 0x80
    // and so valid. C0 80 decodes to 0, fails the minimum and is refused as overlong.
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
        // Bytes 0x80..0xBF are continuation bytes and 0xF8..0xFF start nothing, so neither can
        // open a character.
        return 0;
    }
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

// Empty input counts as valid; the scan stops at the first bad sequence.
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

std::string SanitizeUtf8(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    char32_t cp = 0;
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t len = DecodeUtf8(bytes, i, cp);
        // Only one byte is skipped, so a truncated E2 82 becomes two U+FFFD: E2 fails for want of
        // a third byte, then 82 fails as a lone continuation byte.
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
    // Integer division drops an odd trailing byte.
    const std::size_t count = units.size() / 2;
    auto unit = [&](std::size_t k) {
        return static_cast<char16_t>(static_cast<unsigned char>(units[2 * k])
                                     | (static_cast<unsigned char>(units[2 * k + 1]) << 8));
    };
    for (std::size_t k = 0; k < count; ++k) {
        const char16_t u = unit(k);
        // A pair D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600 and consumes both units.
        // A high surrogate with no low one after it, or a lone low one, falls through to U+FFFD.
        if (u >= 0xD800 && u <= 0xDBFF && k + 1 < count) {
            const char16_t low = unit(k + 1);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                AppendUtf8(out, 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (low - 0xDC00));
                ++k;
                continue;
            }
        }
        AppendUtf8(out, (u >= 0xD800 && u <= 0xDFFF) ? kReplacement : static_cast<char32_t>(u));
    }
    return out;
}

std::string Utf8ToUtf16LE(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size() * 2);
    // Each unit is written low byte first.
    auto put = [&](char32_t u) {
        out += static_cast<char>(u & 0xFF);
        out += static_cast<char>((u >> 8) & 0xFF);
    };
    char32_t cp = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        std::size_t len = DecodeUtf8(utf8, i, cp);
        // An invalid byte becomes one U+FFFD unit and advances one byte, as in SanitizeUtf8.
        if (len == 0) {
            cp = kReplacement;
            len = 1;
        }
        i += len;
        // This reverses the pair formula: 0x1F600 - 0x10000 = 0xF600 gives D800 + 0x3D = D83D and
        // DC00 + 0x200 = DE00.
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
        // Setting cp to 0 makes an invalid byte count as one unit, the same single U+FFFD that
        // Utf8ToUtf16LE writes for it.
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
        // The loop stops before a character that would go over the budget. With units 2, "aé"
        // followed by a four-byte character returns the 3 bytes of "aé"; a budget of 0 returns an
        // empty view.
        if (used + need > units)
            break;
        used += need;
        i += len;
    }
    return utf8.substr(0, i);
}

GbkDecoder::GbkDecoder()
{
#ifdef ZORVAT_HAVE_ICONV
    // iconv_open returns (iconv_t)-1 on failure; m_handle then stays null and Decode takes the
    // Latin-1 path.
    iconv_t cd = iconv_open("UTF-8", "GBK");
    if (cd != reinterpret_cast<iconv_t>(-1))
        m_handle = cd;
#endif
}

// Copying is deleted, so only this one object closes the handle.
GbkDecoder::~GbkDecoder()
{
#ifdef ZORVAT_HAVE_ICONV
    if (m_handle)
        iconv_close(static_cast<iconv_t>(m_handle));
#endif
}

std::string GbkDecoder::Decode(std::string_view bytes)
{
    std::string out;
    // A two-byte GBK character becomes at most three UTF-8 bytes, hence 3/2 of the input size.
    out.reserve(bytes.size() * 3 / 2);
#ifdef ZORVAT_HAVE_ICONV
    if (m_handle) {
        auto cd = static_cast<iconv_t>(m_handle);
        // Resets the converter's state so that nothing left over from an earlier call affects this
        // one.
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        std::size_t i = 0;
        char buffer[256];
        while (i < bytes.size()) {
            // ASCII passes straight through; iconv handles the rest.
            const auto b = static_cast<unsigned char>(bytes[i]);
            if (b < 0x80) {
                out += static_cast<char>(b);
                ++i;
                continue;
            }
            char* in = const_cast<char*>(bytes.data() + i);
            std::size_t inLeft = bytes.size() - i;
            // One character at a time is enough: GBK characters are at most two bytes.
            std::size_t take = inLeft >= 2 ? 2 : 1;
            char* outPtr = buffer;
            std::size_t outLeft = sizeof buffer;
            std::size_t inTake = take;
            // consumed counts the bytes iconv accepted. When it accepts none, as with a lone last
            // byte or a pair GBK does not define, the state is reset, one U+FFFD is written and
            // only the first byte is skipped, so the byte after it is tried again.
            const std::size_t r = iconv(cd, &in, &inTake, &outPtr, &outLeft);
            const std::size_t consumed = take - inTake;
            if (consumed > 0) {
                out.append(buffer, static_cast<std::size_t>(outPtr - buffer));
                i += consumed;
            } else {
                (void)r;
                iconv(cd, nullptr, nullptr, nullptr, nullptr);
                AppendUtf8(out, kReplacement);
                ++i;
            }
        }
        return out;
    }
#endif
    // Each byte is read as its own code point, so 0xE9 becomes U+00E9, written as C3 A9.
    for (char c : bytes)
        AppendUtf8(out, static_cast<unsigned char>(c));
    return out;
}

} // namespace zorvat
