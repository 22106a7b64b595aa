// The editor's language: English texts from the editor's translation, Qt's
// own texts in Chinese under Chinese, and the choice kept in the settings.
#include "EditorFixture.h"

#include "app/Language.h"
#include "device/ui/QtFlowUi.h"

#include <QFile>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QStatusBar>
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

    // A converter message: each line by its Chinese text, the cause's parts too.
    EXPECT_EQ(zorvat::TranslateDeviceMessage("写入失败\n原因：转换器已被拔出（LIBUSB_ERROR_NO_DEVICE）"),
              QStringLiteral("Writing failed\nCause: the converter was unplugged (LIBUSB_ERROR_NO_DEVICE)"));
    EXPECT_EQ(zorvat::TranslateDeviceMessage("无法读取文件 a.bin"),
              QStringLiteral("Cannot read the file a.bin"));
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
}

} // namespace
