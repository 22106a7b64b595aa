// Which language the environment asks for, and the words --lang takes.
#include "base/Language.h"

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

} // namespace
