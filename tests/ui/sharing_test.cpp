// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
// Sharing a key map from the editor: the file menu's picture and print items,
// and copy and paste of the JSON form as one undo step.
#include "EditorFixture.h"

#include "app/CommandTable.h"
#include "keymap/render/KeyMapPage.h"
#include "keymap/ui/KeyMapSharing.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>
#include <QUndoStack>

#include <cstdlib>

namespace zorvat::test {
namespace {

// Each test starts the editor first, so a frame with its first key map window is there before the
// test body runs.
class SharingTest : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        Start();
    }
    // Fires the frame's action for a command id as a menu click would.
    void Trigger(int id) { Frame()->Action(id)->trigger(); }
    // Texts of the menu bar's menu with this object name, which must exist since the lookup is
    // used unchecked.
    QStringList MenuTexts(const char* objectName) const
    {
        QStringList texts;
        for (QAction* action :
             Frame()->menuBar()->findChild<QMenu*>(QString::fromLatin1(objectName))->actions())
            texts << action->text();
        return texts;
    }
};

TEST_F(SharingTest, MenusOfferPictureExportPrintingAndCopyPaste)
{
    const QStringList file = MenuTexts("menuFile");
    for (const char* item : {"导出图片…", "打印…", "打印预览…"})
        EXPECT_TRUE(file.contains(QString::fromUtf8(item))) << item;
    const QStringList edit = MenuTexts("menuEdit");
    for (const char* item : {"复制键映射", "粘贴键映射"})
        EXPECT_TRUE(edit.contains(QString::fromUtf8(item))) << item;
}

TEST_F(SharingTest, PasteIsOneUndoStepAndABadTextChangesNothing)
{
    Form()->AssignKeyCode(0x41, 10); // L1 = A
    Doc()->SetMouseText(0, QStringLiteral("55"));
    // The mouse value is typed into the first mouse box and the edit ended, as leaving the box
    // would, before the copy reads the map.
    Doc()->EndMouseEdit();
    Trigger(ID_EDIT_COPY_KEYMAP);
    const QString copied = QGuiApplication::clipboard()->text();
    EXPECT_TRUE(copied.contains(QStringLiteral("\"l1\": \"A\""))) << copied.toStdString();
    EXPECT_TRUE(copied.contains(QStringLiteral("\"DeadZone11\": 55"))) << copied.toStdString();

    // The count is taken after New, so only the paste's own steps are counted.
    Frame()->Action(ID_FILE_NEW)->trigger();
    const int steps = Doc()->UndoStack()->count();
    Trigger(ID_EDIT_PASTE_KEYMAP);
    // Setting a slot and a mouse value together still adds one step, so one undo takes all of it
    // back.
    EXPECT_EQ(Doc()->UndoStack()->count(), steps + 1);
    EXPECT_EQ(Form()->Box(1010)->text(), QStringLiteral("A"));
    EXPECT_EQ(Doc()->MouseBoxTexts()[0], "55");
    Doc()->UndoStack()->undo();
    // Box ids are 1000 plus the slot, so box 1010 shows slot 10; after the undo it is empty again.
    EXPECT_EQ(Form()->Box(1010)->text(), QString());

    // "l1" is valid and "r1" names no key; the whole paste is refused, so not even l1 changes.
    QGuiApplication::clipboard()->setText(QStringLiteral(R"({"inputs": {"l1": "B", "r1": "Nope"}})"));
    const KeyMap before = Doc()->Map();
    Trigger(ID_EDIT_PASTE_KEYMAP);
    EXPECT_EQ(Doc()->Map().Slots, before.Slots);
    ASSERT_EQ(Prompter.Messages.size(), 1u);
    EXPECT_TRUE(
        Prompter.Messages[0].Text.contains(QStringLiteral("条目“inputs.r1”：按键表中没有名为“Nope”的按键")))
        << Prompter.Messages[0].Text.toStdString();
}

TEST_F(SharingTest, ExportPictureWritesThePageInTheFormatOfTheSuffix)
{
    Form()->AssignKeyCode(0x41, 10);
    // The scripted prompter answers the save dialog from this queue, so the answer is queued
    // before the command asks.
    Prompter.SaveAnswers.push_back(Path(QStringLiteral("map.png")));
    Trigger(ID_FILE_EXPORT_PICTURE);
    const QImage image(Path(QStringLiteral("map.png")));
    // The PNG is one page at 1240 by 1754 pixels; the .svg name then gives SVG text, so the suffix
    // picks the format.
    EXPECT_EQ(image.size(), QSize(1240, 1754));
    Prompter.SaveAnswers.push_back(Path(QStringLiteral("map.svg")));
    Trigger(ID_FILE_EXPORT_PICTURE);
    EXPECT_TRUE(ReadAll(Path(QStringLiteral("map.svg"))).contains("<svg"));
    EXPECT_TRUE(Prompter.Messages.empty());
}

// A PDF printed to a file or exported reads as the words drawn: searchable, the
// Chinese ones too (not as the CJK radicals their glyphs share).
TEST_F(SharingTest, PrintedAndExportedPdfTextIsTheTextDrawn)
{
    if (std::system("pdftotext -v >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    Form()->AssignKeyCode(0x41, 4);
    const std::optional<KeyMap> map = Doc()->CheckedKeyMap();
    ASSERT_TRUE(map);
    const KeyMapPage page{*map, &Doc()->Table(), QStringLiteral("方向键.km"), QDate(2024, 5, 6)};
    {
        // Inside its own block the printer is destroyed before the file is read back, so the PDF
        // is complete on disk.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(Path("printed.pdf"));
        PrintPage(printer, page);
    }
    WriteFile(Path("exported.pdf"), RenderKeyMapPage(page, PageFormat::Pdf));
    for (const char* pdf : {"printed.pdf", "exported.pdf"}) {
        SCOPED_TRACE(pdf);
        const QString text = Path(QString::fromLatin1(pdf) + ".txt");
        ASSERT_EQ(
            std::system(QStringLiteral("pdftotext '%1' '%2'").arg(Path(pdf), text).toLocal8Bit().constData()),
            0);
        const QString words = QString::fromUtf8(ReadAll(text));
        for (const char* word :
             {"方向键.km", "日期", "方向键 上", "输入", "狙击模式", "盲区", "DeadZone11", "A"})
            EXPECT_TRUE(words.contains(QString::fromUtf8(word))) << word << " not in:\n"
                                                                 << words.toStdString();
        // Any character in U+2E80 to U+2FDF, the CJK Radicals Supplement and Kangxi Radicals
        // blocks, means a glyph was read back as a radical in place of the ideograph drawn.
        for (const QChar c : words)
            EXPECT_FALSE(c.unicode() >= 0x2E80 && c.unicode() < 0x2FE0)
                << "a radical: " << words.toStdString();
    }
}

} // namespace
} // namespace zorvat::test
