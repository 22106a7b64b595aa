// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
// The About box, the support address, the windows dialog and the recent-file
// list.
#include "EditorFixture.h"

#include "app/AboutDialog.h"
#include "app/AppSettings.h"
#include "app/WindowsDialog.h"

#include <QLabel>
#include <QListWidget>
#include <QTest>

using namespace zorvat;
using namespace zorvat::test;

TEST_F(EditorTest, AboutBoxClosesWithEnterAndEscape)
{
    Start();
    // Each pass builds a fresh AboutDialog, so Escape is tried on a shown box and not on the one
    // Return already closed; Return must accept it and Escape must reject it.
    for (auto [key, result] :
         {std::pair{Qt::Key_Return, QDialog::Accepted}, std::pair{Qt::Key_Escape, QDialog::Rejected}}) {
        AboutDialog about(Frame());
        about.show();
        // The box is made the active window before the key click, as a box the user opened would
        // be.
        QApplication::setActiveWindow(&about);
        EXPECT_EQ(about.windowTitle(), QStringLiteral("关于 Zorvat 3.0"));
        QStringList texts;
        for (QLabel* label : about.findChildren<QLabel*>())
            texts << label->text();
        EXPECT_TRUE(texts.contains(QStringLiteral("Zorvatkey 键映射编辑器 3.0.0")));
        EXPECT_TRUE(texts.contains(QStringLiteral("特别感谢：")));
        QTest::keyClick(&about, key);
        EXPECT_FALSE(about.isVisible());
        EXPECT_EQ(about.result(), result);
    }
}

TEST_F(EditorTest, SupportAddressUsesTheHostSetting)
{
    // No SupportHost has been stored yet, because SetUp points the settings at a fresh temporary
    // folder, so the default host is expected.
    EXPECT_EQ(settings::SupportUrl(),
              QStringLiteral("http://www.example.com/info/Zorvat%20Support%20Page.html"));
    // Only the host is stored, through the fixture's Settings(). The next check shows that
    // SupportUrl reads that same store and keeps the path unchanged.
    Settings().setValue("SupportHost", "support.invalid");
    EXPECT_EQ(settings::SupportUrl(),
              QStringLiteral("http://support.invalid/info/Zorvat%20Support%20Page.html"));
}

TEST_F(EditorTest, WindowsDialogActivatesAndClosesWindows)
{
    Start();
    m_app->OnFileNew();
    m_app->OnFileNew();
    WindowsDialog dialog(Frame()->MdiArea(), Frame());
    // There are three windows: the one open after Start and the two from OnFileNew. The list shows
    // Keymap1 first.
    ASSERT_EQ(dialog.List()->count(), 3);
    EXPECT_EQ(dialog.List()->item(0)->text(), QStringLiteral("Keymap1"));

    dialog.List()->setCurrentRow(0);
    dialog.ActivateSelected();
    EXPECT_EQ(Doc()->GetTitle(), QStringLiteral("Keymap1"));

    // Closing row 1 removes Keymap2 from both the dialog and the template's documents, as the loop
    // below checks.
    dialog.List()->setCurrentRow(1);
    dialog.CloseSelected();
    EXPECT_EQ(dialog.List()->count(), 2);
    ASSERT_EQ(m_app->KeymapTemplate()->Documents().size(), 2);
    for (const KeyMapDocument* document : m_app->KeymapTemplate()->Documents())
        EXPECT_NE(document->GetTitle(), QStringLiteral("Keymap2"));
}

TEST_F(EditorTest, OpenedFilesGoToTheRecentFileListMostRecentFirst)
{
    Start();
    // Five files are opened in order. The list keeps four, newest first: File1 is r5.km, File4 is
    // r2.km, and r1.km has no File5 entry.
    for (int i = 1; i <= 5; ++i) {
        const QString name = Path(QStringLiteral("r%1.km").arg(i));
        WriteFile(name, "[Key_One]\n");
        Prompter.OpenAnswers.push_back(name);
        m_app->OnFileOpen();
    }
    QSettings store = Settings();
    EXPECT_EQ(store.value("Recent File List/File1").toString(), QDir::toNativeSeparators(Path("r5.km")));
    EXPECT_EQ(store.value("Recent File List/File4").toString(), QDir::toNativeSeparators(Path("r2.km")));
    EXPECT_FALSE(store.contains("Recent File List/File5"));
}

// A file opened through two paths is listed once; after a sync, whose files
// land in TemporaryFiles, the key map dialogs do not start there.
TEST_F(EditorTest, RecentFilesAreListedOnceAndDialogsAvoidTheSyncFolder)
{
    Start();
    WriteFile(Path("a.km"), "[Key_One]\n");
    QDir().mkdir(Path("sub"));
    // The same file is reached by a symbolic link, by a path through "..", and by its plain path.
    // The list must end with one entry, under the plain path.
    ASSERT_TRUE(QFile::link(Path("a.km"), Path("link.km")));
    for (const QString& path : {Path("link.km"), Path("sub/../a.km"), Path("a.km")}) {
        Prompter.OpenAnswers.push_back(path);
        m_app->OnFileOpen();
    }
    EXPECT_EQ(settings::RecentFiles(), QStringList{QDir::toNativeSeparators(Path("a.km"))});

    WriteFile(Path("TemporaryFiles/SynKeymap1.km"), "[Key_One]\n");
    m_app->OpenKeyMapFile(Path("TemporaryFiles/SynKeymap1.km"));
    // Opening a file from TemporaryFiles leaves the key map folder at Save under the work
    // directory.
    EXPECT_EQ(settings::KeyMapFolder(), QDir(Path("Save")).absolutePath());
}
