// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
#include "keytable/KeyTable.h"

#include "base/FileIo.h"
#include "base/Text.h"

#include <algorithm>
#include <cstring>
#include <span>

namespace zorvat {

namespace {

// A table line counts up to this many characters (not counting its line end);
// the rest of a longer line is read and thrown away. Keeping the first part
// rather than skipping the line keeps every later row at its index, and a row's
// fields stand at its start; a line that shows no "," within its first 1023
// characters is skipped like any line without a comma. (So a name is never cut:
// the comma after it lies within the part kept.)
constexpr std::size_t kMaxLineLength = 1023;

// A number field, read as strtol reads base 16 with a 32-bit long: blanks, a
// sign, "0x" or "0X", hexadecimal digits up to the first other character. No
// digits read as 0; values beyond the 32-bit range stop at its ends.
std::int32_t ParseHexField(std::string_view field)
{
    return ReadLeadingInteger(field, 0, kStrtolHex).Value;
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
    bool Finish(Message* error)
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
            line.remove_suffix(1); // CRLF ends a line like LF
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
            m_error = Message(Msg::KeyTableBadLine, {m_lineNumber, RowCount(rows)});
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
                fields[count++] = line.substr(pos, end - pos); // empty fields vanish
            pos = end + 1;
        }
        KeyTableEntry entry;
        if (fields[0] != "NULL")
            entry.Name = std::string(fields[0]);
        entry.KeyCode = ParseHexField(fields[1]); // a missing field is empty and reads 0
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
                    row.Name = SanitizeUtf8(row.Name);
            return;
        }
        if (m_allUtf8)
            return;
        GbkDecoder decoder;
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
    Message m_error;
};

bool KeyTable::LoadFromBytes(std::string_view bytes, Message* error)
{
    KeyTableReader reader(*this);
    reader.Feed(bytes);
    m_complete = reader.Finish(error);
    return m_complete;
}

bool KeyTable::LoadFromFile(const std::filesystem::path& path, Message* error)
{
    const FileReadResult file = ReadRegularFile(path, kKeyTableFileLimit);
    if (!file.Ok()) {
        m_complete = false;
        if (error) {
            *error = file.Result == FileReadResult::Outcome::TooLarge
                         ? Message(Msg::KeyTableTooLarge, {file.Error})
                         : file.Error;
        }
        return false;
    }
    Message message;
    const bool complete = LoadFromBytes(file.Bytes, &message);
    if (!complete && error)
        *error = Message(Msg::About, {path.string(), message});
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

Message RowCount(std::size_t rows)
{
    return rows == 1 ? Message(Msg::RowsOne) : Message(Msg::Rows, {rows});
}

std::vector<std::filesystem::path> DataSearchPaths(const std::filesystem::path& exeDir,
                                                   const std::filesystem::path& tail)
{
    namespace fs = std::filesystem;
    std::vector<fs::path> paths;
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

std::vector<std::filesystem::path> KeyTableSearchPaths(const std::filesystem::path& exeDir)
{
    const std::filesystem::path tail = std::filesystem::path("KeyTable") / "KeyTable.csv";
    std::vector<std::filesystem::path> paths{tail}; // the working folder first
    for (std::filesystem::path& path : DataSearchPaths(exeDir, tail))
        paths.push_back(std::move(path));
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
