// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
// Open, Save, Save As and Load with scripted dialogs: titles, bound paths, the
// ".km" ending rules, the sync titles, the settings exchange and failed saves.
#include "EditorFixture.h"

#include "app/CommandTable.h"
#include "keymap/KeyMapFile.h"

#include <QAction>
#include <QFileInfo>
#include <QLineEdit>
#include <QScrollArea>
#include <QTest>

using namespace zorvat;
using namespace zorvat::test;

namespace {

const QByteArray kSampleKm =
    "[Key_One]\r\nOder=1,2,3,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,4\r\n"
    "[Mouse Set]\r\nDeadZone11=30\r\nDeadZone21=14\r\nDeadZone31=25\r\nDeadZone41=14\r\nDeadZone51=29\r\n"
    "SensitivityX1=2\r\nSensitivityY1=4\r\nStraightness1=10\r\nRotationSpeed1=127\r\n"
    "DeadZone12=29\r\nDeadZone22=14\r\nDeadZone32=25\r\nDeadZone42=14\r\nDeadZone52=29\r\n"
    "SensitivityX2=4\r\nSensitivityY2=8\r\nStraightness2=10\r\nRotationSpeed2=127\r\n";

} // namespace

TEST_F(EditorTest, OpenAcceptsOnlyKmAndRefusesOtherEndings)
{
    Start();
    WriteFile(Path("a.km"), kSampleKm);
    struct Case {
        const char* Name;
        bool Opens;
    };
    const Case cases[] = {{"a.km", true}, {"a.KM", false}, {"combo.cb", false}, {"notes.txt", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        WriteFile(Path(c.Name), kSampleKm);
        const auto before = Docs().size();
        Prompter.Messages.clear();
        Prompter.OpenAnswers.push_back(Path(c.Name));
        m_app->OnFileOpen();
        if (c.Opens) {
            ASSERT_EQ(Docs().size(), before + 1);
            EXPECT_TRUE(Prompter.Messages.empty());
            EXPECT_EQ(Doc()->GetTitle(), QString::fromLatin1(c.Name));
            EXPECT_EQ(Doc()->FilePath(), Path(c.Name));
            EXPECT_EQ(Form()->Box(1000)->text(), QStringLiteral("A"));
            EXPECT_EQ(Form()->Box(1022)->text(), QStringLiteral("30"));
        } else {
            EXPECT_EQ(Docs().size(), before);
            ASSERT_EQ(Prompter.Messages.size(), 1u);
            EXPECT_EQ(Prompter.Messages[0].Text, QStringLiteral("这不是 Zorvatkey 文件"));
            EXPECT_EQ(Prompter.Messages[0].Icon, MessageIcon::Exclamation);
        }
    }
}

// A file one window shows is never opened in a second one (the two would save
// over each other): opening it again, under any name that leads to it, brings
// that window to the top.
TEST_F(EditorTest, OpeningAFileThatIsOpenActivatesItsWindow)
{
    Start();
    WriteFile(Path("a.km"), kSampleKm);
    QDir().mkdir(Path("sub"));
    ASSERT_TRUE(QFile::link(Path("a.km"), Path("link.km")));
    Prompter.OpenAnswers.push_back(Path("a.km"));
    m_app->OnFileOpen();
    KeyMapDocument* shown = Doc();
    for (const QString& again : {Path("a.km"), Path("sub/../a.km"), Path("link.km")}) {
        SCOPED_TRACE(again.toStdString());
        m_app->BringToTop(Docs().front());
        Prompter.OpenAnswers.push_back(again);
        m_app->OnFileOpen();
        EXPECT_EQ(Docs().size(), 2);
        EXPECT_EQ(Doc(), shown);
    }
    // Another file of the same name is another file.
    WriteFile(Path("sub/a.km"), kSampleKm);
    EXPECT_NE(m_app->OpenKeyMapFile(Path("sub/a.km")), shown);
    EXPECT_EQ(Docs().size(), 3);
}

TEST_F(EditorTest, OpenOfAnUnreadableKmSaysWhyAndOpensNothing)
{
    Start();
    QDir().mkdir(Path("folder.km"));
    WriteFile(Path("locked.km"), kSampleKm);
    QFile::setPermissions(Path("locked.km"), QFileDevice::WriteOwner);
    const bool canReadLocked = QFile(Path("locked.km")).open(QIODevice::ReadOnly); // root reads anyway
    for (const char* name : {"missing.km", "folder.km", "locked.km"}) {
        if (QString::fromLatin1(name) == QLatin1String("locked.km") && canReadLocked)
            continue;
        SCOPED_TRACE(name);
        Prompter.Messages.clear();
        Prompter.OpenAnswers.push_back(Path(name));
        m_app->OnFileOpen();
        EXPECT_EQ(Docs().size(), 1);
        ASSERT_EQ(Prompter.Messages.size(), 1u);
        EXPECT_TRUE(Prompter.Messages[0].Text.contains(QString::fromLatin1(name)));
    }
    EXPECT_TRUE(Frame()->Action(ID_KEYMAP_SAVE)->isEnabled());
}

// Binary junk is no key map: it is refused with the core's message naming it
// (not opened as an empty key map that a save would write over it), and so is
// a file beyond the size of any key map; no window is made for either.
TEST_F(EditorTest, OpenOfBinaryOrHugeKmFilesDoesNotHang)
{
    Start();
    auto junk = [](int size) {
        QByteArray bytes(size, '\0');
        for (int i = 0; i < bytes.size(); ++i)
            bytes[i] = static_cast<char>((static_cast<unsigned>(i) * 7919u) & 0xffu);
        return bytes;
    };
    WriteFile(Path("junk.km"), junk(512 * 1024));
    Prompter.OpenAnswers.push_back(Path("junk.km"));
    m_app->OnFileOpen();
    EXPECT_EQ(Docs().size(), 1);
    ASSERT_EQ(Prompter.Messages.size(), 1u);
    EXPECT_TRUE(Prompter.Messages[0].Text.contains(QStringLiteral("junk.km")));
    EXPECT_TRUE(Prompter.Messages[0].Text.contains(QStringLiteral("不是键映射文件")));
    Prompter.Messages.clear();

    WriteFile(Path("huge.km"), junk(4 * 1024 * 1024));
    Prompter.OpenAnswers.push_back(Path("huge.km"));
    m_app->OnFileOpen();
    EXPECT_EQ(Docs().size(), 1);
    ASSERT_EQ(Prompter.Messages.size(), 1u);
    EXPECT_TRUE(Prompter.Messages[0].Text.contains(QStringLiteral("huge.km")))
        << Prompter.Messages[0].Text.toStdString();
}

TEST_F(EditorTest, SaveAsksOnceThenWritesWithoutAsking)
{
    Start();
    Prompter.SaveAnswers.push_back(Path("x"));
    ASSERT_TRUE(Doc()->Save());
    EXPECT_EQ(Doc()->GetTitle(), QStringLiteral("x.km"));
    EXPECT_EQ(Doc()->FilePath(), Path("x.km"));
    EXPECT_FALSE(ReadAll(Path("x.km")).isEmpty());
    EXPECT_EQ(Prompter.SaveDialogFilters.back(), KeyMapDocument::SaveFilters());

    Form()->AssignKeyCode(0x41, 4);
    ASSERT_TRUE(Doc()->Save()); // no dialog: the script has no answer left
    EXPECT_TRUE(ReadAll(Path("x.km")).contains("Oder=0,0,0,0,1,"));
}

TEST_F(EditorTest, SaveAndSaveAsNamingRules)
{
    Start();
    struct Case {
        const char* Chosen;
        const char* File;
        const char* Title;
        bool SaveAs;
    };
    const Case cases[] = {
        {"y.txt", "y.txt.km", "y.km", true},
        {"z.km", "z.km", "z.km", true},
        {"UP.KM", "UP.KM.km", "UP.km", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Chosen);
        m_app->OnFileNew();
        Prompter.SaveAnswers.push_back(Path(c.Chosen));
        ASSERT_TRUE(c.SaveAs ? Doc()->SaveAs() : Doc()->Save());
        EXPECT_EQ(Doc()->FilePath(), Path(c.File));
        EXPECT_TRUE(QFileInfo::exists(Path(c.File)));
        EXPECT_EQ(Doc()->GetTitle(), QString::fromLatin1(c.Title));
    }
    EXPECT_EQ(Prompter.SaveDialogFilters[0], KeyMapDocument::SaveAsFilters());
}

TEST_F(EditorTest, SyncWindowsMakeSaveAskAndLoadRebinds)
{
    Start();
    WriteFile(Path("bound.km"), kSampleKm);
    ASSERT_TRUE(Doc()->OnOpenDocument(Path("bound.km")));
    Doc()->SetSync({2, true}); // as a sync leaves it
    Doc()->SetTitle(QStringLiteral("SynKeymap2.km"));

    Prompter.SaveAnswers.push_back(std::nullopt); // asks although bound; cancelled
    EXPECT_FALSE(Doc()->Save());
    EXPECT_EQ(Doc()->FilePath(), QString());
    EXPECT_EQ(Doc()->GetTitle(), QStringLiteral("SynKeymap2.km"));

    Prompter.OpenAnswers.push_back(Path("bound.km"));
    Doc()->Load();
    EXPECT_EQ(Doc()->GetTitle(), QStringLiteral("bound.km"));
    EXPECT_TRUE(Doc()->Save()); // no dialog now
    EXPECT_EQ(Prompter.SaveDialogFilters.size(), 1u);

    // A file that is itself named like a sync file keeps Save asking.
    WriteFile(Path("SynKeymap1.km"), kSampleKm);
    Prompter.OpenAnswers.push_back(Path("SynKeymap1.km"));
    Doc()->Load();
    Prompter.SaveAnswers.push_back(std::nullopt);
    EXPECT_FALSE(Doc()->Save());
    EXPECT_EQ(Prompter.SaveDialogFilters.size(), 2u);
}

TEST_F(EditorTest, LoadWithoutSlotListKeepsSlotsAndSetsMissingMouseValuesToOne)
{
    Start();
    Form()->AssignKeyCode(0x41, 4);
    WriteFile(Path("plain.txt"), "[Other]\nx=1\n");
    Prompter.OpenAnswers.push_back(Path("plain.txt"));
    Doc()->Load();
    EXPECT_EQ(Form()->Box(1004)->text(), QStringLiteral("A"));
    EXPECT_EQ(Doc()->Map().Slots[4], 1);
    for (int position = 0; position < kMouseValueCount; ++position)
        EXPECT_EQ(Form()->Box(MouseBoxId(position))->text(), QStringLiteral("1"));
    EXPECT_EQ(Doc()->FilePath(), Path("plain.txt"));
    EXPECT_EQ(Doc()->GetTitle(), QStringLiteral("plain.txt"));
    // The window holds a slot its file does not: that counts as a change.
    EXPECT_TRUE(Doc()->IsModified());
}

// A failed check shows its message, selects the box and writes nothing: no
// dialog asks for a name and the window keeps its changes.
TEST_F(EditorTest, ExchangeFailuresShowTheirMessageFocusTheBoxAndWriteNothing)
{
    Start();
    struct Case {
        int Box;
        const char* Text;
        const char* Message;
    };
    const Case cases[] = {
        {1022, "0", "输入一个位于 1 和 100 之间的整数。"},
        {1038, "128", "输入一个位于 1 和 127 之间的整数。"},
        {1030, "", "输入一个整数。"},
        {1039, "200", "输入一个位于 1 和 127 之间的整数。"},
    };
    Frame()->resize(800, 600); // the form scrolls: the boxes on the right are out of view
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Box);
        m_app->OnFileNew();
        QCoreApplication::processEvents();
        Form()->Box(c.Box)->setText(QString::fromLatin1(c.Text));
        Prompter.Messages.clear();
        EXPECT_FALSE(Doc()->Save());
        EXPECT_TRUE(Doc()->IsModified());
        ASSERT_EQ(Prompter.Messages.size(), 1u);
        EXPECT_EQ(Prompter.Messages[0].Text, QString::fromUtf8(c.Message));
        EXPECT_EQ(Prompter.Messages[0].Icon, MessageIcon::Exclamation);
        EXPECT_EQ(QApplication::focusWidget(), Form()->Box(c.Box));
        EXPECT_EQ(Form()->Box(c.Box)->selectedText(), QString::fromLatin1(c.Text));
        // The box is in view, whole, so that what is typed next is seen.
        const QWidget* viewport = KeyMapWindow::Of(Doc())->ScrollArea()->viewport();
        const QRect box(Form()->Box(c.Box)->mapTo(viewport, QPoint(0, 0)), Form()->Box(c.Box)->size());
        EXPECT_TRUE(viewport->rect().contains(box)) << box.x() << "," << box.y();
    }
    EXPECT_TRUE(Prompter.SaveDialogFilters.empty());
    // 25 in an X sensitivity box passes, as the hint line says.
    m_app->OnFileNew();
    Form()->Box(1027)->setText(QStringLiteral("25"));
    Prompter.Messages.clear();
    EXPECT_TRUE(Doc()->CommitMouseTexts());
    EXPECT_TRUE(Prompter.Messages.empty());
}

TEST_F(EditorTest, CtrlSSavesWhatSaveSavesAndNothingElse)
{
    Start();
    Prompter.SaveAnswers.push_back(Path("k"));
    ASSERT_TRUE(Doc()->Save());
    const QByteArray saved = ReadAll(Path("k.km"));
    Form()->AssignKeyCode(0x42, 0);
    Form()->Box(1023)->setText(QStringLiteral("33"));

    QLineEdit* settingsBox = Form()->Box(1026);
    settingsBox->setFocus();
    QTest::keyClick(settingsBox, Qt::Key_S, Qt::ControlModifier);
    const QByteArray afterCtrlS = ReadAll(Path("k.km"));
    EXPECT_NE(afterCtrlS, saved);
    EXPECT_TRUE(afterCtrlS.contains("Oder=2,0,"));
    EXPECT_TRUE(afterCtrlS.contains("DeadZone21=33"));

    ASSERT_TRUE(Doc()->Save());
    EXPECT_EQ(ReadAll(Path("k.km")), afterCtrlS);
    EXPECT_FALSE(Doc()->IsModified());
}

TEST_F(EditorTest, AFailedSaveSaysWhyAndKeepsTheBinding)
{
    Start();
    QDir().mkdir(Path("gone"));
    Prompter.SaveAnswers.push_back(Path("gone/a"));
    ASSERT_TRUE(Doc()->Save());
    ASSERT_TRUE(QDir(Path("gone")).removeRecursively());

    Prompter.Messages.clear();
    Form()->AssignKeyCode(0x41, 4);
    EXPECT_FALSE(Doc()->Save());
    ASSERT_EQ(Prompter.Messages.size(), 1u);
    EXPECT_TRUE(Prompter.Messages[0].Text.contains(QDir::toNativeSeparators(Path("gone/a.km"))));
    EXPECT_EQ(Doc()->FilePath(), Path("gone/a.km"));
    EXPECT_TRUE(Doc()->IsModified());

    // Through the dialog: path and title stay as they were.
    Prompter.Messages.clear();
    Prompter.SaveAnswers.push_back(Path("nowhere/b"));
    EXPECT_FALSE(Doc()->SaveAs());
    EXPECT_EQ(Prompter.Messages.size(), 1u);
    EXPECT_EQ(Doc()->FilePath(), Path("gone/a.km"));
    EXPECT_EQ(Doc()->GetTitle(), QStringLiteral("a.km"));
}

// After start-up the slot box with the focus waits: Ctrl+S saves and assigns
// nothing. After a click in it, Ctrl+S is a capture like any key.
TEST_F(EditorTest, CtrlSSavesFromAWaitingSlotBoxAndIsACaptureAfterAClick)
{
    Start();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Frame()));
    QLineEdit* dpadUp = Form()->Box(1004);
    ASSERT_EQ(QApplication::focusWidget(), dpadUp);
    Prompter.SaveAnswers.push_back(std::nullopt); // the save asks for a name: cancelled
    QTest::keyClick(Frame()->windowHandle(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(Prompter.SaveDialogFilters.size(), 1u);
    EXPECT_EQ(dpadUp->text(), QString());
    EXPECT_EQ(Doc()->Map().Slots, KeyMap().Slots);

    QTest::mouseClick(dpadUp, Qt::LeftButton, Qt::NoModifier, dpadUp->rect().center());
    QTest::keyClick(Frame()->windowHandle(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(dpadUp->text(), QStringLiteral("S"));
    EXPECT_EQ(Prompter.SaveDialogFilters.size(), 1u);
}

TEST_F(EditorTest, SlotIndicesBeyondTheKeyTableShowEmptyAndAreKept)
{
    Start();
    WriteFile(Path("far.km"), "[Key_One]\nOder=99999,-3,1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0\n");
    Prompter.OpenAnswers.push_back(Path("far.km"));
    m_app->OnFileOpen();
    ASSERT_EQ(Doc()->GetTitle(), QStringLiteral("far.km"));
    EXPECT_EQ(Form()->Box(1000)->text(), QString());
    EXPECT_EQ(Form()->Box(1002)->text(), QStringLiteral("A"));
    EXPECT_EQ(Doc()->Map().Slots[1], 0);
    Prompter.Messages.clear();
    ASSERT_TRUE(Doc()->Save());
    EXPECT_TRUE(ReadAll(Path("far.km")).contains("Oder=99999,0,1,"));
}
