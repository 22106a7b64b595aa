// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
// 文件 → 从模板新建… and 另存为模板… with a scripted prompter: the window a
// template opens, the dialog's note on broken files, and the user's own
// template saved and offered again.
#include "EditorFixture.h"

#include "app/CommandTable.h"
#include "app/TemplateDialog.h"
#include "keymap/KeyMapTemplates.h"
#include "qtutils/QtText.h"

#include <QAction>
#include <QLabel>
#include <QListWidget>

using namespace zorvat;
using namespace zorvat::test;

namespace {

class TemplateTest : public EditorTest {
protected:
    void StartWithTemplates()
    {
        Start();
        m_folders = {ToFsPath(SourceFile(QStringLiteral("templates"))),
                     ToFsPath(Path(QStringLiteral("user")))};
        m_app->SetTemplateFolders(m_folders);
    }
    TemplateFolders m_folders;
};

} // namespace

// The window is untitled and bound to no file, holds the template's key map
// with nothing to undo, and 保存 asks for a name.
TEST_F(TemplateTest, TemplateOpensAsAnUntitledWindow)
{
    StartWithTemplates();
    QDir().mkpath(Path(QStringLiteral("user")));
    WriteFile(Path(QStringLiteral("user/broken.km")), QByteArray("bad\0", 4));

    Prompter.TemplateAnswers.push_back("fps");
    Frame()->Action(ID_FILE_NEW_FROM_TEMPLATE)->trigger();
    ASSERT_EQ(Docs().size(), 2);
    EXPECT_EQ(Doc()->GetTitle(), QStringLiteral("Keymap2"));
    EXPECT_TRUE(Doc()->FilePath().isEmpty());
    EXPECT_FALSE(Doc()->IsModified());
    EXPECT_FALSE(Doc()->UndoStack()->canUndo());
    KeyMap expected;
    ASSERT_TRUE(ReadTemplate(m_folders.Shipped / "fps.km", expected));
    EXPECT_EQ(Doc()->Map().Slots, expected.Slots);
    EXPECT_EQ(Doc()->Map().MouseValues(), expected.MouseValues());
    EXPECT_EQ(Doc()->SlotKeyName(19), QStringLiteral("W"));

    Prompter.SaveAnswers.push_back(Path(QStringLiteral("mine")));
    ASSERT_TRUE(Doc()->Save());
    EXPECT_EQ(Prompter.SaveDialogFilters.size(), 1u);
    EXPECT_EQ(Doc()->FilePath(), Path(QStringLiteral("mine.km")));
    EXPECT_FALSE(ReadAll(Path(QStringLiteral("mine.km"))).contains("Template"));

    // The dialog lists the rest and names the broken file in a note.
    ASSERT_EQ(Prompter.TemplateLists.size(), 1u);
    const TemplateDialog dialog(Prompter.TemplateLists[0]);
    EXPECT_EQ(dialog.List()->count(), 4);
    EXPECT_EQ(dialog.Chosen(), std::optional<std::size_t>(0));
    EXPECT_FALSE(dialog.Note()->isHidden());
    EXPECT_TRUE(dialog.Note()->text().contains(QStringLiteral("broken.km")))
        << dialog.Note()->text().toStdString();

    // Cancelled: no window.
    Prompter.TemplateAnswers.push_back(std::nullopt);
    Frame()->Action(ID_FILE_NEW_FROM_TEMPLATE)->trigger();
    EXPECT_EQ(Docs().size(), 2);
}

// 另存为模板 saves into the user's folder, asks before replacing one of that
// name, refuses a name that cannot be a file's, and the template is offered.
TEST_F(TemplateTest, SaveAsTemplateKeepsTheUsersOwn)
{
    StartWithTemplates();
    Form()->AssignKeyCode(0x41, 4);
    const QString saved = Path(QStringLiteral("user/my layout.km"));

    Prompter.TemplateNameAnswers.push_back(QStringLiteral(" my layout "));
    Frame()->Action(ID_FILE_SAVE_AS_TEMPLATE)->trigger();
    ASSERT_TRUE(ReadAll(saved).contains("Oder=0,0,0,0,1,"));
    EXPECT_TRUE(Doc()->FilePath().isEmpty()); // the window stays as it was

    Form()->AssignKeyCode(0x42, 4);
    Prompter.TemplateNameAnswers.push_back(QStringLiteral("my layout"));
    Prompter.ReplaceWindowAnswers.push_back(false);
    Frame()->Action(ID_FILE_SAVE_AS_TEMPLATE)->trigger();
    EXPECT_EQ(Prompter.ReplaceWindowQuestions.size(), 1);
    EXPECT_TRUE(ReadAll(saved).contains("Oder=0,0,0,0,1,"));

    Prompter.TemplateNameAnswers.push_back(QStringLiteral("a/b"));
    Frame()->Action(ID_FILE_SAVE_AS_TEMPLATE)->trigger();
    ASSERT_EQ(Prompter.Messages.size(), 1u);
    EXPECT_TRUE(Prompter.Messages[0].Text.contains(QStringLiteral("a/b")));

    Prompter.TemplateAnswers.push_back("my layout");
    Frame()->Action(ID_FILE_NEW_FROM_TEMPLATE)->trigger();
    EXPECT_EQ(Doc()->SlotKeyName(4), QStringLiteral("A"));
    EXPECT_TRUE(Doc()->FilePath().isEmpty());
}
