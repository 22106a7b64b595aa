// Text conversions for files written on Windows: UTF-16LE, UTF-8 and the
// Chinese ANSI code page (GBK, code page 936), all towards UTF-8.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zorvat {

bool IsValidUtf8(std::string_view bytes);

// Invalid sequences become U+FFFD.
std::string SanitizeUtf8(std::string_view bytes);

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

// Decodes GBK text; a byte that does not start a GBK character becomes U+FFFD.
// Where the system has no GBK converter, bytes 0x80..0xFF are read as Latin-1.
class GbkDecoder {
public:
    GbkDecoder();
    ~GbkDecoder();
    GbkDecoder(const GbkDecoder&) = delete;
    GbkDecoder& operator=(const GbkDecoder&) = delete;

    std::string Decode(std::string_view bytes);

private:
    void* m_handle = nullptr;   // iconv_t
};

} // namespace zorvat
