// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
#include "keymap/KeyMapTemplates.h"

#include "keytable/KeyTable.h"

#include "keymap/KeyMapFile.h"
#include "keymap/ProfileFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <system_error>

namespace zorvat {

namespace {

namespace fs = std::filesystem;

// The limit counts bytes, since CheckTemplateName compares name.size(): a name of 34 three-byte
// UTF-8 characters is 102 bytes and is refused.
constexpr std::size_t kTemplateNameLimit = 100;

// Only 'A' to 'Z' are changed; bytes of 0x80 and above pass as they are, so letters outside ASCII
// must match exactly.
char LowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The sizes are compared first, so std::equal never reads past the end of b.
bool SameIgnoringAsciiCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return LowerAscii(x) == LowerAscii(y); });
}

// The template file's profile when it holds a key map; otherwise why not.
std::optional<ProfileFile> LoadTemplateProfile(const fs::path& path, Message* error)
{
    // The checks run in order and the first reason found is kept: a load error, then a file that
    // does not exist (built here as ENOENT when Load gave no reason), then text that is no
    // profile, then an "Oder" value without ",". The default "" makes a missing "Oder" key fail
    // that last test.
    Message why;
    ProfileFile profile = ProfileFile::Load(path, &why);
    if (why.Empty() && !profile.Exists())
        why = Message(Msg::FileCannotRead, {path.string(), ErrnoReason(ENOENT)});
    else if (why.Empty() && !profile.IsProfileText())
        why = Message(Msg::KeyMapNotKeyMap, {path.string()});
    else if (why.Empty() && profile.GetString(kSlotSection, kSlotKey, "").find(',') == std::string::npos)
        why = Message(Msg::TemplateNoSlotList, {path.string()});
    // The reason is written only when the caller gave a place for it; the profile is returned
    // either way only when every check passed.
    if (!why.Empty()) {
        if (error)
            *error = why;
        return std::nullopt;
    }
    return profile;
}

// The .km files of `folder` (none when it is missing or cannot be read), by name.
std::vector<fs::path> KmFilesIn(const fs::path& folder)
{
    // An empty folder path, meaning there is no such place, gives no files without touching the
    // file system.
    std::vector<fs::path> files;
    if (folder.empty())
        return files;
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    // The loop stops at the first error, so a folder that cannot be opened gives none, and an
    // error part way through keeps the files already seen.
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const fs::path& path = it->path();
        const std::string name = path.filename().string();
        // This skips a file named just ".km" and hidden files. Letter case counts, so "A.KM" is
        // not listed.
        if (name.size() > 3 && EndsWith(name, ".km") && name.front() != '.')
            files.push_back(path);
    }
    // All paths share one folder, so this orders them by file name, byte by byte.
    std::sort(files.begin(), files.end());
    return files;
}

// The shipped folder must be read before the user's for a user template to replace a shipped one
// of the same name.
void ReadFolder(const fs::path& folder, bool user, TemplateList& list)
{
    for (const fs::path& path : KmFilesIn(folder)) {
        KeyMapTemplate entry;
        entry.Path = path;
        entry.Name = path.stem().string();
        entry.User = user;
        Message why;
        const std::optional<ProfileFile> profile = LoadTemplateProfile(path, &why);
        // A broken file is not added to Templates, so a broken user file does not hide a shipped
        // template of its name.
        if (!profile) {
            list.Broken.push_back({path, why});
            continue;
        }
        entry.Description = profile->GetString(kTemplateSection, kTemplateDescriptionKey, "");
        entry.DescriptionEn = profile->GetString(kTemplateSection, kTemplateDescriptionEnKey, "");
        // The user's own template of a shipped one's name takes its place.
        auto same = std::find_if(list.Templates.begin(), list.Templates.end(),
                                 [&entry](const KeyMapTemplate& t) { return t.Name == entry.Name; });
        // The match is exact, so "Fps" and "fps" both stay listed. A replaced entry keeps its
        // place until ListTemplates sorts the list.
        if (same != list.Templates.end())
            *same = std::move(entry);
        else
            list.Templates.push_back(std::move(entry));
    }
}

} // namespace

std::vector<fs::path> ShippedTemplateSearchPaths(const fs::path& exeDir)
{
    return DataSearchPaths(exeDir, kTemplateFolderName);
}

fs::path UserTemplateFolder(const EnvironmentReader& getenv)
{
    // An empty or relative XDG_DATA_HOME is passed over. With XDG_DATA_HOME unset and
    // HOME="/home/u", the result is /home/u/.local/share/zorvatkey/templates.
    const char* dataHome = getenv("XDG_DATA_HOME");
    fs::path base;
    if (dataHome && fs::path(dataHome).is_absolute()) {
        base = dataHome;
    } else {
        const char* home = getenv("HOME");
        // No HOME gives the empty path, which SaveUserTemplate refuses as "no user folder".
        if (!home || !*home)
            return {};
        base = fs::path(home) / ".local" / "share";
    }
    return base / "zorvatkey" / kTemplateFolderName;
}

TemplateFolders DefaultTemplateFolders()
{
    TemplateFolders folders;
    std::error_code ec;
    // When the link cannot be read, an empty exe directory goes to the search. If no candidate is
    // a directory, Shipped stays empty and lists nothing.
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    for (const fs::path& candidate : ShippedTemplateSearchPaths(ec ? fs::path() : exe.parent_path())) {
        std::error_code isDir;
        if (fs::is_directory(candidate, isDir)) {
            folders.Shipped = candidate;
            break;
        }
    }
    folders.User = UserTemplateFolder([](const char* name) { return std::getenv(name); });
    return folders;
}

std::string KeyMapTemplate::ShownDescription() const
{
    // For English the Chinese text stands in when the English one is empty, and the other way
    // round; with both empty the result is empty.
    const bool english = ProgramLanguage() == Language::English;
    const std::string& wanted = english ? DescriptionEn : Description;
    return wanted.empty() ? (english ? Description : DescriptionEn) : wanted;
}

const KeyMapTemplate* TemplateList::Find(std::string_view name) const
{
    // An exact name wins first, so "fps" finds "fps" even when "FPS" is also listed.
    for (const KeyMapTemplate& entry : Templates)
        if (entry.Name == name)
            return &entry;
    const KeyMapTemplate* found = nullptr;
    for (const KeyMapTemplate& entry : Templates) {
        if (SameIgnoringAsciiCase(entry.Name, name)) {
            // A second match that differs only in letter case makes the name ambiguous.
            if (found)
                return nullptr; // "FPS" and "fps" both there: which one is not for us to guess
            found = &entry;
        }
    }
    return found;
}

TemplateList ListTemplates(const TemplateFolders& folders)
{
    TemplateList list;
    ReadFolder(folders.Shipped, false, list);
    ReadFolder(folders.User, true, list);
    // This is std::string order, so "Zed" comes before "aim".
    std::sort(list.Templates.begin(), list.Templates.end(),
              [](const KeyMapTemplate& a, const KeyMapTemplate& b) { return a.Name < b.Name; });
    return list;
}

bool ReadTemplate(const fs::path& path, KeyMap& map, Message* error)
{
    const std::optional<ProfileFile> profile = LoadTemplateProfile(path, error);
    if (!profile)
        return false;
    // LoadTemplateProfile has made sure "Oder" holds a ",", so the slots are always set here.
    ReadKeyMapProfile(*profile, map);
    return true;
}

std::optional<Message> CheckTemplateName(std::string_view name)
{
    if (name.empty())
        return Message(Msg::TemplateNameEmpty);
    // The cast matters where char is signed: UTF-8 bytes would be negative and count as control
    // characters.
    const bool control = std::any_of(
        name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
    // A "/" would name a subfolder. A leading "." would hide the file from KmFilesIn, and it also
    // refuses "..".
    if (control || name.size() > kTemplateNameLimit || name.find('/') != std::string_view::npos ||
        name.front() == '.' || name.front() == ' ' || name.back() == ' ')
        return Message(Msg::TemplateNameBad, {std::string(name), kTemplateNameLimit});
    return std::nullopt;
}

fs::path UserTemplatePath(const TemplateFolders& folders, std::string_view name)
{
    return folders.User / (std::string(name) + ".km");
}

bool SaveUserTemplate(const TemplateFolders& folders, std::string_view name, const KeyMap& map,
                      Message* error)
{
    // The name is checked before any folder is made.
    if (const std::optional<Message> bad = CheckTemplateName(name)) {
        if (error)
            *error = *bad;
        return false;
    }
    if (folders.User.empty()) {
        if (error)
            *error = Message(Msg::TemplateNoUserFolder);
        return false;
    }
    std::error_code ec;
    // A folder that already exists is no error for create_directories.
    fs::create_directories(folders.User, ec);
    if (ec) {
        if (error)
            *error = Message(Msg::About, {Message(Msg::CannotWriteFolderNamed, {folders.User.string()}),
                                          ErrorCodeReason(ec)});
        return false;
    }
    // WriteKeyMapFile keeps the other sections of an existing file, so the [Template] description
    // of a replaced template stays.
    return WriteKeyMapFile(UserTemplatePath(folders, name), map, error);
}

} // namespace zorvat
