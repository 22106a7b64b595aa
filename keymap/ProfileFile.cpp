#include "keymap/ProfileFile.h"

#include "keymap/DecimalText.h"
#include "keymap/TextEncoding.h"

#include <cerrno>
#include <cstring>
#include <optional>
#include <random>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zorvat {

namespace {

// A value is read into a buffer of 100 wide characters, so 99 of them are seen.
constexpr std::size_t kValueLimit = 99;

std::string_view Trim(std::string_view s)
{
    while (!s.empty() && IsSpace(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back()))
        s.remove_suffix(1);
    return s;
}

bool EqualsNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i];
        char y = b[i];
        if (x >= 'A' && x <= 'Z')
            x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z')
            y = static_cast<char>(y - 'A' + 'a');
        if (x != y)
            return false;
    }
    return true;
}

// What a caller sees of a value: it is copied as a C string into a buffer of
// 100 wide characters.
std::string SeenText(std::string_view value)
{
    value = value.substr(0, value.find('\0'));
    return std::string(Utf16Prefix(value, kValueLimit));
}

std::string Describe(const std::filesystem::path& path, int err)
{
    return "\"" + path.string() + "\": " + std::strerror(err);
}

// Splits text into lines at LF, CRLF or a lone CR; `unit` is 1 for 8-bit text
// and 2 for UTF-16LE. Calls add(raw line, line end as 8-bit text).
template <typename Add>
void SplitLines(std::string_view bytes, std::size_t unit, Add add)
{
    auto at = [&](std::size_t i) -> int {
        if (unit == 1)
            return static_cast<unsigned char>(bytes[i]);
        return static_cast<unsigned char>(bytes[i]) | (static_cast<unsigned char>(bytes[i + 1]) << 8);
    };
    const std::size_t end = bytes.size() - bytes.size() % unit;
    std::size_t start = 0;
    std::size_t i = 0;
    while (i < end) {
        const int c = at(i);
        if (c == '\n' || c == '\r') {
            std::string eol(1, static_cast<char>(c));
            std::size_t next = i + unit;
            if (c == '\r' && next < end && at(next) == '\n') {
                eol += '\n';
                next += unit;
            }
            add(bytes.substr(start, i - start), std::move(eol));
            start = i = next;
        } else {
            i += unit;
        }
    }
    if (start < end)
        add(bytes.substr(start, end - start), std::string());
}

} // namespace

// One line of a profile. "[name]" (up to the last "]") opens a section; a line
// starting with ";" is a comment; any other non-blank line is a key, its value
// after the first "=" (a line without "=" is a key with an empty value).
ProfileFile::Line::Line(std::string text, std::string raw, std::string eol, bool written)
    : Text(std::move(text)), Raw(std::move(raw)), Eol(std::move(eol)), Written(written)
{
    const std::string_view all(Text);
    auto place = [&](std::string_view part, std::size_t& at, std::size_t& size) {
        at = static_cast<std::size_t>(part.data() - all.data());
        size = part.size();
    };
    const std::string_view t = Trim(all);
    if (t.empty())
        return;
    if (t.front() == ';') {
        Kind = LineKind::Comment;
        return;
    }
    if (t.front() == '[') {
        const std::size_t close = t.rfind(']');
        if (close != std::string_view::npos && close > 0) {
            Kind = LineKind::Section;
            place(Trim(t.substr(1, close - 1)), NameAt, NameSize);
            return;
        }
    }
    Kind = LineKind::Key;
    const std::size_t eq = t.find('=');
    if (eq == std::string_view::npos) {
        place(t, NameAt, NameSize);
        ValueAt = NameAt + NameSize;
    } else {
        place(Trim(t.substr(0, eq)), NameAt, NameSize);
        const std::string_view value = Trim(t.substr(eq + 1));
        place(value, ValueAt, ValueSize);
    }
}

ProfileFile ProfileFile::FromBytes(std::string_view bytes)
{
    ProfileFile profile;
    profile.m_exists = true;
    bool eolSeen = false;
    auto noteEol = [&](const std::string& eol) {
        if (!eolSeen && !eol.empty()) {
            profile.m_eol = eol;
            eolSeen = true;
        }
    };

    if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF
        && static_cast<unsigned char>(bytes[1]) == 0xFE) {
        profile.m_encoding = Encoding::Utf16LE;
        SplitLines(bytes.substr(2), 2, [&](std::string_view raw, std::string eol) {
            noteEol(eol);
            profile.m_lines.push_back(Line{Utf16LEToUtf8(raw), std::string(raw), std::move(eol), false});
        });
        return profile;
    }

    const bool utf8Bom = bytes.size() >= 3 && static_cast<unsigned char>(bytes[0]) == 0xEF
        && static_cast<unsigned char>(bytes[1]) == 0xBB && static_cast<unsigned char>(bytes[2]) == 0xBF;
    if (utf8Bom) {
        profile.m_encoding = Encoding::Utf8Bom;
        bytes.remove_prefix(3);
    }
    std::optional<GbkDecoder> gbk;
    if (!utf8Bom && !IsValidUtf8(bytes))
        gbk.emplace();
    SplitLines(bytes, 1, [&](std::string_view raw, std::string eol) {
        noteEol(eol);
        std::string text = gbk ? gbk->Decode(raw) : SanitizeUtf8(raw);
        profile.m_lines.push_back(Line{std::move(text), std::string(raw), std::move(eol), false});
    });
    return profile;
}

ProfileFile ProfileFile::Load(const std::filesystem::path& path, std::string* error)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        const int err = errno;
        ProfileFile empty;
        if (err != ENOENT && err != ENOTDIR) {
            empty.m_exists = true;
            if (error)
                *error = "cannot read " + Describe(path, err);
        }
        return empty;
    }
    std::string bytes;
    int err = 0;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        err = EISDIR;
    } else {
        char buffer[65536];
        for (;;) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n > 0) {
                bytes.append(buffer, static_cast<std::size_t>(n));
            } else if (n == 0) {
                break;
            } else if (errno != EINTR) {
                err = errno;
                break;
            }
        }
    }
    ::close(fd);
    if (err != 0) {
        ProfileFile empty;
        empty.m_exists = true;
        if (error)
            *error = "cannot read " + Describe(path, err);
        return empty;
    }
    return FromBytes(bytes);
}

std::size_t ProfileFile::FindSection(std::string_view section) const
{
    const std::string_view wanted = Trim(section);
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        const Line& line = m_lines[i];
        if (line.Kind == LineKind::Section && EqualsNoCase(line.Name(), wanted))
            return i;
    }
    return std::string::npos;
}

std::optional<std::string_view> ProfileFile::FindValue(std::string_view section, std::string_view key) const
{
    const std::size_t header = FindSection(section);
    if (header == std::string::npos)
        return std::nullopt;
    const std::string_view wanted = Trim(key);
    for (std::size_t i = header + 1; i < m_lines.size(); ++i) {
        const Line& line = m_lines[i];
        if (line.Kind == LineKind::Section)
            break;
        if (line.Kind == LineKind::Key && EqualsNoCase(line.Name(), wanted)) {
            std::string_view value = line.Value();
            // A value in a pair of quotation marks is read without them.
            if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
                value = value.substr(1, value.size() - 2);
            return value;
        }
    }
    return std::nullopt;
}

std::string ProfileFile::GetString(std::string_view section, std::string_view key, std::string_view def) const
{
    const std::string_view value = FindValue(section, key).value_or(def);
    return SeenText(value);
}

std::int32_t ProfileFile::GetInt(std::string_view section, std::string_view key, std::int32_t def) const
{
    const std::optional<std::string_view> value = FindValue(section, key);
    if (!value)
        return def;
    const std::string text = SeenText(*value);
    std::size_t i = 0;
    while (i < text.size() && IsSpace(text[i]))
        ++i;
    return ReadLeadingInteger(text, i, /*allowPlus=*/true, /*allowHex=*/true).Value;
}

void ProfileFile::SetString(std::string_view section, std::string_view key, std::string_view value)
{
    std::string keyLine = std::string(key) + "=" + std::string(value);
    const std::size_t header = FindSection(section);
    if (header == std::string::npos) {
        if (!m_lines.empty() && m_lines.back().Eol.empty())
            m_lines.back().Eol = m_eol;
        m_lines.push_back(Line{"[" + std::string(section) + "]", {}, m_eol, true});
        m_lines.push_back(Line{std::move(keyLine), {}, m_eol, true});
        return;
    }

    const std::string_view wanted = Trim(key);
    std::size_t lastKey = header;
    for (std::size_t i = header + 1; i < m_lines.size(); ++i) {
        const Line& line = m_lines[i];
        if (line.Kind == LineKind::Section)
            break;
        if (line.Kind != LineKind::Key)
            continue;
        if (EqualsNoCase(line.Name(), wanted)) {
            m_lines[i] = Line(std::move(keyLine), {}, line.Eol, true);
            return;
        }
        lastKey = i;
    }
    // A new key goes after the section's last key, before any blank or comment
    // lines that end the section.
    if (m_lines[lastKey].Eol.empty())
        m_lines[lastKey].Eol = m_eol;
    m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(lastKey + 1),
                   Line{std::move(keyLine), {}, m_eol, true});
}

std::string ProfileFile::EncodeText(std::string_view utf8) const
{
    if (m_encoding == Encoding::Utf16LE)
        return Utf8ToUtf16LE(utf8);
    return std::string(utf8);
}

std::string ProfileFile::ToBytes() const
{
    std::string out;
    if (m_encoding == Encoding::Utf16LE)
        out = "\xFF\xFE";
    else if (m_encoding == Encoding::Utf8Bom)
        out = "\xEF\xBB\xBF";
    for (const Line& line : m_lines) {
        out += line.Written ? EncodeText(line.Text) : line.Raw;
        out += EncodeText(line.Eol);
    }
    return out;
}

bool ProfileFile::Save(const std::filesystem::path& path, std::string* error) const
{
    namespace fs = std::filesystem;
    auto fail = [&](int err) {
        if (error)
            *error = "cannot write " + Describe(path, err);
        return false;
    };

    // Writing through a symbolic link replaces the file it points to.
    fs::path target = path;
    std::error_code ec;
    if (fs::is_symlink(path, ec)) {
        fs::path resolved = fs::canonical(path, ec);
        if (!ec)
            target = resolved;
    }
    if (target.filename().empty())
        return fail(EISDIR);

    struct stat st {};
    const bool replacing = ::stat(target.c_str(), &st) == 0;
    if (replacing) {
        if (S_ISDIR(st.st_mode))
            return fail(EISDIR);
        // A file the user made read-only stays as it is.
        if (::access(target.c_str(), W_OK) != 0)
            return fail(errno);
    }

    fs::path folder = target.parent_path();
    if (folder.empty())
        folder = ".";
    std::random_device seed;
    std::mt19937 random(seed());
    static constexpr char kChars[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    fs::path temp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        std::string name = "." + target.filename().string() + ".";
        for (int k = 0; k < 6; ++k)
            name += kChars[random() % (sizeof kChars - 1)];
        temp = folder / name;
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            return fail(errno);
    }
    if (fd < 0)
        return fail(EEXIST);

    auto abandon = [&](int err) {
        if (fd >= 0)
            ::close(fd);
        ::unlink(temp.c_str());
        return fail(err);
    };

    if (replacing)
        ::fchmod(fd, st.st_mode & 07777);   // best effort: keep the file's permissions

    const std::string bytes = ToBytes();
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return abandon(errno);
        }
        written += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0)
        return abandon(errno);
    const int closed = ::close(fd);
    fd = -1;
    if (closed != 0)
        return abandon(errno);

    fs::rename(temp, target, ec);
    if (ec)
        return abandon(ec.value());

    // Make the rename itself durable; a failure here changes nothing for the user.
    const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

} // namespace zorvat
