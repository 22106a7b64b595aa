// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
// The editor's language: English texts from the editor's translation, Qt's
// own texts in Chinese under Chinese, and the choice kept in the settings.
#include "EditorFixture.h"

#include "app/AboutDialog.h"
#include "app/CustomizeDialog.h"
#include "app/Language.h"
#include "app/UserGuideDialog.h"
#include "app/WindowsDialog.h"
#include "device/DeviceLink.h"
#include "device/ui/MemoryChoiceDialog.h"
#include "device/ui/QtFlowUi.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTabBar>
#include <QTextBrowser>
#include <QTimer>
#include <QToolBar>

#include <gtest/gtest.h>

namespace {

using zorvat::Language;

bool HasChinese(const QString& text)
{
    static const QRegularExpression han(QStringLiteral("\\p{Han}"));
    return text.contains(han);
}

// Every text of a menu and its submenus, but the language menu, whose items
// name each language in itself.
void CollectMenuTexts(QMenu* menu, QStringList& texts)
{
    if (menu->objectName() == QStringLiteral("menuLanguage"))
        return;
    texts << menu->title();
    for (QAction* action : menu->actions()) {
        if (action->menu()) {
            CollectMenuTexts(action->menu(), texts);
            continue;
        }
        texts << action->text() << action->statusTip() << action->toolTip();
    }
}

// Every text a window shows or tells a screen reader, of the window and of
// everything in it, each followed by a tab and where it was found; the
// language menu's items, which name each language in itself, left out.
void CollectWidgetTexts(QWidget* root, QStringList& texts)
{
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    widgets.prepend(root);
    for (QWidget* w : widgets) {
        const QString where = QStringLiteral("\t(in ") + QString::fromLatin1(w->metaObject()->className()) +
                              QLatin1Char(' ') + w->objectName() + QLatin1Char(')');
        QStringList own{w->windowTitle(), w->toolTip(),        w->statusTip(),
                        w->whatsThis(),   w->accessibleName(), w->accessibleDescription()};
        if (auto* label = qobject_cast<QLabel*>(w))
            own << label->text();
        if (auto* button = qobject_cast<QAbstractButton*>(w))
            own << button->text();
        if (auto* edit = qobject_cast<QLineEdit*>(w))
            own << edit->text() << edit->placeholderText();
        if (auto* group = qobject_cast<QGroupBox*>(w))
            own << group->title();
        if (auto* text = qobject_cast<QTextBrowser*>(w))
            own << text->toPlainText();
        if (auto* tabs = qobject_cast<QTabBar*>(w))
            for (int i = 0; i < tabs->count(); ++i)
                own << tabs->tabText(i) << tabs->tabToolTip(i);
        if (auto* list = qobject_cast<QListWidget*>(w))
            for (int i = 0; i < list->count(); ++i)
                own << list->item(i)->text() << list->item(i)->toolTip();
        if (auto* combo = qobject_cast<QComboBox*>(w))
            for (int i = 0; i < combo->count(); ++i)
                own << combo->itemText(i);
        if (auto* menu = qobject_cast<QMenu*>(w)) {
            if (menu->objectName() == QStringLiteral("menuLanguage"))
                continue;
            own << menu->title();
        }
        for (QAction* action : w->actions()) {
            if (action->menu() && action->menu()->objectName() == QStringLiteral("menuLanguage"))
                continue;
            own << action->text() << action->toolTip() << action->statusTip();
        }
        for (const QString& text : own)
            if (!text.isEmpty())
                texts << text + where;
    }
}

class LanguageTest : public zorvat::test::EditorTest {
protected:
    void TearDown() override
    {
        zorvat::RemoveTranslations();
        EditorTest::TearDown();
    }
};

TEST_F(LanguageTest, EnglishLeavesNoChineseInMenusToolbarAndMessages)
{
    ASSERT_TRUE(zorvat::InstallTranslations(Language::English));
    Start();
    QStringList texts;
    for (QAction* top : Frame()->menuBar()->actions())
        CollectMenuTexts(top->menu(), texts);
    for (QAction* button : Frame()->StandardToolBar()->actions())
        texts << button->text() << button->toolTip() << button->statusTip();
    for (const QString& text : texts)
        EXPECT_FALSE(HasChinese(text)) << text.toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("&File")));

    // The converter's messages speak the editor's language.
    const zorvat::Message failure =
        zorvat::Message(zorvat::Msg::WriteFailed)
            .Then(zorvat::CauseLine(zorvat::LinkCause::Unplugged, "LIBUSB_ERROR_NO_DEVICE"));
    EXPECT_EQ(failure.Render(), "Writing failed\nCause: the converter was unplugged");
}

// The whole editor in English: the main window with a key map holding keys
// whose table names are Chinese (one of them on two inputs, so that the boxes
// name the other input), its status bar, and every dialog of its own.
TEST_F(LanguageTest, EnglishLeavesNoChineseInAnyWindow)
{
    ASSERT_TRUE(zorvat::InstallTranslations(Language::English));
    Start();
    ASSERT_NE(Doc(), nullptr);
    Doc()->AssignKeyCode(0x20, 0);  // 空格 on Select
    Doc()->AssignKeyCode(0xAB3, 1); // 鼠标左键 on L3
    Doc()->AssignKeyCode(0x20, 21); // 空格 on the sniper-mode key too

    QStringList texts;
    CollectWidgetTexts(Frame(), texts);
    AboutDialog about(Frame());
    MemoryChoiceDialog send(Frame());
    UserGuideDialog guide(Frame());
    CustomizeDialog customize(Frame()->StandardToolBar(), Frame());
    WindowsDialog windows(Frame()->findChild<QMdiArea*>(), Frame());
    for (QWidget* dialog : std::initializer_list<QWidget*>{&about, &send, &guide, &customize, &windows})
        CollectWidgetTexts(dialog, texts);

    EXPECT_GT(texts.size(), 100);
    EXPECT_TRUE(texts.filter(QStringLiteral("Space")).size() >= 2)
        << texts.join(QLatin1Char('\n')).toStdString();
    for (const QString& text : texts)
        EXPECT_FALSE(HasChinese(text.section(QLatin1Char('\t'), 0, 0))) << text.toStdString();
}

TEST_F(LanguageTest, ChineseGivesQtsOwnDialogTextsInChinese)
{
    const QString qm =
        QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_zh_CN.qm");
    if (!QFile::exists(qm))
        GTEST_SKIP() << "Qt's Chinese translation is not installed";
    ASSERT_TRUE(zorvat::InstallTranslations(Language::Chinese));

    QMessageBox box(QMessageBox::Question, QStringLiteral("t"), QStringLiteral("t"),
                    QMessageBox::Yes | QMessageBox::No);
    EXPECT_TRUE(HasChinese(box.button(QMessageBox::Yes)->text()))
        << box.button(QMessageBox::Yes)->text().toStdString();

    QLineEdit edit;
    std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    QStringList texts;
    for (QAction* action : menu->actions())
        if (!action->isSeparator())
            texts << action->text();
    ASSERT_FALSE(texts.isEmpty());
    for (const QString& text : texts)
        EXPECT_TRUE(HasChinese(text)) << text.toStdString();

    // Taken out again: Qt speaks English.
    zorvat::RemoveTranslations();
    QMessageBox plain(QMessageBox::Question, QStringLiteral("t"), QStringLiteral("t"), QMessageBox::Yes);
    EXPECT_EQ(plain.button(QMessageBox::Yes)->text(), QStringLiteral("&Yes"));
}

TEST_F(LanguageTest, ChoiceOrderAndTheMenuStoresIt)
{
    EXPECT_FALSE(zorvat::StoredLanguage().has_value());
    zorvat::StoreLanguage(Language::English);
    EXPECT_EQ(zorvat::ChooseLanguage(std::nullopt), Language::English);      // stored beats the environment
    EXPECT_EQ(zorvat::ChooseLanguage(Language::Chinese), Language::Chinese); // --lang beats both
    zorvat::StoreLanguage(Language::Chinese);

    Start();
    auto* menu = Frame()->findChild<QMenu*>(QStringLiteral("menuLanguage"));
    ASSERT_NE(menu, nullptr);
    auto* chinese = menu->findChild<QAction*>(QStringLiteral("actionLanguage_zh"));
    ASSERT_NE(chinese, nullptr);
    EXPECT_TRUE(chinese->isChecked());
    chinese->trigger(); // the language in use: no message, the choice stays
    EXPECT_EQ(zorvat::StoredLanguage(), Language::Chinese);

    // Another language: the notice says it in the language in use and in the
    // one chosen, so that a user who cannot read the first reads the second.
    auto* english = menu->findChild<QAction*>(QStringLiteral("actionLanguage_en"));
    ASSERT_NE(english, nullptr);
    QString notice;
    QTimer::singleShot(0, [&notice] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            notice = box->text();
            box->accept();
        }
    });
    english->trigger();
    EXPECT_EQ(zorvat::StoredLanguage(), Language::English);
    EXPECT_EQ(notice, QStringLiteral("新的语言在下次启动编辑器时生效。\n"
                                     "The new language takes effect the next time the editor starts."));
}

} // namespace
