// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
// Which language the environment asks for, and the words --lang takes.
#include "base/Language.h"
#include "keytable/KeyNames.h"
#include "keytable/KeyTable.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

using zorvat::Language;

struct Case {
    std::map<std::string, std::string> Environment;
    Language Expected;
};

TEST(Language, DecidedFromTheEnvironmentAsGettextDoes)
{
    const Case cases[] = {
        {{}, Language::Chinese},
        {{{"LANG", "zh_CN.UTF-8"}}, Language::Chinese},
        {{{"LANG", "zh_TW"}}, Language::Chinese},
        {{{"LANG", "zh"}}, Language::Chinese},
        {{{"LANG", "en_US.UTF-8"}}, Language::English},
        {{{"LANG", "de_DE.UTF-8"}}, Language::English},
        {{{"LANG", "xx_YY.UTF-8"}}, Language::English}, // not installed anywhere
        {{{"LANG", "C"}}, Language::Chinese},
        {{{"LANG", "C.UTF-8"}}, Language::Chinese},
        {{{"LANG", "POSIX"}}, Language::Chinese},
        {{{"LANG", ""}}, Language::Chinese},
        // LC_MESSAGES before LANG, LC_ALL before both; empty values do not count.
        {{{"LANG", "zh_CN.UTF-8"}, {"LC_MESSAGES", "en_GB.UTF-8"}}, Language::English},
        {{{"LANG", "en_US.UTF-8"}, {"LC_MESSAGES", "zh_CN.UTF-8"}}, Language::Chinese},
        {{{"LC_MESSAGES", "en_US"}, {"LC_ALL", "zh_CN.UTF-8"}}, Language::Chinese},
        {{{"LANG", "en_US"}, {"LC_ALL", ""}}, Language::English},
        {{{"LANG", "en_US"}, {"LC_ALL", "C"}}, Language::Chinese},
        // LANGUAGE comes first, and only its first entry counts.
        {{{"LANG", "zh_CN.UTF-8"}, {"LANGUAGE", "en_US:zh_CN"}}, Language::English},
        {{{"LC_ALL", "en_US.UTF-8"}, {"LANGUAGE", "zh_CN:en"}}, Language::Chinese},
        {{{"LANG", "zh_CN.UTF-8"}, {"LANGUAGE", ""}}, Language::Chinese},
        {{{"LANG", "en_US.UTF-8"}, {"LANGUAGE", ":zh"}}, Language::English},
        {{{"LANGUAGE", "fr"}}, Language::English},
    };
    for (const Case& c : cases) {
        const auto read = [&c](const char* name) -> const char* {
            const auto found = c.Environment.find(name);
            return found == c.Environment.end() ? nullptr : found->second.c_str();
        };
        std::string shown;
        for (const auto& [name, value] : c.Environment)
            shown += name + "=" + value + " ";
        EXPECT_EQ(zorvat::LanguageFromEnvironment(read), c.Expected) << shown;
    }
}

TEST(Language, LangOptionTakesZhAndEnOnly)
{
    EXPECT_EQ(zorvat::ParseLanguage("zh"), Language::Chinese);
    EXPECT_EQ(zorvat::ParseLanguage("en"), Language::English);
    for (const char* word : {"", "EN", "zh_CN", "de", "english"})
        EXPECT_FALSE(zorvat::ParseLanguage(word).has_value()) << word;
}

bool IsAscii(const std::string& text)
{
    for (unsigned char c : text)
        if (c >= 0x80)
            return false;
    return true;
}

// Every key the key table names with Chinese words has an English name by its
// code; the other names (letters, digits, F1...) are the table's own.
TEST(KeyNames, EnglishForEveryChineseNameInTheKeyTable)
{
    zorvat::KeyTable table;
    ASSERT_TRUE(table.LoadFromFile(ZORVAT_SOURCE_KEYTABLE));
    int chinese = 0;
    for (std::size_t row = 0; row < table.Count(); ++row) {
        const zorvat::KeyTableEntry& entry = table.Entry(row);
        const std::string shown = zorvat::KeyDisplayName(entry.KeyCode, entry.Name, Language::English);
        EXPECT_TRUE(IsAscii(shown)) << entry.Name;
        if (!IsAscii(entry.Name))
            ++chinese;
        else
            EXPECT_EQ(shown, entry.Name);
        EXPECT_EQ(zorvat::KeyDisplayName(entry.KeyCode, entry.Name, Language::Chinese), entry.Name);
    }
    EXPECT_GT(chinese, 40);
    // The program's language decides when none is named.
    EXPECT_EQ(zorvat::KeyDisplayName(0x20, "空格"), "空格");
    zorvat::SetProgramLanguage(Language::English);
    EXPECT_EQ(zorvat::KeyDisplayName(0x20, "空格"), "Space");
    zorvat::SetProgramLanguage(Language::Chinese);
}

} // namespace
