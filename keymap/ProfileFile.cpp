// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
#include "keymap/ProfileFile.h"

#include "base/Text.h"

#include <algorithm>
#include <limits>
#include <numeric>

namespace zorvat {

namespace {

// A value is read into a buffer of 100 wide characters, so 99 of them are seen.
constexpr std::size_t kValueLimit = 99;
// Places in the file are kept as 32-bit numbers.
constexpr std::size_t kMaxBytes = std::numeric_limits<std::uint32_t>::max() - 1;

// Removes IsSpace characters from both ends by narrowing the view, so nothing is copied; an
// all-blank string becomes empty.
std::string_view Trim(std::string_view s)
{
    while (!s.empty() && IsSpace(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back()))
        s.remove_suffix(1);
    return s;
}

char Lower(char c)
{
    // Only ASCII A-Z are folded, so bytes of multi-byte UTF-8 text pass through unchanged and must
    // match exactly.
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Names are compared without regard to the letter case of A-Z.
int CompareNoCase(std::string_view a, std::string_view b)
{
    // Bytes are compared as unsigned after folding, so this is a byte order, not a locale order.
    // When one name is a prefix of the other, the shorter sorts first: "Key" against "keys" gives
    // -1 after three equal bytes.
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const auto x = static_cast<unsigned char>(Lower(a[i]));
        const auto y = static_cast<unsigned char>(Lower(b[i]));
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// What a caller sees of a value: it is copied as a C string into a buffer of
// 100 wide characters.
std::string SeenText(std::string_view value)
{
    // With no NUL, find gives npos and substr keeps the whole value. With one, everything from it
    // on is dropped, as a C-string copy would stop there, before the rest is cut to kValueLimit.
    value = value.substr(0, value.find('\0'));
    return std::string(Utf16Prefix(value, kValueLimit));
}

// One line of a profile. "[name]" (up to the last "]") opens a section; a line
// starting with ";" is a comment; any other non-blank line is a key, its value
// after the first "=" (a line without "=" is a key with an empty value).
struct LineParts {
    enum Kind { Blank, Comment, Section, Key } Kind = Blank;
    std::string_view Name;
    std::string_view Value;
};

// Worked cases: "[Keys] ;x" has its last ']' at 5, so it is section "Keys" and the rest is
// ignored. "[Keys" has no ']' and becomes a key named "[Keys" with an empty value. " a = b = c "
// is key "a" with value "b = c", since only the first '=' splits.
LineParts ParseLine(std::string_view text)
{
    LineParts parts;
    const std::string_view t = Trim(text);
    if (t.empty())
        return parts;
    if (t.front() == ';') {
        parts.Kind = LineParts::Comment;
        return parts;
    }
    if (t.front() == '[') {
        const std::size_t close = t.rfind(']');
        if (close != std::string_view::npos && close > 0) {
            parts.Kind = LineParts::Section;
            parts.Name = Trim(t.substr(1, close - 1));
            return parts;
        }
    }
    parts.Kind = LineParts::Key;
    const std::size_t eq = t.find('=');
    if (eq == std::string_view::npos) {
        parts.Name = t;
    } else {
        parts.Name = Trim(t.substr(0, eq));
        parts.Value = Trim(t.substr(eq + 1));
    }
    return parts;
}

// The name alone, without looking further into a key's line than its "=".
std::string_view KeyName(std::string_view text)
{
    // NameOf calls this for each comparison while sorting and searching, so only the part before
    // the first '=' is trimmed. A line without '=' goes through ParseLine, whose name is then the
    // whole trimmed line.
    std::size_t begin = 0;
    while (begin < text.size() && IsSpace(text[begin]))
        ++begin;
    const std::size_t eq = text.find('=', begin);
    if (eq == std::string_view::npos)
        return ParseLine(text).Name;
    return Trim(text.substr(begin, eq - begin));
}

} // namespace

ProfileFile ProfileFile::FromBytes(std::string_view bytes)
{
    // The cap keeps every place in the bytes within the 32-bit fields of Entry.
    return Parse(std::string(bytes.substr(0, kMaxBytes)));
}

ProfileFile ProfileFile::Parse(std::string bytes)
{
    ProfileFile profile;
    // Parsed bytes always count as an existing file, even when there are none.
    profile.m_exists = true;

    auto starts = [&](std::string_view mark) {
        return std::string_view(bytes).substr(0, mark.size()) == mark;
    };
    std::size_t unit = 1;
    // A UTF-16LE mark switches to two-byte code units. The mark is removed from m_raw, and ToBytes
    // puts it back according to m_encoding.
    if (starts("\xFF\xFE")) {
        profile.m_encoding = Encoding::Utf16LE;
        unit = 2;
        bytes.erase(0, 2);
        bytes.resize(bytes.size() - bytes.size() % 2); // an odd last byte is no character
    } else if (starts("\xEF\xBB\xBF")) {
        profile.m_encoding = Encoding::Utf8Bom;
        bytes.erase(0, 3);
    }
    profile.m_raw = std::move(bytes);
    const std::string_view raw = profile.m_raw;
    // Only 8-bit text that is valid UTF-8 as a whole is used in place: entries then point into
    // m_raw and m_text stays empty.
    profile.m_rawIsText = unit == 1 && IsValidUtf8(raw);
    // 8-bit text that is not UTF-8 is GBK, unless a byte-order mark says UTF-8.
    std::optional<GbkDecoder> gbk;
    // With a UTF-8 mark, invalid bytes go to SanitizeUtf8 instead of being decoded as GBK.
    if (!profile.m_rawIsText && profile.m_encoding == Encoding::Ansi)
        gbk.emplace();
    // Lines of pure ASCII read the same in either 8-bit decoding, so they are copied as they are.
    auto decode = [&](std::string_view line) -> std::string {
        if (unit == 2)
            return Utf16LEToUtf8(line);
        if (IsAscii(line))
            return std::string(line);
        return gbk ? gbk->Decode(line) : SanitizeUtf8(line);
    };

    // The code at byte place i is one byte, or in UTF-16 two bytes little-endian. The even size
    // set above makes i + 1 valid.
    auto at = [&](std::size_t i) -> int {
        if (unit == 1)
            return static_cast<unsigned char>(raw[i]);
        return static_cast<unsigned char>(raw[i]) | (static_cast<unsigned char>(raw[i + 1]) << 8);
    };
    bool eolSeen = false;
    bool profileLine = false; // a section header or a key=value line
    bool otherLine = false;   // a line that is neither, nor blank, nor a comment
    std::string decoded;
    // Records one line from begin to end, its line end excluded. Blank and comment lines get no
    // entry: they survive only as bytes in m_raw, which ToBytes copies between entries. The first
    // line end seen, of any kind, becomes m_eol, so a file with none keeps CRLF.
    auto addLine = [&](std::size_t begin, std::size_t end, LineEnd lineEnd) {
        if (!eolSeen && lineEnd != LineEnd::None) {
            profile.m_eol = lineEnd;
            eolSeen = true;
        }
        const std::string_view bytesOfLine = raw.substr(begin, end - begin);
        std::string_view text = bytesOfLine;
        if (!profile.m_rawIsText) {
            decoded = decode(bytesOfLine);
            text = decoded;
        }
        const LineParts parts = ParseLine(text);
        if (parts.Kind == LineParts::Blank || parts.Kind == LineParts::Comment)
            return;
        // A line without '=' still becomes a key entry with an empty value, but it marks the file
        // as possibly no profile.
        if (parts.Kind == LineParts::Section || text.find('=') != std::string_view::npos)
            profileLine = true;
        else
            otherLine = true;
        Entry entry;
        entry.RawBegin = static_cast<std::uint32_t>(begin);
        entry.RawEnd = static_cast<std::uint32_t>(end);
        if (profile.m_rawIsText) {
            entry.TextBegin = entry.RawBegin;
            entry.TextEnd = entry.RawEnd;
        } else {
            entry.TextBegin = static_cast<std::uint32_t>(profile.m_text.size());
            profile.m_text += text;
            entry.TextEnd = static_cast<std::uint32_t>(profile.m_text.size());
        }
        entry.Kind = parts.Kind == LineParts::Section ? LineKind::Section : LineKind::Key;
        entry.End = lineEnd;
        profile.m_entries.push_back(entry);
    };

    // Lines end at LF, CRLF or a lone CR.
    std::size_t start = 0;
    std::size_t i = 0;
    // In 8-bit text, find_first_of jumps to the next CR or LF. In UTF-16 the scan steps by code
    // unit, since a 0x0A byte may be half of another character. Example: "a\r\nb" gives "a" with
    // CrLf (next skips both), then "b" after the loop with None.
    while (i < raw.size()) {
        const int c = at(i);
        if (c == '\n' || c == '\r') {
            std::size_t next = i + unit;
            LineEnd lineEnd = c == '\n' ? LineEnd::Lf : LineEnd::Cr;
            if (c == '\r' && next < raw.size() && at(next) == '\n') {
                lineEnd = LineEnd::CrLf;
                next += unit;
            }
            addLine(start, i, lineEnd);
            start = i = next;
        } else if (unit == 1) {
            // Skip to the next line end at once.
            const std::size_t stop = raw.find_first_of("\r\n", i);
            i = stop == std::string_view::npos ? raw.size() : stop;
        } else {
            i += unit;
        }
    }
    if (start < raw.size())
        addLine(start, raw.size(), LineEnd::None);
    bool nul = false;
    // In UTF-16 only an aligned pair of zero bytes is a NUL character; a single zero byte is the
    // high half of an ASCII code.
    if (unit == 1) {
        nul = raw.find('\0') != std::string_view::npos;
    } else {
        for (std::size_t k = 0; k + 1 < raw.size() && !nul; k += 2)
            nul = raw[k] == '\0' && raw[k + 1] == '\0';
    }
    // Example: a file holding only "hello" has one other line and no profile line, so it is no
    // profile text. An empty file, or one of comments only, has neither and counts as profile
    // text.
    profile.m_profileText = !nul && (profileLine || !otherLine);
    profile.BuildIndex();
    return profile;
}

ProfileFile ProfileFile::Load(const std::filesystem::path& path, Message* error)
{
    // Reads at most kKeyMapFileLimit bytes through ReadRegularFile and leaves the outcome to
    // FromRead.
    return FromRead(ReadRegularFile(path, kKeyMapFileLimit), error);
}

ProfileFile ProfileFile::FromRead(FileReadResult file, Message* error)
{
    // A missing file gives a profile that does not exist and sets no error. Every other failure
    // gives an empty profile that exists, with the error wrapped as KeyMapTooLarge when the file
    // was too big.
    if (file.Ok())
        return Parse(std::move(file.Bytes));
    ProfileFile empty;
    if (file.Result == FileReadResult::Outcome::Missing)
        return empty;
    empty.m_exists = true;
    if (error) {
        *error = file.Result == FileReadResult::Outcome::TooLarge ? Message(Msg::KeyMapTooLarge, {file.Error})
                                                                  : file.Error;
    }
    return empty;
}

std::string_view ProfileFile::TextOf(const Entry& entry) const
{
    // For a written line, TextBegin is an index into m_written, not a byte place.
    if (entry.Written)
        return m_written[entry.TextBegin];
    const std::string_view buffer = m_rawIsText ? m_raw : m_text;
    return buffer.substr(entry.TextBegin, entry.TextEnd - entry.TextBegin);
}

std::string_view ProfileFile::NameOf(std::uint32_t entry) const
{
    const Entry& e = m_entries[entry];
    const std::string_view text = TextOf(e);
    // Other entries take ParseLine's name, which is empty for the blank or comment they read as.
    return e.Kind == LineKind::Key ? KeyName(text) : ParseLine(text).Name;
}

void ProfileFile::BuildIndex()
{
    // Keys before the first section header get no place in any run, so they can never be found.
    // Because sections are in file order, each section's keys form one contiguous run [KeysBegin,
    // KeysEnd) of m_keyOrder.
    m_sections.clear();
    m_keyOrder.clear();
    for (std::uint32_t i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].Kind == LineKind::Section) {
            const auto run = static_cast<std::uint32_t>(m_keyOrder.size());
            m_sections.push_back(Section{i, run, run});
        } else if (m_entries[i].Kind == LineKind::Key && !m_sections.empty()) {
            m_keyOrder.push_back(i);
            ++m_sections.back().KeysEnd;
        }
    }
    auto byName = [this](std::uint32_t a, std::uint32_t b) {
        return CompareNoCase(NameOf(a), NameOf(b)) < 0;
    };
    // stable_sort keeps file order among names equal without case, so a lower_bound lands on the
    // first one in the file; that is how the first of a duplicated key or section counts. Example:
    // [B] with keys y, x, then [a]: B's run becomes x, y and m_sectionOrder is a, B.
    for (const Section& section : m_sections)
        std::stable_sort(m_keyOrder.begin() + section.KeysBegin, m_keyOrder.begin() + section.KeysEnd,
                         byName);
    m_sectionOrder.resize(m_sections.size());
    std::iota(m_sectionOrder.begin(), m_sectionOrder.end(), std::uint32_t{0});
    std::stable_sort(m_sectionOrder.begin(), m_sectionOrder.end(), [&](std::uint32_t a, std::uint32_t b) {
        return byName(m_sections[a].Header, m_sections[b].Header);
    });
}

const ProfileFile::Section* ProfileFile::FindSection(std::string_view section) const
{
    const std::string_view wanted = Trim(section);
    // The wanted name is trimmed as stored names are, then searched in m_sectionOrder; a
    // lower_bound that stops on a different name means none. A second section of the same name is
    // never returned, so its keys are not seen.
    const auto it = std::lower_bound(m_sectionOrder.begin(), m_sectionOrder.end(), wanted,
                                     [this](std::uint32_t s, std::string_view name) {
                                         return CompareNoCase(NameOf(m_sections[s].Header), name) < 0;
                                     });
    if (it == m_sectionOrder.end() || CompareNoCase(NameOf(m_sections[*it].Header), wanted) != 0)
        return nullptr;
    return &m_sections[*it];
}

std::optional<std::uint32_t> ProfileFile::FindKey(const Section& section, std::string_view key) const
{
    const std::string_view wanted = Trim(key);
    const auto end = m_keyOrder.begin() + section.KeysEnd;
    // Only this section's run of m_keyOrder is searched.
    const auto it = std::lower_bound(m_keyOrder.begin() + section.KeysBegin, end, wanted,
                                     [this](std::uint32_t entry, std::string_view name) {
                                         return CompareNoCase(NameOf(entry), name) < 0;
                                     });
    if (it == end || CompareNoCase(NameOf(*it), wanted) != 0)
        return std::nullopt;
    return *it;
}

std::optional<std::string_view> ProfileFile::FindValue(std::string_view section, std::string_view key) const
{
    const Section* found = FindSection(section);
    if (!found)
        return std::nullopt;
    const std::optional<std::uint32_t> entry = FindKey(*found, key);
    if (!entry)
        return std::nullopt;
    // The value is parsed from the current text, so a value SetString wrote is seen at once. Quote
    // example: 'abc' reads as abc, while "a' and a lone " stay as they are, since both ends must
    // be the same mark and the value at least two characters long.
    std::string_view value = ParseLine(TextOf(m_entries[*entry])).Value;
    // A value in a pair of quotation marks is read without them.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return value;
}

std::string ProfileFile::GetString(std::string_view section, std::string_view key, std::string_view def) const
{
    // The default goes through SeenText as well, so it too is cut at a NUL and at the length
    // limit.
    const std::string_view value = FindValue(section, key).value_or(def);
    return SeenText(value);
}

std::int32_t ProfileFile::GetInt(std::string_view section, std::string_view key, std::int32_t def) const
{
    const std::optional<std::string_view> value = FindValue(section, key);
    if (!value)
        return def;
    // A present key is read from its seen text, so digits past the length limit are not read. The
    // default is used only for a missing key.
    return ReadLeadingInteger(SeenText(*value), 0, kProfileInteger).Value;
}

std::size_t ProfileFile::Unit() const
{
    return m_encoding == Encoding::Utf16LE ? 2 : 1;
}

int ProfileFile::CharAt(std::size_t at) const
{
    // Both bytes of a UTF-16 code must be inside m_raw; otherwise the result is -1, which matches
    // no line end.
    if (at + Unit() > m_raw.size())
        return -1;
    const auto low = static_cast<unsigned char>(m_raw[at]);
    return Unit() == 1 ? low : low | (static_cast<unsigned char>(m_raw[at + 1]) << 8);
}

// Example in UTF-16: CR then LF is 4 bytes, a lone CR is 2, and no line end (the end of the file)
// is 0.
std::size_t ProfileFile::RawLineEndSize(std::size_t at) const
{
    if (CharAt(at) == '\n')
        return Unit();
    if (CharAt(at) == '\r')
        return CharAt(at + Unit()) == '\n' ? 2 * Unit() : Unit();
    return 0;
}

std::uint32_t ProfileFile::AfterLine(const Entry& entry) const
{
    // An added line has no bytes, so the next line starts where it was anchored.
    if (entry.Added)
        return entry.RawBegin;
    // Original lines skip their line end as it is in m_raw, not as End now says.
    return static_cast<std::uint32_t>(entry.RawEnd + RawLineEndSize(entry.RawEnd));
}

// Before anything is added at the end: the file's last line gets a line end.
void ProfileFile::EndLastLine()
{
    // When the last entry is also the file's last line, giving it a line end is enough, since
    // ToBytes writes End after its bytes. Otherwise the file ends with blank or comment lines.
    // When those lack a final line end, ToBytes is told to add m_eol after copying them.
    if (!m_entries.empty() && AfterLine(m_entries.back()) == m_raw.size()) {
        if (m_entries.back().End == LineEnd::None)
            m_entries.back().End = m_eol;
        return;
    }
    if (!m_raw.empty()) {
        const int last = CharAt(m_raw.size() - Unit());
        if (last != '\n' && last != '\r')
            m_tailNeedsEnd = true;
    }
}

ProfileFile::Entry ProfileFile::WrittenEntry(std::string text, std::uint32_t anchor, LineEnd end)
{
    Entry entry;
    // The line is anchored at a place in m_raw and owns no bytes there. Its kind comes from
    // parsing its text, so text that reads as neither section nor key gives Other.
    entry.RawBegin = entry.RawEnd = anchor;
    entry.Added = true;
    entry.Written = true;
    entry.End = end;
    const LineParts parts = ParseLine(text);
    entry.Kind = parts.Kind == LineParts::Section ? LineKind::Section
                 : parts.Kind == LineParts::Key   ? LineKind::Key
                                                  : LineKind::Other;
    entry.TextBegin = static_cast<std::uint32_t>(m_written.size());
    m_written.push_back(std::move(text));
    return entry;
}

// Puts an added line at `at` in m_entries; the index follows when the line is
// a key of the section before it, else it is built anew.
void ProfileFile::Insert(std::uint32_t at, Entry entry)
{
    // Every stored entry index at or after the insertion point moves up by one, in the headers and
    // in m_keyOrder alike.
    m_entries.insert(m_entries.begin() + at, entry);
    for (Section& section : m_sections)
        if (section.Header >= at)
            ++section.Header;
    for (std::uint32_t& key : m_keyOrder)
        if (key >= at)
            ++key;
    // Only a key after the first header takes the quick path. A section line, an Other line or a
    // key before every header changes the runs, so the index is rebuilt.
    if (entry.Kind != LineKind::Key || m_sections.empty() || m_sections.front().Header > at) {
        BuildIndex();
        return;
    }
    // The section the line falls into: the last one whose header is before it.
    auto owner = std::upper_bound(m_sections.begin(), m_sections.end(), at,
                                  [](std::uint32_t where, const Section& s) { return where < s.Header; });
    // upper_bound finds the first header after the line, and the one before it owns the line. No
    // header equals at, since those were moved past it.
    --owner;
    const std::string_view name = NameOf(at);
    const auto runEnd = m_keyOrder.begin() + owner->KeysEnd;
    // upper_bound puts the key after any equal names, so earlier lines still come first. The runs
    // of all later sections then shift right by one.
    const auto place = std::upper_bound(
        m_keyOrder.begin() + owner->KeysBegin, runEnd, name,
        [this](std::string_view n, std::uint32_t key) { return CompareNoCase(n, NameOf(key)) < 0; });
    m_keyOrder.insert(place, at);
    ++owner->KeysEnd;
    for (auto later = owner + 1; later != m_sections.end(); ++later) {
        ++later->KeysBegin;
        ++later->KeysEnd;
    }
}

void ProfileFile::SetString(std::string_view section, std::string_view key, std::string_view value)
{
    // The line is built from key and value as given, without trimming; reading trims them again.
    std::string keyLine = std::string(key) + "=" + std::string(value);
    const Section* found = FindSection(section);
    if (!found) {
        // A missing section and its key go at the end of the file, both anchored at the end of
        // m_raw, in that order. The header's Insert rebuilds the index, so the key's Insert then
        // finds its section.
        EndLastLine();
        const auto anchor = static_cast<std::uint32_t>(m_raw.size());
        const auto at = static_cast<std::uint32_t>(m_entries.size());
        Insert(at, WrittenEntry("[" + std::string(section) + "]", anchor, m_eol));
        Insert(at + 1, WrittenEntry(std::move(keyLine), anchor, m_eol));
        return;
    }

    if (const std::optional<std::uint32_t> existing = FindKey(*found, key)) {
        Entry& entry = m_entries[*existing];
        if (entry.Written) {
            // An existing key keeps its place and line end; only its text is replaced, and a line
            // written before reuses its slot in m_written.
            m_written[entry.TextBegin] = std::move(keyLine);
        } else {
            entry.Written = true;
            entry.TextBegin = static_cast<std::uint32_t>(m_written.size());
            m_written.push_back(std::move(keyLine));
        }
        // Example: key "a=b" gives line "a=b=v", which reads as key "a", so the line leaves the
        // index under its old name. Key ";x" gives a comment, of kind Other.
        const LineParts parts = ParseLine(TextOf(entry));
        // Where the key's name as given reads otherwise ("a=b", ";x"), the line
        // is no longer the same key: the index is built anew.
        if (parts.Kind != LineParts::Key || CompareNoCase(parts.Name, Trim(key)) != 0) {
            entry.Kind = parts.Kind == LineParts::Section ? LineKind::Section
                         : parts.Kind == LineParts::Key   ? LineKind::Key
                                                          : LineKind::Other;
            BuildIndex();
        }
        return;
    }

    // A new key goes after the section's last key, before any blank or comment
    // lines that end the section.
    const std::uint32_t header = found->Header;
    // The section ends at the next header or at the end of the entries. lastKey then goes back to
    // its last key, passing over Other lines, or stays on the header when the section has no key.
    std::uint32_t next = header + 1;
    while (next < m_entries.size() && m_entries[next].Kind != LineKind::Section)
        ++next;
    std::uint32_t lastKey = next - 1;
    while (lastKey > header && m_entries[lastKey].Kind != LineKind::Key)
        --lastKey;
    Entry& last = m_entries[lastKey];
    // A last line without a line end gets m_eol, so the new line does not join it.
    if (last.End == LineEnd::None)
        last.End = m_eol;
    // Anchored just after that line's line end in m_raw, the new key comes out before any blank or
    // comment bytes that follow. Example: "[s]\r\na=1" with no final end: a gets CRLF, and the
    // output ends "a=1\r\nb=2\r\n".
    Insert(lastKey + 1, WrittenEntry(std::move(keyLine), AfterLine(last), m_eol));
}

std::string ProfileFile::EncodeText(std::string_view utf8) const
{
    // Written text is turned into UTF-16LE only for such files; any other file gets it as UTF-8
    // bytes.
    if (m_encoding == Encoding::Utf16LE)
        return Utf8ToUtf16LE(utf8);
    return std::string(utf8);
}

std::string ProfileFile::ToBytes() const
{
    std::string out;
    // The byte-order mark that Parse took off goes back first.
    if (m_encoding == Encoding::Utf16LE)
        out = "\xFF\xFE";
    else if (m_encoding == Encoding::Utf8Bom)
        out = "\xEF\xBB\xBF";
    out.reserve(out.size() + m_raw.size());
    auto endText = [](LineEnd end) -> std::string_view {
        switch (end) {
        case LineEnd::None:
            return "";
        case LineEnd::Cr:
            return "\r";
        case LineEnd::Lf:
            return "\n";
        case LineEnd::CrLf:
            return "\r\n";
        }
        return "";
    };
    // cursor is how far m_raw has been copied so far.
    std::size_t cursor = 0;
    bool tailEnded = false;
    // The blank and comment lines up to `to`, as they were.
    auto copyRawTo = [&](std::size_t to) {
        // Nothing is copied twice: a place at or before cursor is already out.
        if (to <= cursor)
            return;
        out.append(m_raw, cursor, to - cursor);
        cursor = to;
        // Once the copy reaches the end of m_raw, a tail flagged by EndLastLine gets its line end,
        // once, before any line added at the end.
        if (cursor == m_raw.size() && m_tailNeedsEnd && !tailEnded) {
            out += EncodeText(endText(m_eol));
            tailEnded = true;
        }
    };
    for (const Entry& entry : m_entries) {
        // Raw bytes between entries, the blank and comment lines, come out before each entry.
        copyRawTo(entry.RawBegin);
        // A written line comes from its text in the file's encoding. An unchanged one is copied
        // byte for byte, keeping its original 8-bit or UTF-16 bytes.
        if (entry.Written)
            out += EncodeText(TextOf(entry));
        else
            out.append(m_raw, entry.RawBegin, entry.RawEnd - entry.RawBegin);
        out += EncodeText(endText(entry.End));
        // Added lines leave cursor alone, so several lines added at one anchor come out together
        // in m_entries order.
        if (!entry.Added)
            cursor = AfterLine(entry);
    }
    copyRawTo(m_raw.size());
    return out;
}

bool ProfileFile::Save(const std::filesystem::path& path, Message* error, FileSystemCalls& calls) const
{
    const std::string bytes = ToBytes();
    // A file Load would refuse is not written: the user's file keeps its bytes.
    if (bytes.size() > kKeyMapFileLimit) {
        // The check uses the bytes as they would be written, byte-order mark included, and sets
        // the error without touching the file.
        if (error)
            *error = Message(Msg::FileCannotWrite,
                             {path.string(), Message(Msg::KeyMapWouldBeTooLarge, {bytes.size()})});
        return false;
    }
    return WriteFileAtomically(path, bytes, error, calls);
}

} // namespace zorvat
