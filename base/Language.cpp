// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
#include "base/Language.h"

#include <cstdlib>

namespace zorvat {

std::optional<Language> ParseLanguage(std::string_view word)
{
    if (word == "zh")
        return Language::Chinese;
    if (word == "en")
        return Language::English;
    return std::nullopt;
}

const char* LanguageCode(Language language)
{
    return language == Language::English ? "en" : "zh";
}

namespace {

// Shared by SetProgramLanguage and ProgramLanguage; it stays Chinese until SetProgramLanguage is
// first called.
Language g_programLanguage = Language::Chinese;

// The language part of a locale name: what comes before '_', '.' or '@'.
std::string_view LanguagePart(std::string_view locale)
{
    // find_first_of gives npos when none of the marks is present, and substr(0, npos) keeps the
    // whole name: "zh_CN.UTF-8" gives "zh", "de" gives "de".
    return locale.substr(0, locale.find_first_of("_.@"));
}

bool IsCLocale(std::string_view locale)
{
    // "C.UTF-8" matches through its language part "C", while "POSIX" must match the whole name.
    return locale.empty() || LanguagePart(locale) == "C" || locale == "POSIX";
}

const char* ValueOf(const EnvironmentReader& getenv, const char* name)
{
    const char* value = getenv(name);
    // A variable set to the empty string counts as unset, so the lookup goes on to the next
    // variable.
    return value != nullptr && *value != '\0' ? value : nullptr;
}

} // namespace

Language LanguageFromLocale(std::string_view locale)
{
    if (IsCLocale(locale))
        return Language::Chinese;
    return LanguagePart(locale) == "zh" ? Language::Chinese : Language::English;
}

Language LanguageFromEnvironment(const EnvironmentReader& getenv)
{
    if (const char* list = ValueOf(getenv, "LANGUAGE")) {
        const std::string_view languages(list);
        // "en:zh" gives "en"; a list starting with ':' has an empty first entry and falls through
        // to LC_ALL, LC_MESSAGES and LANG.
        const std::string_view first = languages.substr(0, languages.find(':'));
        if (!first.empty())
            return LanguageFromLocale(first);
    }
    // The order is the precedence: LC_ALL wins over LC_MESSAGES, which wins over LANG.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (const char* value = ValueOf(getenv, name))
            return LanguageFromLocale(value);
    }
    return Language::Chinese;
}

Language LanguageFromEnvironment()
{
    return LanguageFromEnvironment([](const char* name) { return std::getenv(name); });
}

void SetProgramLanguage(Language language)
{
    g_programLanguage = language;
}

Language ProgramLanguage()
{
    return g_programLanguage;
}

} // namespace zorvat
