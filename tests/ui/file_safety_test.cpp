// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
// No file is written over unasked: two windows are never bound to one file,
// and a window asks before it saves over a file that has changed since it read
// or wrote it. The commands come in as the user gives them: menu commands, Ctrl+S.
#include "EditorFixture.h"

#include "app/CommandTable.h"

#include <QAction>
#include <QDateTime>
#include <QLineEdit>
#include <QTest>
#include <QUndoStack>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

using namespace zorvat;
using namespace zorvat::test;

namespace {

QByteArray SampleKm(int deadZone11)
{
    return "[Key_One]\r\nOder=1,2,3,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,4\r\n[Mouse Set]\r\nDeadZone11=" +
           QByteArray::number(deadZone11) + "\r\n";
}

constexpr int kDeadZone11Box = 1022;

} // namespace

class FileSafetyTest : public EditorTest {
protected:
    void Command(int id)
    {
        Frame()->Action(id)->trigger();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void CtrlS()
    {
        QLineEdit* box = Form()->Box(kDeadZone11Box);
        box->setFocus();
        QTest::keyClick(box, Qt::Key_S, Qt::ControlModifier);
    }
    // a.km open in window A with an unsaved edit, then window B (new) with another.
    void TwoWindows()
    {
        WriteFile(Path("a.km"), SampleKm(30));
        Prompter.OpenAnswers.push_back(Path("a.km"));
        m_app->OnFileOpen();
        A = Doc();
        Form()->AssignKeyCode(0x5A, 4); // Z
        m_app->OnFileNew();
        B = Doc();
        Form()->AssignKeyCode(0x42, 5); // B
    }
    // Closes every window but the first one.
    void CloseOthers()
    {
        for (KeyMapDocument* document : Docs().mid(1)) {
            document->MarkClean();
            KeyMapWindow::Of(document)->close();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    KeyMapDocument* A = nullptr;
    KeyMapDocument* B = nullptr;
};

// 另存为 onto a file another window shows, or 加载 of it, brings that window up
// and asks; 替换 leaves one window on the file (the other's edits one undo step
// away), 取消 changes nothing.
TEST_F(FileSafetyTest, SaveAsOrLoadOfAFileAnotherWindowShows)
{
    struct Case {
        const char* Name;
        bool Load;
        bool Replace;
    };
    const Case cases[] = {
        {"save as, cancelled", false, false},
        {"save as, replaced", false, true},
        {"load, cancelled", true, false},
        {"load, replaced", true, true},
    };
    Start();
    QDir().mkdir(Path("sub"));
    KeyMapDocument* onTopWhileAsked = nullptr;
    Prompter.WhileAsked = [&] { onTopWhileAsked = Doc(); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TwoWindows();
        Prompter.ReplaceWindowAnswers.push_back(c.Replace);
        if (c.Load) {
            Prompter.OpenAnswers.push_back(Path("sub/../a.km"));
            if (c.Replace)
                Prompter.SaveChangesAnswers.push_back(SaveChoice::Discard); // B closes
        } else {
            Prompter.SaveAnswers.push_back(Path("a"));
        }
        Command(c.Load ? ID_KEYMAP_LOAD : ID_KEYMAP_SAVEAS);

        EXPECT_EQ(onTopWhileAsked, A);
        ASSERT_EQ(Prompter.ReplaceWindowQuestions.size(), 1);
        EXPECT_TRUE(Prompter.ReplaceWindowQuestions[0].contains(QStringLiteral("“a.km”")))
            << Prompter.ReplaceWindowQuestions[0].toStdString();
        if (!c.Replace) {
            EXPECT_EQ(Docs().size(), 3); // Keymap1, A, B
            EXPECT_EQ(Doc(), B);         // back where the user was
            EXPECT_EQ(ReadAll(Path("a.km")), SampleKm(30));
            EXPECT_EQ(B->FilePath(), QString());
            EXPECT_TRUE(A->IsModified() && B->IsModified());
        } else {
            ASSERT_EQ(Docs().size(), 2); // B has closed
            EXPECT_EQ(Doc(), A);
            EXPECT_FALSE(A->IsModified());
            const QByteArray file = ReadAll(Path("a.km"));
            if (c.Load) {
                EXPECT_EQ(file, SampleKm(30));
                EXPECT_EQ(A->Map().Slots[4], 0); // A's unsaved edit gave way to the file
            } else {
                EXPECT_TRUE(file.contains("Oder=0,0,0,0,0,2,")) << file.toStdString(); // B's key map
                EXPECT_EQ(A->Map().Slots[5], 2);
            }
            A->UndoStack()->undo(); // A's own edit comes back
            EXPECT_EQ(A->Map().Slots[4], 26);
        }
        // Never two windows bound to one file.
        int bound = 0;
        for (KeyMapDocument* document : Docs())
            bound += document->FilePath().isEmpty() ? 0 : 1;
        EXPECT_EQ(bound, 1);
        Prompter.ReplaceWindowQuestions.clear();
        CloseOthers();
    }
}

// 保存 over a file that another program changed after the window read it asks:
// 重新载入 shows the file (the window's edits one undo step away), 覆盖 writes,
// 取消 leaves both. A change that keeps the file's size and time is seen too; a
// file only touched is not a change.
TEST_F(FileSafetyTest, SaveOverAFileChangedOnDiskAsksFirst)
{
    struct Case {
        const char* Name;
        QByteArray Outside; // what another program writes
        bool KeepTime;      // and puts the file's time back
        std::optional<ChangedFileChoice> Answer;
    };
    const Case cases[] = {
        {"cancel", SampleKm(77), false, ChangedFileChoice::Cancel},
        {"overwrite", SampleKm(77), false, ChangedFileChoice::Overwrite},
        {"reload", SampleKm(77), false, ChangedFileChoice::Reload},
        {"same size and time", SampleKm(31), true, ChangedFileChoice::Cancel},
        {"only touched", SampleKm(30), false, std::nullopt},
    };
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        WriteFile(Path("a.km"), SampleKm(30));
        Prompter.OpenAnswers.push_back(Path("a.km"));
        m_app->OnFileOpen();
        KeyMapDocument* window = Doc();
        Form()->AssignKeyCode(0x5A, 4);

        const QDateTime time = QFileInfo(Path("a.km")).lastModified();
        WriteFile(Path("a.km"), c.Outside);
        if (c.KeepTime) {
            QFile file(Path("a.km"));
            ASSERT_TRUE(file.open(QIODevice::ReadWrite));
            ASSERT_TRUE(file.setFileTime(time, QFileDevice::FileModificationTime));
        }
        if (c.Answer)
            Prompter.ChangedFileAnswers.push_back(*c.Answer);
        Prompter.ChangedFilesAsked.clear();
        CtrlS();

        EXPECT_EQ(Prompter.ChangedFilesAsked, c.Answer ? QStringList{Path("a.km")} : QStringList{});
        const QByteArray file = ReadAll(Path("a.km"));
        const bool written = !c.Answer || *c.Answer == ChangedFileChoice::Overwrite;
        EXPECT_EQ(file.contains("Oder=1,2,3,0,26,"), written) << file.toStdString();
        if (!written) {
            EXPECT_EQ(file, c.Outside);
        }
        EXPECT_EQ(window->IsModified(), c.Answer == ChangedFileChoice::Cancel);
        if (c.Answer == ChangedFileChoice::Reload) {
            EXPECT_EQ(Form()->Box(kDeadZone11Box)->text(), QStringLiteral("77"));
            window->UndoStack()->undo();
            EXPECT_EQ(window->Map().Slots[4], 26);
            window->UndoStack()->redo();
        }
        // Once the window has read or written the file, a save asks no more.
        if (c.Answer != ChangedFileChoice::Cancel) {
            Form()->AssignKeyCode(0x42, 5);
            CtrlS();
            EXPECT_TRUE(ReadAll(Path("a.km")).contains(",2,0,")) << c.Name;
        }
        window->MarkClean();
        Command(ID_FILE_CLOSE);
    }
}

// A file whose name is not UTF-8 opens (from the command line or a dialog,
// where the odd bytes read as U+FFFD) and is saved in place.
TEST_F(FileSafetyTest, AFileNamedInOtherBytesOpensAndIsSavedInPlace)
{
    const std::filesystem::path raw =
        std::filesystem::path(QFile::encodeName(m_workDir.path()).toStdString()) /
        std::string("caf\xe9-\xff.km");
    std::ofstream(raw, std::ios::binary) << SampleKm(30).toStdString();
    const QString named = QFile::decodeName(raw.c_str());
    ASSERT_TRUE(named.contains(QChar::ReplacementCharacter));

    InstallKeyTable();
    m_app = std::make_unique<Application>(Prompter);
    ASSERT_TRUE(m_app->InitInstance(true, {named}));
    QApplication::setActiveWindow(Frame());
    ASSERT_EQ(Docs().size(), 1);
    EXPECT_TRUE(Prompter.Messages.empty());
    EXPECT_EQ(Form()->Box(kDeadZone11Box)->text(), QStringLiteral("30"));

    Form()->AssignKeyCode(0x5A, 4);
    CtrlS();
    std::ifstream in(raw, std::ios::binary);
    const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(written.find("Oder=1,2,3,0,26,"), std::string::npos) << written;
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(raw.parent_path()))
        files += entry.path().filename().string().rfind("caf", 0) == 0 ? 1 : 0;
    EXPECT_EQ(files, 1); // no second file of a name that reads the same
}
