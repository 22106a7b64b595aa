// Windows initialization-file ("profile") semantics for .km files: sections in
// square brackets, then key=value lines. Section and key names are matched
// without regard to letter case; blanks around names and values are ignored;
// a value is seen up to 99 characters; a missing file, section or key gives the
// default. Files written on Windows read correctly: CRLF or LF line ends, 8-bit
// text, UTF-16LE with a byte-order mark, UTF-8 with a byte-order mark.
//
// Writing keeps every other line of an existing file as it was, replaces values
// in place, adds a missing key at the end of its section and a missing section
// at the end of the file, and keeps the file's encoding. Unlike the Windows
// functions, a batch of writes is applied as one atomic replace of the file, and
// a failure is reported.
#pragma once

#include <cstdint>
#include <filesystem>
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
    // `def` when the key is missing.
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
    struct Line {
        std::string Text;   // the line as it stands (UTF-8), without its line end
    };
    std::vector<Line> m_lines;
    Encoding m_encoding = Encoding::Ansi;
    std::string m_eol = "\r\n";
    bool m_exists = false;
    bool m_endsWithNewline = true;

    friend struct ProfileFileAccess;
};

} // namespace zorvat
