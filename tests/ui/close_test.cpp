// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
// Windows whose key map has changed ask before they close and before the
// editor exits; unchanged windows close without a question.
#include "EditorFixture.h"

#include "app/CommandTable.h"

#include <QAction>
#include <QLineEdit>

#include <algorithm>

using namespace zorvat;
using namespace zorvat::test;

TEST_F(EditorTest, UnchangedWindowsCloseWithoutAQuestion)
{
    Start();
    m_app->OnFileNew();
    Frame()->close();
    EXPECT_TRUE(Prompter.SaveChangesAsked.empty());
    EXPECT_FALSE(Frame()->isVisible());
    EXPECT_FALSE(Settings().value("Workspace/Geometry").toByteArray().isEmpty());
}

TEST_F(EditorTest, ChangedWindowAsksOnClose)
{
    struct Case {
        SaveChoice Answer;
        std::optional<QString> SaveAs;
        bool Closes;
        bool Written;
    };
    const Case cases[] = {
        {SaveChoice::Cancel, std::nullopt, false, false},
        {SaveChoice::Discard, std::nullopt, true, false},
        {SaveChoice::Save, QStringLiteral("named"), true, true},
        {SaveChoice::Save, std::nullopt, false, false}, // the name dialog cancelled
    };
    Start();
    int n = 0;
    // Each pass opens a fresh window and changes it, so every case starts from a modified
    // document. `n` keeps the saved names apart: in the third case (n = 2) the answer is "named2",
    // and the check looks for "named2.km".
    for (const Case& c : cases) {
        SCOPED_TRACE(n);
        m_app->OnFileNew();
        const QString title = Doc()->GetTitle();
        Form()->AssignKeyCode(0x41, 4);
        ASSERT_TRUE(Doc()->IsModified());
        Prompter.SaveChangesAnswers.push_back(c.Answer);
        // A file name answer is queued only for a Save case. A missing name stands for a cancelled
        // name dialog, which must leave the window open and write no file.
        if (c.Answer == SaveChoice::Save)
            Prompter.SaveAnswers.push_back(
                c.SaveAs ? std::optional<QString>(Path(*c.SaveAs + QString::number(n))) : std::nullopt);
        Frame()->Action(ID_FILE_CLOSE)->trigger();
        QCoreApplication::processEvents();
        ASSERT_FALSE(Prompter.SaveChangesAsked.empty());
        EXPECT_EQ(Prompter.SaveChangesAsked.back(), title);
        // The window counts as closed when no open document still carries the title it had before
        // the close.
        const QList<KeyMapDocument*> open = m_app->KeymapTemplate()->Documents();
        EXPECT_EQ(std::none_of(open.begin(), open.end(),
                               [&title](const KeyMapDocument* d) { return d->GetTitle() == title; }),
                  c.Closes);
        EXPECT_EQ(QFile::exists(Path(QStringLiteral("named%1.km").arg(n))), c.Written);
        ++n;
    }
}

// Putting the old text back clears the modified flag. So the flag follows the box's text compared
// with its starting value, not merely whether any edit happened.
TEST_F(EditorTest, TypingInASettingsBoxCountsAsAChangeUntilUndone)
{
    Start();
    QLineEdit* box = Form()->Box(1035);
    const QString before = box->text();
    box->setText(QStringLiteral("9"));
    EXPECT_TRUE(Doc()->IsModified());
    box->setText(before);
    EXPECT_FALSE(Doc()->IsModified());
}

// Start's window plus two new ones make Keymap1 to Keymap3, and only the first and third are
// changed. Exit asks about each changed window in order and skips Keymap2. A Cancel on the second
// question keeps the frame shown, while two Discards let the exit finish.
TEST_F(EditorTest, ExitAsksForEveryChangedWindowAndCancelKeepsTheEditor)
{
    Start();
    m_app->OnFileNew();
    m_app->OnFileNew();
    FormOf(Docs()[0])->AssignKeyCode(0x41, 4);
    FormOf(Docs()[2])->AssignKeyCode(0x42, 4);

    Prompter.SaveChangesAnswers = {SaveChoice::Discard, SaveChoice::Cancel};
    Frame()->Action(ID_APP_EXIT)->trigger();
    EXPECT_TRUE(Frame()->isVisible());
    EXPECT_EQ(Prompter.SaveChangesAsked, (std::vector<QString>{"Keymap1", "Keymap3"}));

    Prompter.SaveChangesAnswers = {SaveChoice::Discard, SaveChoice::Discard};
    Frame()->Action(ID_APP_EXIT)->trigger();
    EXPECT_FALSE(Frame()->isVisible());
}
