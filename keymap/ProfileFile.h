// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
// Windows initialization-file ("profile") semantics for .km files: sections in
// square brackets, then key=value lines. Section and key names are matched
// without regard to letter case; blanks around names and values are ignored;
// a value is seen up to 99 characters; a missing file, section or key gives the
// default. Files written on Windows read correctly: CRLF or LF line ends, 8-bit
// text, UTF-16LE with a byte-order mark, UTF-8 with a byte-order mark. 8-bit
// text is taken as UTF-8 when it is valid UTF-8, else as GBK (code page 936).
// Where a section or a key appears twice, the first one counts, for reading and
// for writing. Lines starting with ";" are comments. A value enclosed in a pair
// of single or double quotation marks is read without them.
//
// Writing keeps every other line of an existing file as it was, replaces values
// in place, adds a missing key at the end of its section and a missing section
// at the end of the file (with no blank line before it), and keeps the file's
// encoding and line ends. A new file is 8-bit text with CRLF line ends. Unlike the Windows
// functions, a batch of writes is applied as one atomic replace of the file, and
// a failure is reported.
//
// Memory stays a small multiple of the file: the file's bytes are kept once;
// blank and comment lines are found again in them when the file is written;
// section and key lines are kept as places in those bytes (their text decoded
// once when the file is not UTF-8), with the sections and the keys of each
// section sorted by name, so a lookup is a binary search.
#pragma once

#include "base/FileIo.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zorvat {

// A .km beyond 1 MiB is not a key map: one is about 500 bytes.
inline constexpr std::size_t kKeyMapFileLimit = std::size_t{1} << 20;

class ProfileFile {
public:
    // An empty profile (as for a file that does not exist yet).
    ProfileFile() = default;

    // Reads a file. A missing file gives an empty profile; `exists` tells which.
    // Only a regular file of at most kKeyMapFileLimit bytes is read: a FIFO, a
    // device, a folder or a larger file is refused at once and gives an empty
    // profile that exists. `error` (when given) receives the reason a file that
    // exists could not be read (Msg::FileCannotRead, naming the path).
    static ProfileFile Load(const std::filesystem::path& path, Message* error = nullptr);
    // The same on a file ReadRegularFile has read with kKeyMapFileLimit: for a
    // caller that also needs the file's bytes.
    static ProfileFile FromRead(FileReadResult file, Message* error = nullptr);
    // The same on bytes in memory (at most 4 GiB - 1 of them are looked at).
    static ProfileFile FromBytes(std::string_view bytes);

    bool Exists() const { return m_exists; }
    // False for bytes that are no profile: a NUL character, or lines of which
    // none is a section header or a key=value line. A file of blank and
    // comment lines only (or none) is an empty profile; a missing file is one.
    bool IsProfileText() const { return m_profileText; }

    // Value of key in section (UTF-8), at most 99 characters, or `def`.
    std::string GetString(std::string_view section, std::string_view key, std::string_view def) const;
    // As GetPrivateProfileInt reads it (see kProfileInteger): blanks and control
    // characters skipped, optional sign, then decimal digits, or "0x" and hex,
    // "0o" and octal, "0b" and binary digits (prefixes in lower case), stopping
    // at the first other character; `def` when the key is missing, 0 when the
    // value starts with no number. A number beyond the int32 range reads as the
    // nearest int32 bound.
    std::int32_t GetInt(std::string_view section, std::string_view key, std::int32_t def) const;

    // Sets a value in memory, as one WritePrivateProfileString call would.
    void SetString(std::string_view section, std::string_view key, std::string_view value);

    // The file's bytes as they are now (in the file's encoding and line ends).
    std::string ToBytes() const;

    // Writes the whole file in one atomic replace (WriteFileAtomically). False
    // with `error` set on failure; the target is then as it was. Bytes beyond
    // kKeyMapFileLimit, which Load would refuse, are not written. `calls` lets
    // tests make a system call fail.
    bool Save(const std::filesystem::path& path, Message* error = nullptr,
              FileSystemCalls& calls = SystemCalls()) const;

private:
    enum class Encoding : unsigned char { Ansi, Utf8Bom, Utf16LE };
    // Other: a line SetString wrote that reads as neither a section nor a key.
    enum class LineKind : unsigned char { Section, Key, Other };
    enum class LineEnd : unsigned char { None, Cr, Lf, CrLf };
    // A section or key line. Blank and comment lines have none: they stay in
    // m_raw between the lines that have one.
    struct Entry {
        // The line's bytes in m_raw, without its line end. A line SetString added
        // has none: both are the place in m_raw it comes after.
        std::uint32_t RawBegin = 0;
        std::uint32_t RawEnd = 0;
        // Its text in UTF-8: a place in m_raw (when the file is UTF-8 as it is)
        // or in m_text; for a written line, TextBegin is its index in m_written.
        std::uint32_t TextBegin = 0;
        std::uint32_t TextEnd = 0;
        LineKind Kind = LineKind::Key;
        LineEnd End = LineEnd::None; // as read, or as written
        bool Written = false;        // set by SetString: its text is written, not its bytes
        bool Added = false;          // added by SetString: no bytes of its own in m_raw
    };
    struct Section {
        std::uint32_t Header = 0;    // in m_entries
        std::uint32_t KeysBegin = 0; // its keys: a run of m_keyOrder
        std::uint32_t KeysEnd = 0;
    };

    static ProfileFile Parse(std::string bytes);
    void BuildIndex();
    std::string_view TextOf(const Entry& entry) const;
    std::string_view NameOf(std::uint32_t entry) const;
    const Section* FindSection(std::string_view section) const;
    // The first key of that name in the section (an index in m_entries), or nothing.
    std::optional<std::uint32_t> FindKey(const Section& section, std::string_view key) const;
    // The value of the first matching key, trimmed and without enclosing quotes.
    std::optional<std::string_view> FindValue(std::string_view section, std::string_view key) const;
    std::uint32_t AfterLine(const Entry& entry) const; // where in m_raw the next line starts
    std::size_t Unit() const;                          // bytes of one character code: 1, or 2 in UTF-16
    int CharAt(std::size_t at) const;                  // the code at a place in m_raw, -1 past its end
    std::size_t RawLineEndSize(std::size_t at) const;
    void EndLastLine();
    void Insert(std::uint32_t at, Entry entry);
    Entry WrittenEntry(std::string text, std::uint32_t anchor, LineEnd end);
    std::string EncodeText(std::string_view utf8) const;

    std::string m_raw;  // the file's bytes after any byte-order mark
    std::string m_text; // decoded text of the lines, when m_raw is not UTF-8 as it is
    bool m_rawIsText = true;
    std::vector<std::string> m_written;        // text of the lines SetString wrote
    std::vector<Entry> m_entries;              // section and key lines in file order
    std::vector<Section> m_sections;           // in file order
    std::vector<std::uint32_t> m_sectionOrder; // m_sections by name, then file order
    std::vector<std::uint32_t> m_keyOrder;     // per section, its key entries by name, then file order
    Encoding m_encoding = Encoding::Ansi;
    LineEnd m_eol = LineEnd::CrLf; // line end of lines we add: the file's first, else CRLF
    bool m_tailNeedsEnd = false;   // the last line of m_raw gets m_eol (a section was added after it)
    bool m_exists = false;
    bool m_profileText = true;
};

} // namespace zorvat
