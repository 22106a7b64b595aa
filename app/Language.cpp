// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
#include "app/Language.h"

#include "app/AppSettings.h"

#include <QActionGroup>
#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QSettings>
#include <QTranslator>

#include <clocale>
#include <cstdlib>
#include <locale.h>
#include <memory>
#include <span>
#include <string_view>

namespace zorvat {

namespace {

constexpr const char* kLanguageKey = "Language";

QSettings Store()
{
    return QSettings(QString::fromUtf8(settings::kOrganisation), QString::fromUtf8(settings::kApplication));
}

std::unique_ptr<QTranslator>& Installed()
{
    static std::unique_ptr<QTranslator> translator;
    return translator;
}

// A text of the editor in `language`, whichever language the editor speaks now.
QString InLanguage(Language language, const char* context, const char* text)
{
    if (language == Language::English) {
        QTranslator english;
        if (english.load(QStringLiteral(":/i18n/zorvatkey_en.qm"))) {
            const QString translated = english.translate(context, text);
            if (!translated.isEmpty())
                return translated;
        }
    }
    return QString::fromUtf8(text);
}

} // namespace

std::optional<Language> StoredLanguage()
{
    return ParseLanguage(Store().value(QString::fromLatin1(kLanguageKey)).toString().toStdString());
}

void StoreLanguage(Language language)
{
    Store().setValue(QString::fromLatin1(kLanguageKey), QString::fromLatin1(LanguageCode(language)));
}

Language ChooseLanguage(const std::optional<Language>& option)
{
    if (option)
        return *option;
    if (const auto stored = StoredLanguage())
        return *stored;
    return LanguageFromEnvironment();
}

void SetProcessLocale(Language language)
{
    const bool english = language == Language::English;
    qputenv("LANGUAGE", english ? "en" : "zh_CN");
    const char* current = std::getenv("LC_ALL");
    if (current == nullptr || *current == '\0')
        current = std::getenv("LANG");
    if (current == nullptr || *current == '\0' || LanguageFromLocale(current) != language) {
        // Only a locale the C library has: another one would leave the process
        // without a UTF-8 locale.
        static constexpr const char* kEnglish[] = {"en_US.UTF-8", "C.UTF-8"};
        static constexpr const char* kChinese[] = {"zh_CN.UTF-8"};
        const std::span<const char* const> names =
            english ? std::span<const char* const>(kEnglish) : std::span<const char* const>(kChinese);
        for (const char* name : names) {
            if (locale_t probe = newlocale(LC_ALL_MASK, name, locale_t(nullptr))) {
                freelocale(probe);
                qputenv("LC_ALL", name);
                break;
            }
        }
    }
    QLocale::setDefault(english ? QLocale(QLocale::English, QLocale::UnitedStates)
                                : QLocale(QLocale::Chinese, QLocale::China));
}

bool InstallTranslations(Language language)
{
    RemoveTranslations();
    SetProgramLanguage(language);
    auto translator = std::make_unique<QTranslator>();
    bool loaded = false;
    if (language == Language::English) {
        // Qt's own texts are written in English: only the editor's are translated.
        loaded = translator->load(QStringLiteral(":/i18n/zorvatkey_en.qm"));
    } else {
        loaded = translator->load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"),
                                  QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    }
    if (!loaded)
        return false;
    QCoreApplication::installTranslator(translator.get());
    Installed() = std::move(translator);
    return true;
}

void RemoveTranslations()
{
    if (Installed()) {
        QCoreApplication::removeTranslator(Installed().get());
        Installed().reset();
    }
    SetProgramLanguage(Language::Chinese);
}

QMenu* MakeLanguageMenu(QWidget* parent)
{
    //: Menu that chooses the editor's language; keep both languages in the text.
    auto* menu = new QMenu(QCoreApplication::translate("Language", "语言 / Language"), parent);
    menu->setObjectName(QStringLiteral("menuLanguage"));
    auto* group = new QActionGroup(menu);
    const Language shown = StoredLanguage().value_or(ProgramLanguage());
    for (const Language language : {Language::Chinese, Language::English}) {
        QAction* item = menu->addAction(
            language == Language::Chinese
                ? /*: Item of the language menu: Chinese, written in Chinese. */ QCoreApplication::translate(
                      "Language", "中文")
                : /*: Item of the language menu: English, written in English. */ QCoreApplication::translate(
                      "Language", "English"));
        item->setObjectName(
            QStringLiteral("actionLanguage_%1").arg(QString::fromLatin1(LanguageCode(language))));
        item->setCheckable(true);
        item->setChecked(language == shown);
        group->addAction(item);
        QObject::connect(item, &QAction::triggered, menu, [parent, language] {
            StoreLanguage(language);
            if (language == ProgramLanguage())
                return;
            // Said in the language the editor speaks now and in the one chosen.
            static const char* const kNotice =
                //: Message box after another language was chosen; it is shown in the current and the chosen
                //: language.
                QT_TRANSLATE_NOOP("Language", "新的语言在下次启动编辑器时生效。");
            //: Title of the message box after another language was chosen; keep both languages in the text.
            QMessageBox::information(parent, QCoreApplication::translate("Language", "语言 / Language"),
                                     InLanguage(ProgramLanguage(), "Language", kNotice) + QLatin1Char('\n') +
                                         InLanguage(language, "Language", kNotice));
        });
    }
    return menu;
}

} // namespace zorvat
