// Sharing a key map from the editor: the file menu's picture and print items,
// and copy and paste of the JSON form as one undo step.
#include "EditorFixture.h"

#include "app/CommandTable.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QUndoStack>

namespace zorvat::test {
namespace {

class SharingTest : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        Start();
    }
    void Trigger(int id) { Frame()->Action(id)->trigger(); }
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
    Form()->AssignKeyCode(0x41, 1010); // L1 = A
    Doc()->SetMouseText(0, QStringLiteral("55"));
    Doc()->EndMouseEdit();
    Trigger(ID_EDIT_COPY_KEYMAP);
    const QString copied = QGuiApplication::clipboard()->text();
    EXPECT_TRUE(copied.contains(QStringLiteral("\"l1\": \"A\""))) << copied.toStdString();
    EXPECT_TRUE(copied.contains(QStringLiteral("\"DeadZone11\": 55"))) << copied.toStdString();

    Frame()->Action(ID_FILE_NEW)->trigger();
    const int steps = Doc()->UndoStack()->count();
    Trigger(ID_EDIT_PASTE_KEYMAP);
    EXPECT_EQ(Doc()->UndoStack()->count(), steps + 1);
    EXPECT_EQ(Form()->Box(1010)->text(), QStringLiteral("A"));
    EXPECT_EQ(Doc()->MouseBoxTexts()[0], "55");
    Doc()->UndoStack()->undo();
    EXPECT_EQ(Form()->Box(1010)->text(), QString());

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
    Form()->AssignKeyCode(0x41, 1010);
    Prompter.SaveAnswers.push_back(Path(QStringLiteral("map.png")));
    Trigger(ID_FILE_EXPORT_PICTURE);
    const QImage image(Path(QStringLiteral("map.png")));
    EXPECT_EQ(image.size(), QSize(1240, 1754));
    Prompter.SaveAnswers.push_back(Path(QStringLiteral("map.svg")));
    Trigger(ID_FILE_EXPORT_PICTURE);
    EXPECT_TRUE(ReadAll(Path(QStringLiteral("map.svg"))).contains("<svg"));
    EXPECT_TRUE(Prompter.Messages.empty());
}

} // namespace
} // namespace zorvat::test
