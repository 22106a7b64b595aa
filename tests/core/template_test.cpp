// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
// Starting layouts: the shipped ones, the list of both folders with broken
// files, finding one by name, and the user's own saved and read back.
#include "keymap/InputNames.h"
#include "keymap/KeyMapCheck.h"
#include "keymap/KeyMapFile.h"
#include "keymap/KeyMapTemplates.h"
#include "keytable/KeyTable.h"

#include "ScratchDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace zorvat {
namespace {

namespace fs = std::filesystem;
using test::ReadBytes;
using test::ScratchDir;
using test::WriteBytes;

const fs::path kShipped = fs::path(ZORVAT_SOURCE_KEYTABLE).parent_path().parent_path() / "templates";

// The text after "KEY=" on its line of the file, as written.
std::string RawValue(const fs::path& file, const std::string& key)
{
    const std::string bytes = ReadBytes(file);
    const std::size_t at = bytes.find("\n" + key + "=");
    if (at == std::string::npos)
        return {};
    const std::size_t begin = at + key.size() + 2;
    return bytes.substr(begin, bytes.find_first_of("\r\n", begin) - begin);
}

// Every shipped template is a whole key map of keys the shipped key table has,
// none of them reserved or on two inputs, with settings in range and both
// descriptions read as written (not cut at the reader's value limit).
TEST(Templates, ShippedOnesUseOnlyKnownKeys)
{
    KeyTable table;
    ASSERT_TRUE(table.LoadFromFile(ZORVAT_SOURCE_KEYTABLE));
    const TemplateList list = ListTemplates({kShipped, {}});
    EXPECT_TRUE(list.Broken.empty());
    ASSERT_GE(list.Templates.size(), 4u);
    for (const KeyMapTemplate& entry : list.Templates) {
        SCOPED_TRACE(entry.Name);
        EXPECT_FALSE(entry.User);
        EXPECT_FALSE(entry.Description.empty());
        EXPECT_EQ(entry.Description, RawValue(entry.Path, kTemplateDescriptionKey));
        EXPECT_EQ(entry.DescriptionEn, RawValue(entry.Path, kTemplateDescriptionEnKey));
        KeyMap map;
        ASSERT_TRUE(ReadTemplate(entry.Path, map));
        EXPECT_TRUE(RefreshSlots(map, table).empty());
        int assigned = 0;
        for (const std::int32_t row : map.Slots) {
            assigned += row != 0;
            EXPECT_FALSE(IsReservedKeyCode(table.Entry(static_cast<std::size_t>(row)).KeyCode)) << row;
        }
        EXPECT_GE(assigned, 18);
        EXPECT_TRUE(FindSharedKeys(map, table).empty());
        EXPECT_TRUE(CheckSettings(map).empty());
    }
}

// Both folders: the user's own hides a shipped one of its name and is marked;
// broken files are named with their reason and the rest are listed all the same.
TEST(Templates, ListsBothFoldersAndNamesBrokenFiles)
{
    ScratchDir dir;
    const TemplateFolders folders{dir / "shipped", dir / "user"};
    fs::create_directories(folders.Shipped);
    fs::create_directories(folders.User);
    fs::copy_file(kShipped / "fps.km", folders.Shipped / "fps.km");
    fs::copy_file(kShipped / "racing.km", folders.Shipped / "racing.km");
    WriteBytes(folders.Shipped / "binary.km", std::string("[Key_One]\nOder=1,2\0x", 21));
    WriteBytes(folders.User / "fps.km", "[Key_One]\nOder=5,6\n");
    WriteBytes(folders.User / "only-description.km", "[Template]\nDescription=x\n");
    WriteBytes(folders.User / "notes.txt", "not a template");
    fs::create_directory(folders.User / "folder.km");

    const TemplateList list = ListTemplates(folders);
    std::map<std::string, bool> listed;
    for (const KeyMapTemplate& entry : list.Templates)
        listed[entry.Name] = entry.User;
    EXPECT_EQ(listed, (std::map<std::string, bool>{{"fps", true}, {"racing", false}}));
    std::map<std::string, Msg> broken;
    for (const BrokenTemplate& entry : list.Broken)
        broken[entry.Path.filename().string()] = entry.Reason.Id();
    EXPECT_EQ(broken, (std::map<std::string, Msg>{{"binary.km", Msg::KeyMapNotKeyMap},
                                                  {"folder.km", Msg::FileCannotRead},
                                                  {"only-description.km", Msg::TemplateNoSlotList}}));

    // By name: exactly, else without regard to ASCII case; the broken one is no template.
    ASSERT_NE(list.Find("fps"), nullptr);
    EXPECT_EQ(list.Find("fps")->Path, folders.User / "fps.km");
    ASSERT_NE(list.Find("RACING"), nullptr);
    EXPECT_EQ(list.Find("RACING")->Name, "racing");
    EXPECT_EQ(list.Find("binary"), nullptr);
    EXPECT_EQ(list.Find("rac"), nullptr);

    // A missing folder has no templates and is no fault.
    const TemplateList none = ListTemplates({dir / "missing", {}});
    EXPECT_TRUE(none.Templates.empty() && none.Broken.empty());
}

// The description section is passed over by the .km reader: the template
// reads as the same key map, a key map made from it and saved carries no
// description, and saving over the template itself keeps it.
TEST(Templates, DescriptionIsNoPartOfTheKeyMap)
{
    ScratchDir dir;
    const fs::path source = kShipped / "fps.km";
    KeyMap fromTemplate;
    ASSERT_TRUE(ReadTemplate(source, fromTemplate));
    KeyMap plain;
    ReadKeyMapFile(source, plain);
    EXPECT_EQ(fromTemplate.Slots, plain.Slots);
    EXPECT_EQ(fromTemplate.MouseValues(), plain.MouseValues());

    ASSERT_TRUE(WriteKeyMapFile(dir / "new.km", fromTemplate));
    EXPECT_EQ(ReadBytes(dir / "new.km").find("[Template]"), std::string::npos);
    KeyMap again;
    ReadKeyMapFile(dir / "new.km", again);
    EXPECT_EQ(again.Slots, fromTemplate.Slots);
    EXPECT_EQ(again.MouseValues(), fromTemplate.MouseValues());

    fs::copy_file(source, dir / "copy.km");
    ASSERT_TRUE(WriteKeyMapFile(dir / "copy.km", fromTemplate));
    EXPECT_EQ(ReadBytes(dir / "copy.km"), ReadBytes(source));
}

// 另存为模板: the user's folder is made, the key map reads back the same and
// is listed as the user's; names that cannot be file names are refused.
TEST(Templates, SavesTheUsersOwn)
{
    ScratchDir dir;
    const TemplateFolders folders{{}, dir / "data" / "zorvatkey" / "templates"};
    KeyMap map;
    map.Slots[4] = 23;
    map.Mouse2[SensitivityX] = 9;
    Message error;
    ASSERT_TRUE(SaveUserTemplate(folders, "我的 射击", map, &error)) << error.Render();
    const TemplateList list = ListTemplates(folders);
    ASSERT_EQ(list.Templates.size(), 1u);
    EXPECT_EQ(list.Templates[0].Name, "我的 射击");
    EXPECT_TRUE(list.Templates[0].User);
    KeyMap read;
    ASSERT_TRUE(ReadTemplate(list.Templates[0].Path, read));
    EXPECT_EQ(read.Slots, map.Slots);
    EXPECT_EQ(read.MouseValues(), map.MouseValues());

    for (const std::string& bad :
         std::vector<std::string>{"", "a/b", ".hidden", " x", "x ", "a\nb", std::string(101, 'x')}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(SaveUserTemplate(folders, bad, map, &error));
        EXPECT_TRUE(error.Has(Msg::TemplateNameEmpty) || error.Has(Msg::TemplateNameBad));
    }
    EXPECT_EQ(ListTemplates(folders).Templates.size(), 1u);
}

TEST(Templates, UserFolderFollowsXdgDataHome)
{
    const auto env = [](std::map<std::string, std::string> vars) {
        return [vars](const char* name) -> const char* {
            const auto it = vars.find(name);
            return it == vars.end() ? nullptr : it->second.c_str();
        };
    };
    EXPECT_EQ(UserTemplateFolder(env({{"HOME", "/home/u"}})), "/home/u/.local/share/zorvatkey/templates");
    EXPECT_EQ(UserTemplateFolder(env({{"HOME", "/home/u"}, {"XDG_DATA_HOME", "/d"}})),
              "/d/zorvatkey/templates");
    // A relative XDG_DATA_HOME is to be ignored, as the XDG rules say.
    EXPECT_EQ(UserTemplateFolder(env({{"HOME", "/home/u"}, {"XDG_DATA_HOME", "rel"}})),
              "/home/u/.local/share/zorvatkey/templates");
    EXPECT_TRUE(UserTemplateFolder(env({})).empty());
}

} // namespace
} // namespace zorvat
