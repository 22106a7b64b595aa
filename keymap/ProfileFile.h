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
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zorvat {

class ProfileFile {
public:
    // An empty profile (as for a file that does not exist yet).
    ProfileFile() = default;

    // Reads a file. A missing or unreadable file gives an empty profile; `exists`
    // tells which. `error` (when given) receives the reason a file that exists
    // could not be read.
    static ProfileFile Load(const std::filesystem::path& path, std::string* error = nullptr);
    // The same on bytes in memory.
    static ProfileFile FromBytes(std::string_view bytes);

    bool Exists() const { return m_exists; }

    // Value of key in section (UTF-8), at most 99 characters, or `def`.
    std::string GetString(std::string_view section, std::string_view key, std::string_view def) const;
    // As GetPrivateProfileInt reads it: blanks skipped, optional sign, decimal
    // digits (or 0x and hex digits), stopping at the first other character;
    // `def` when the key is missing, 0 when the value starts with no number.
    // A number beyond the int32 range reads as the nearest int32 bound.
    std::int32_t GetInt(std::string_view section, std::string_view key, std::int32_t def) const;

    // Sets a value in memory, as one WritePrivateProfileString call would.
    void SetString(std::string_view section, std::string_view key, std::string_view value);

    // The file's bytes as they are now (in the file's encoding and line ends).
    std::string ToBytes() const;

    // Writes the whole file atomically: a temporary file in the same folder,
    // flushed, then renamed over the target. False with `error` set on failure;
    // the target is then as it was.
    bool Save(const std::filesystem::path& path, std::string* error = nullptr) const;

private:
    enum class Encoding { Ansi, Utf8Bom, Utf16LE };
    enum class LineKind : unsigned char { Blank, Comment, Section, Key };
    struct Line {
        std::string Text;       // the line's text in UTF-8, without its line end
        std::string Raw;        // the line's bytes as read, in the file's encoding
        std::string Eol;        // its line end as read: "\r\n", "\n", "\r" or "" (last line)
        bool Written = false;   // set or added by SetString: Text is written, Raw unused
        // What Text holds, worked out once: a section's or key's name and a
        // key's value (trimmed), as places in Text.
        LineKind Kind = LineKind::Blank;
        std::size_t NameAt = 0, NameSize = 0, ValueAt = 0, ValueSize = 0;

        Line(std::string text, std::string raw, std::string eol, bool written);
        std::string_view Name() const { return std::string_view(Text).substr(NameAt, NameSize); }
        std::string_view Value() const { return std::string_view(Text).substr(ValueAt, ValueSize); }
    };
    std::size_t FindSection(std::string_view section) const;   // header line, or npos
    // The value of the first matching key, trimmed and without enclosing quotes.
    std::optional<std::string_view> FindValue(std::string_view section, std::string_view key) const;
    std::string EncodeText(std::string_view utf8) const;

    std::vector<Line> m_lines;
    Encoding m_encoding = Encoding::Ansi;
    std::string m_eol = "\r\n";  // line end of lines we add: the file's first, else CRLF
    bool m_exists = false;

    friend struct ProfileFileAccess;
};

} // namespace zorvat
