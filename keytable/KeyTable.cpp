#include "keytable/KeyTable.h"

#include "keytable/HexDigit.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iconv.h>
#include <memory>
#include <span>
#include <system_error>

namespace zorvat {

namespace {

// A table line counts up to this many characters (not counting its line end);
// the rest of a longer line is read and thrown away. Keeping the first part
// rather than skipping the line keeps every later row at its index, and a row's
// fields stand at its start; a line that shows no "," within its first 1023
// characters is skipped like any line without a comma. (So a name is never cut:
// the comma after it lies within the part kept.)
constexpr std::size_t kMaxLineLength = 1023;
// The file is read in pieces of this size.
constexpr std::size_t kReadChunk = 64 * 1024;

bool IsCSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// A number field, read as strtol reads base 16 with a 32-bit long: blanks, a
// sign, "0x" or "0X", hexadecimal digits up to the first other character. No
// digits read as 0; values beyond the 32-bit range stop at its ends.
std::int32_t ParseHexField(std::string_view field)
{
    std::size_t i = 0;
    while (i < field.size() && IsCSpace(field[i]))
        ++i;
    bool negative = false;
    if (i < field.size() && (field[i] == '+' || field[i] == '-')) {
        negative = field[i] == '-';
        ++i;
    }
    if (i + 2 < field.size() && field[i] == '0' && (field[i + 1] == 'x' || field[i + 1] == 'X') &&
        HexDigitValue(field[i + 2]) >= 0)
        i += 2;
    constexpr std::int64_t kBeyond = std::int64_t{1} << 32;   // past either end of the range
    std::int64_t value = 0;
    for (; i < field.size(); ++i) {
        const int digit = HexDigitValue(field[i]);
        if (digit < 0)
            break;
        if (value < kBeyond)
            value = value * 16 + digit;
    }
    if (negative)
        value = -value;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
}

// Length of the well-formed UTF-8 sequence at the start of `s`, or 0.
std::size_t Utf8SequenceLength(std::string_view s)
{
    const auto b0 = static_cast<unsigned char>(s[0]);
    if (b0 < 0x80)
        return 1;
    std::size_t length;
    unsigned char low = 0x80, high = 0xBF;   // allowed range of the second byte
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        length = 2;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        length = 3;
        if (b0 == 0xE0)
            low = 0xA0;   // no overlong forms
        if (b0 == 0xED)
            high = 0x9F;   // no surrogates
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        length = 4;
        if (b0 == 0xF0)
            low = 0x90;
        if (b0 == 0xF4)
            high = 0x8F;   // nothing beyond U+10FFFF
    } else {
        return 0;
    }
    if (s.size() < length)
        return 0;
    for (std::size_t k = 1; k < length; ++k) {
        const auto b = static_cast<unsigned char>(s[k]);
        if (b < (k == 1 ? low : 0x80) || b > (k == 1 ? high : 0xBF))
            return 0;
    }
    return length;
}

bool IsValidUtf8(std::string_view s)
{
    while (!s.empty()) {
        const std::size_t n = Utf8SequenceLength(s);
        if (n == 0)
            return false;
        s.remove_prefix(n);
    }
    return true;
}

bool IsAscii(std::string_view s)
{
    return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";   // U+FFFD

// UTF-8 text with every byte that starts no well-formed sequence replaced by U+FFFD.
std::string RepairUtf8(std::string_view s)
{
    std::string out;
    out.reserve(s.size());
    while (!s.empty()) {
        const std::size_t n = Utf8SequenceLength(s);
        if (n == 0) {
            out += kReplacement;
            s.remove_prefix(1);
        } else {
            out.append(s.substr(0, n));
            s.remove_prefix(n);
        }
    }
    return out;
}

// Names saved in the Chinese ANSI code page (GBK, code page 936), turned into UTF-8.
class Cp936Decoder {
public:
    Cp936Decoder()
    {
        m_cd = iconv_open("UTF-8", "CP936");
        if (m_cd == kNone)
            m_cd = iconv_open("UTF-8", "GBK");
    }
    ~Cp936Decoder()
    {
        if (m_cd != kNone)
            iconv_close(m_cd);
    }
    Cp936Decoder(const Cp936Decoder&) = delete;
    Cp936Decoder& operator=(const Cp936Decoder&) = delete;

    // The text in UTF-8; a byte that starts no character of the code page
    // becomes U+FFFD. `clean` tells whether that never happened.
    std::string Decode(std::string_view in, bool* clean)
    {
        *clean = true;
        if (m_cd == kNone) {   // no converter on this system: keep what ASCII there is
            *clean = IsAscii(in);
            return RepairUtf8(in);
        }
        iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        std::string out;
        std::string buffer(in.size() * 2 + 16, '\0');
        char* src = const_cast<char*>(in.data());
        std::size_t srcLeft = in.size();
        while (srcLeft > 0) {
            char* dst = buffer.data();
            std::size_t dstLeft = buffer.size();
            const std::size_t r = iconv(m_cd, &src, &srcLeft, &dst, &dstLeft);
            out.append(buffer.data(), buffer.size() - dstLeft);
            if (r == static_cast<std::size_t>(-1) && errno != E2BIG) {
                // EILSEQ (not a character of the code page) or EINVAL (cut short)
                *clean = false;
                out += kReplacement;
                ++src;
                --srcLeft;
                iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
            }
        }
        return out;
    }

private:
    static inline const iconv_t kNone = reinterpret_cast<iconv_t>(-1);
    iconv_t m_cd;
};

std::string ErrnoText(int error)
{
    return std::system_category().message(error);
}

} // namespace

// Reads a key table from bytes given piece by piece, appending the rows to a
// KeyTable. Line ends may fall anywhere between pieces.
class KeyTableReader {
public:
    explicit KeyTableReader(KeyTable& table) : m_table(table), m_firstRow(table.m_rows.size()) {}

    // False once the load has ended at a line that begins with ",".
    bool Feed(std::string_view data)
    {
        while (!data.empty() && !m_stopped) {
            const void* lf = std::memchr(data.data(), '\n', data.size());
            const std::size_t pieceLength =
                lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - data.data()) : data.size();
            Collect(data.substr(0, pieceLength));
            if (!lf)
                break;
            EndLine();
            data.remove_prefix(pieceLength + 1);
        }
        return !m_stopped;
    }

    // End of the bytes: the last line counts even without a line end. Names are
    // then turned into UTF-8. True when the whole table was read.
    bool Finish(std::string* error)
    {
        if (!m_stopped)
            EndLine();
        DecodeNames();
        if (m_stopped && error)
            *error = m_error;
        return !m_stopped;
    }

private:
    // Keeps the line's first characters only: one more than the limit, so that a
    // CR just before the LF can still be told from a character of the line.
    void Collect(std::string_view piece)
    {
        const std::size_t room = kMaxLineLength + 1 - std::min(m_line.size(), kMaxLineLength + 1);
        if (piece.size() > room)
            m_overlong = true;
        m_line.append(piece.substr(0, room));
    }

    void EndLine()
    {
        ++m_lineNumber;
        std::string_view line = m_line;
        if (!m_overlong && !line.empty() && line.back() == '\r')
            line.remove_suffix(1);   // CRLF ends a line like LF
        if (line.size() > kMaxLineLength) {
            line = line.substr(0, kMaxLineLength);
            m_overlong = true;
        }
        // Text ends at a NUL byte, as it does in a C string buffer.
        if (const std::size_t nul = line.find('\0'); nul != std::string_view::npos)
            line = line.substr(0, nul);

        if (m_lineNumber == 1) {
            // The header, whatever it holds. A byte-order mark in front of it
            // says the table is UTF-8.
            m_utf8Bom = line.substr(0, 3) == "\xEF\xBB\xBF";
        } else if (line.find(',') == std::string_view::npos) {
            // an empty line or a comment: no row, no index
        } else if (line.front() == ',') {
            m_stopped = true;
            const std::size_t rows = m_table.m_rows.size() - m_firstRow;
            m_error = "line " + std::to_string(m_lineNumber) + " begins with \",\"; the table ends there (" +
                      std::to_string(rows) + (rows == 1 ? " row" : " rows") + " read before it)";
        } else {
            AddRow(line);
        }
        m_line.clear();
        m_overlong = false;
    }

    void AddRow(std::string_view line)
    {
        std::string_view fields[4];
        std::size_t count = 0;
        std::size_t pos = 0;
        while (count < 4 && pos < line.size()) {
            const std::size_t comma = line.find(',', pos);
            const std::size_t end = comma == std::string_view::npos ? line.size() : comma;
            if (end > pos)
                fields[count++] = line.substr(pos, end - pos);   // empty fields vanish
            pos = end + 1;
        }
        KeyTableEntry entry;
        if (fields[0] != "NULL")
            entry.Name = std::string(fields[0]);
        entry.KeyCode = ParseHexField(fields[1]);   // a missing field is empty and reads 0
        entry.DeviceByte1 = static_cast<std::uint8_t>(ParseHexField(fields[2]));
        entry.DeviceByte2 = static_cast<std::uint8_t>(ParseHexField(fields[3]));
        if (m_allUtf8 && !IsValidUtf8(entry.Name))
            m_allUtf8 = false;
        m_table.m_rows.push_back(std::move(entry));
    }

    // A table that is UTF-8 throughout (or says so with a byte-order mark) is
    // used as it is. Otherwise it was saved in the ANSI code page of a Chinese
    // Windows system; a name that is not text of that code page but is UTF-8
    // (a row added later in another editor) stays UTF-8.
    void DecodeNames()
    {
        auto rows = std::span(m_table.m_rows).subspan(m_firstRow);
        if (m_utf8Bom) {
            for (auto& row : rows)
                if (!IsValidUtf8(row.Name))
                    row.Name = RepairUtf8(row.Name);
            return;
        }
        if (m_allUtf8)
            return;
        Cp936Decoder decoder;
        for (auto& row : rows) {
            if (IsAscii(row.Name))
                continue;
            bool clean = false;
            std::string decoded = decoder.Decode(row.Name, &clean);
            if (!clean && IsValidUtf8(row.Name))
                continue;
            row.Name = std::move(decoded);
        }
    }

    KeyTable& m_table;
    std::size_t m_firstRow;
    std::string m_line;
    bool m_overlong = false;
    std::size_t m_lineNumber = 0;
    bool m_stopped = false;
    bool m_utf8Bom = false;
    bool m_allUtf8 = true;
    std::string m_error;
};

bool KeyTable::LoadFromBytes(std::string_view bytes, std::string* error)
{
    KeyTableReader reader(*this);
    reader.Feed(bytes);
    return reader.Finish(error);
}

bool KeyTable::LoadFromFile(const std::filesystem::path& path, std::string* error)
{
    struct Closer {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    std::unique_ptr<std::FILE, Closer> file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        if (error)
            *error = "cannot open " + path.string() + ": " + ErrnoText(errno);
        return false;
    }
    KeyTableReader reader(*this);
    std::string chunk(kReadChunk, '\0');
    for (;;) {
        const std::size_t n = std::fread(chunk.data(), 1, chunk.size(), file.get());
        if (n < chunk.size() && std::ferror(file.get())) {
            const int readError = errno;
            // The rows of the lines read whole stay, as after any fault.
            std::string ignored;
            reader.Finish(&ignored);
            if (error)
                *error = "cannot read " + path.string() + ": " + ErrnoText(readError);
            return false;
        }
        if (!reader.Feed(std::string_view(chunk.data(), n)) || n < chunk.size())
            break;
    }
    std::string message;
    const bool complete = reader.Finish(&message);
    if (!complete && error)
        *error = path.string() + ": " + message;
    return complete;
}

void KeyTable::Append(KeyTableEntry entry)
{
    m_rows.push_back(std::move(entry));
}

std::optional<std::size_t> KeyTable::FindLastByKeyCode(std::int32_t code) const
{
    for (std::size_t i = m_rows.size(); i-- > 0;)
        if (m_rows[i].KeyCode == code)
            return i;
    return std::nullopt;
}

std::optional<std::size_t> KeyTable::FindFirstByDeviceBytes(std::uint8_t byte1, std::uint8_t byte2) const
{
    for (std::size_t i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].DeviceByte1 == byte1 && m_rows[i].DeviceByte2 == byte2)
            return i;
    return std::nullopt;
}

std::vector<std::filesystem::path> KeyTableSearchPaths(const std::filesystem::path& exeDir)
{
    namespace fs = std::filesystem;
    const fs::path tail = fs::path("KeyTable") / "KeyTable.csv";
    std::vector<fs::path> paths{tail};
#ifdef ZORVAT_DATADIR
    paths.push_back(fs::path(ZORVAT_DATADIR) / tail);
#endif
    if (!exeDir.empty()) {
#ifdef ZORVAT_DATADIR_REL
        paths.push_back((exeDir / ".." / ZORVAT_DATADIR_REL / tail).lexically_normal());
#endif
        paths.push_back((exeDir / tail).lexically_normal());
        paths.push_back((exeDir / ".." / tail).lexically_normal());
    }
    return paths;
}

std::vector<std::filesystem::path> KeyTableSearchPaths()
{
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return KeyTableSearchPaths(ec ? std::filesystem::path() : exe.parent_path());
}

std::filesystem::path LocateKeyTable(const std::vector<std::filesystem::path>& candidates)
{
    for (const auto& candidate : candidates) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(candidate, ec))
            return candidate;
    }
    return candidates.empty() ? std::filesystem::path("KeyTable") / "KeyTable.csv" : candidates.front();
}

std::filesystem::path LocateKeyTable()
{
    return LocateKeyTable(KeyTableSearchPaths());
}

} // namespace zorvat
