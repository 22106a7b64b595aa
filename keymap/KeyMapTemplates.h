// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
// Starting layouts: key map files (.km) a new key map can begin from. The
// program ships a few in its data folder (share/zorvatkey/templates); the user
// keeps their own in ~/.local/share/zorvatkey/templates. A template is an
// ordinary .km file; its one-line description sits in an extra section that
// every .km reader passes over:
//
//   [Template]
//   Description=第一人称射击：WASD 移动，鼠标瞄准
//   DescriptionEn=First-person shooter: WASD to move, the mouse to aim
//
// A key map made from a template is bound to no file and carries no
// description: saving it writes a plain key map.
#pragma once

#include "base/Message.h"
#include "keymap/KeyMap.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zorvat {

inline constexpr const char* kTemplateSection = "Template";
inline constexpr const char* kTemplateDescriptionKey = "Description";
inline constexpr const char* kTemplateDescriptionEnKey = "DescriptionEn";
inline constexpr const char* kTemplateFolderName = "templates";

// The two places templates are kept; an empty path is a place there is none.
struct TemplateFolders {
    std::filesystem::path Shipped; // the program's own
    std::filesystem::path User;    // the user's own (need not exist yet)
};

// Where the shipped templates are looked for, in order, as the key table is:
//   1. the installed folder, <prefix>/share/zorvatkey/templates;
//   2. <exe dir>/../share/zorvatkey/templates, for an install that was moved;
//   3. <exe dir>/templates and 4. <exe dir>/../templates, for a program run
//      from its build or unpacked folder.
std::vector<std::filesystem::path> ShippedTemplateSearchPaths(const std::filesystem::path& exeDir);

// The user's folder: $XDG_DATA_HOME/zorvatkey/templates when XDG_DATA_HOME is
// an absolute path, else $HOME/.local/share/zorvatkey/templates; empty when
// neither is set.
std::filesystem::path UserTemplateFolder(const EnvironmentReader& getenv);

// The first existing shipped folder (from /proc/self/exe) and the user's folder.
TemplateFolders DefaultTemplateFolders();

struct KeyMapTemplate {
    std::string Name; // the file's name without ".km"
    std::filesystem::path Path;
    std::string Description;   // Chinese; may be empty
    std::string DescriptionEn; // English; may be empty
    bool User = false;         // from the user's folder

    // The description in the program's language (the other one when that is
    // missing).
    std::string ShownDescription() const;
};

struct BrokenTemplate {
    std::filesystem::path Path;
    Message Reason;
};

struct TemplateList {
    // Sorted by name; a user template hides a shipped one of the same name.
    std::vector<KeyMapTemplate> Templates;
    // The .km files of either folder that hold no key map, in name order.
    std::vector<BrokenTemplate> Broken;

    // The template `name` names: its file name without ".km", else the same
    // without regard to the case of ASCII letters when only one template
    // matches that way. Null when none does.
    const KeyMapTemplate* Find(std::string_view name) const;
};

// Reads the .km files of both folders (a missing folder has none). A file that
// cannot be read, that is no key map file or that holds no slot list is listed
// as broken, with the reason; the others are listed all the same.
TemplateList ListTemplates(const TemplateFolders& folders);

// Reads a template into `map` as a new key map read from that file (slots
// stay 0 without a slot list; the device bytes are not set: refresh them from
// the key table). False with `error` set when the file cannot be read or holds
// no key map.
bool ReadTemplate(const std::filesystem::path& path, KeyMap& map, Message* error = nullptr);

// Whether `name` can be a template's name: not empty, at most 100 bytes, no
// "/", NUL or control characters, not starting with "." or a blank and not
// ending with a blank. The reason when it cannot.
std::optional<Message> CheckTemplateName(std::string_view name);

// The file a user template of that name is kept in.
std::filesystem::path UserTemplatePath(const TemplateFolders& folders, std::string_view name);

// Saves `map` as the user's template `name` (the folder is made when missing;
// a template of that name is replaced, keeping its description). False with
// `error` set when the name is not allowed or the file cannot be written.
bool SaveUserTemplate(const TemplateFolders& folders, std::string_view name, const KeyMap& map,
                      Message* error = nullptr);

} // namespace zorvat
