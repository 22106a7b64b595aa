// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
// The editor's language: chosen with --lang, in 帮助 → 语言 / Language (kept in
// the settings, used from the next start), or from the environment; and the
// translations installed for it, the editor's own and Qt's.
#pragma once

#include "base/Language.h"

#include <QString>

#include <optional>

class QMenu;
class QWidget;

namespace zorvat {

// The choice kept in the settings, if the user made one.
std::optional<Language> StoredLanguage();
void StoreLanguage(Language language);

// The language to start in: the --lang value when given ("zh" or "en"), else
// the stored choice, else the environment's.
Language ChooseLanguage(const std::optional<Language>& option);

// Before the application object is made: the locale of the whole process
// follows `language`, so that Qt's dialogs (file sizes, dates, file type
// names) speak it too. QLocale's default, LANGUAGE, and LC_ALL (a locale of
// that language the system has, unless the environment's already is one) are set.
void SetProcessLocale(Language language);

// Installs the translations for `language` on the application, in place of
// those installed before, and makes it the program's language
// (ProgramLanguage): under English the editor's English texts, under
// Chinese Qt's own Chinese texts (its dialogs, buttons and context menus),
// from Qt's translations folder. Returns false when a translation file is
// missing; the texts stay as written then.
bool InstallTranslations(Language language);
// Takes out the translations InstallTranslations installed.
void RemoveTranslations();

// The menu "语言 / Language" with the items 中文 and English: choosing one
// stores it and says that it takes effect at the next start.
QMenu* MakeLanguageMenu(QWidget* parent);

} // namespace zorvat
