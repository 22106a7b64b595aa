// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
// The language of the programs' texts: Chinese (the language the texts are
// written in) or English. Decided from the environment as gettext does, unless
// the user chose one with --lang.
#pragma once

#include <functional>
#include <optional>
#include <string_view>

namespace zorvat {

enum class Language { Chinese, English };

// "zh" or "en" (as given to --lang); nothing for any other word.
std::optional<Language> ParseLanguage(std::string_view word);

// The short name of a language: "zh" or "en".
const char* LanguageCode(Language language);

// The language a locale name asks for ("zh_CN.UTF-8", "en_US", "de", "C"):
// zh* is Chinese; C, POSIX, C.UTF-8 and the empty name are Chinese, the
// programs' own language; any other language is English. The locale need not
// be installed.
Language LanguageFromLocale(std::string_view locale);

// Reads a variable of the environment: its value, or null when it is not set.
using EnvironmentReader = std::function<const char*(const char* name)>;

// The language the environment asks for, looked up as gettext does: the first
// entry of LANGUAGE, then LC_ALL, LC_MESSAGES and LANG; the first one set and
// not empty decides. Nothing set gives Chinese.
Language LanguageFromEnvironment(const EnvironmentReader& getenv);
Language LanguageFromEnvironment();

// The language the program speaks: set once at start-up (Chinese until then),
// read by everything that shows a text in the core and the editor: key names,
// the core's messages, the pictures of the key map form.
void SetProgramLanguage(Language language);
Language ProgramLanguage();

} // namespace zorvat
