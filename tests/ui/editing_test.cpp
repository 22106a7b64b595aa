// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
// Editing without losing work: undo and redo, the 编辑 menu, the key list,
// marks for keys on several inputs, failed checks that write nothing, and the
// recent-file list.
#include "EditorFixture.h"

#include "app/AppSettings.h"
#include "app/CommandTable.h"
#include "device/Clock.h"
#include "device/emulator/Emulator.h"
#include "keymap/ui/FormLayout.h"
#include "keymap/ui/KeyListPopup.h"
#include "keymap/ui/SlotBox.h"
#include "keytable/KeyTable.h"
#include "qtutils/Announcer.h"

#include <QAction>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QUndoStack>

namespace zorvat::test {
namespace {

const QByteArray kTwoKeysKm = "[Key_One]\r\nOder=0,0,0,0,1,2,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0\r\n";

class EditingTest : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        Start();
    }
    void Undo() { Frame()->Action(ID_EDIT_UNDO)->trigger(); }
    void Redo() { Frame()->Action(ID_EDIT_REDO)->trigger(); }
    QString Tab() const { return KeyMapWindow::Of(Doc())->windowTitle(); }
    int Row(std::int32_t code) const
    {
        return static_cast<int>(m_app->GetKeyTable().FindLastByKeyCode(code).value());
    }
    QStringList Texts() const
    {
        QStringList texts;
        for (const Shown& shown : Prompter.Messages)
            texts << shown.Text;
        return texts;
    }
};

// Each change is one step; undo restores index, device bytes and box text, and
// the window is unchanged again when the stack is back where it was saved.
TEST_F(EditingTest, UndoAndRedoStepThroughEveryKindOfChange)
{
    const KeyMap fresh = Doc()->Map();
    Form()->AssignKeyCode(0x41, 4); // a capture
    EXPECT_TRUE(Doc()->IsModified());
    EXPECT_EQ(Tab(), QStringLiteral("Keymap1*"));
    EXPECT_EQ(Frame()->windowTitle(), QStringLiteral("Zorvat Converter 3.0 - Keymap1"));
    Form()->AssignKeyCode(2740, 10); // an accidental right button
    Form()->ClearCurrentSlot();      // 1004 had the focus last
    EXPECT_EQ(Form()->Box(1004)->text(), QString());

    QLineEdit* deadZone = Form()->Box(1022);
    deadZone->setFocus();
    deadZone->selectAll();
    QTest::keyClicks(deadZone, QStringLiteral("50")); // two key presses, one step
    QTest::keyClick(deadZone, Qt::Key_Return);
    EXPECT_EQ(Doc()->MouseBoxTexts()[0], "50");

    Undo(); // the settings box, whole
    EXPECT_EQ(deadZone->text(), QStringLiteral("29"));
    Undo(); // the clear
    EXPECT_EQ(Form()->Box(1004)->text(), QStringLiteral("A"));
    EXPECT_EQ(Doc()->Map().DeviceBytes1[4], 0x04);
    Undo();
    EXPECT_EQ(Doc()->Map().Slots[10], 0);
    Undo();
    EXPECT_EQ(Doc()->Map().Slots, fresh.Slots);
    EXPECT_EQ(Doc()->Map().DeviceBytes1, fresh.DeviceBytes1);
    EXPECT_EQ(Form()->Box(1004)->text(), QString());
    EXPECT_FALSE(Doc()->IsModified());
    EXPECT_EQ(Tab(), QStringLiteral("Keymap1"));
    EXPECT_FALSE(Frame()->Action(ID_EDIT_UNDO)->isEnabled());

    Redo();
    EXPECT_EQ(Form()->Box(1004)->text(), QStringLiteral("A"));
    Prompter.SaveAnswers.push_back(Path("saved.km"));
    ASSERT_TRUE(Doc()->Save());
    EXPECT_FALSE(Doc()->IsModified());
    Undo();
    EXPECT_TRUE(Doc()->IsModified()); // away from the saved step
    Redo();
    EXPECT_FALSE(Doc()->IsModified());

    // 加载 replaces the key map in one step.
    WriteFile(Path("two.km"), kTwoKeysKm);
    Form()->AssignKeyCode(0x43, 12);
    Prompter.OpenAnswers.push_back(Path("two.km"));
    Doc()->Load();
    EXPECT_EQ(Doc()->Map().Slots[4], 1);
    EXPECT_EQ(Doc()->Map().Slots[12], 0);
    Undo();
    EXPECT_EQ(Doc()->Map().Slots[12], Row(0x43));
    EXPECT_EQ(Doc()->Map().Slots[4], Row(0x41));
}

// 加载 binds the window to the file it read; undone, the window is bound as
// before, so that 保存 cannot write the earlier key map over the loaded file.
TEST_F(EditingTest, UndoingALoadGivesBackTheWindowsFileAndTitle)
{
    WriteFile(Path("walk1.km"), kTwoKeysKm);
    const QByteArray loaded = ReadAll(Path("walk1.km"));
    Prompter.OpenAnswers.push_back(Path("walk1.km"));
    Doc()->Load();
    EXPECT_EQ(Tab(), QStringLiteral("walk1.km"));
    EXPECT_EQ(Doc()->FilePath(), Path("walk1.km"));

    Undo();
    EXPECT_EQ(Doc()->GetTitle(), QStringLiteral("Keymap1"));
    EXPECT_TRUE(Doc()->FilePath().isEmpty());
    Redo();
    EXPECT_EQ(Tab(), QStringLiteral("walk1.km"));
    EXPECT_EQ(Doc()->FilePath(), Path("walk1.km"));
    Undo();

    Prompter.SaveAnswers.push_back(Path("elsewhere.km")); // bound to no file: 保存 asks
    ASSERT_TRUE(Doc()->Save());
    EXPECT_TRUE(Prompter.SaveAnswers.empty());
    EXPECT_EQ(ReadAll(Path("walk1.km")), loaded);
    EXPECT_EQ(Doc()->FilePath(), Path("elsewhere.km"));
}

// The undo keys work outside the slot boxes; in a slot box they are captures.
TEST_F(EditingTest, UndoKeysWorkInSettingsBoxesAndAreCapturesInSlotBoxes)
{
    Form()->AssignKeyCode(0x41, 4);
    QLineEdit* sensitivity = Form()->Box(1027);
    sensitivity->setFocus();
    QTest::keyClick(sensitivity, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Doc()->Map().Slots[4], 0);
    QTest::keyClick(sensitivity, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(Doc()->Map().Slots[4], Row(0x41));

    // In a capturing slot box (after a click) Ctrl+Z is a capture.
    Form()->Box(1005)->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(Form()->Box(1005), Qt::Key_Z, Qt::ControlModifier, 0);
    EXPECT_EQ(Doc()->Map().Slots[4], Row(0x41)); // nothing undone
    EXPECT_EQ(Doc()->Map().Slots[5], Row(0x5A)); // Z captured

    // In a waiting one (reached with Tab) it undoes the last capture, Z.
    Form()->Box(1006)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(Form()->Box(1006), Qt::Key_Z, Qt::ControlModifier, 0);
    EXPECT_NE(Doc()->Map().Slots[5], Row(0x5A));
    EXPECT_EQ(Doc()->Map().Slots[6], 0);
}

TEST_F(EditingTest, EditMenuSitsBetweenFileAndHelpWithItsItemsAndKeys)
{
    QStringList menus;
    for (QAction* menu : Frame()->menuBar()->actions())
        menus << menu->text();
    EXPECT_EQ(menus, QStringList({"文件(&F)", "编辑(&E)", "视图(&V)", "设备(&D)", "帮助(&H)"}));
    auto* edit = Frame()->menuBar()->findChild<QMenu*>(QStringLiteral("menuEdit"));
    ASSERT_NE(edit, nullptr);
    QStringList items;
    for (QAction* item : edit->actions())
        items << (item->isSeparator() ? QStringLiteral("-") : item->text());
    EXPECT_EQ(items, QStringList({"撤销", "重做", "-", "清除输入框", "从列表选择按键…", "-", "依次录制",
                                  "跳过此输入", "-", "复制键映射", "粘贴键映射"}));
    EXPECT_EQ(Frame()->Action(ID_EDIT_UNDO)->shortcuts(),
              (QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl+Z")),
                                   QKeySequence(QStringLiteral("Alt+Backspace"))}));
    EXPECT_EQ(Frame()->Action(ID_EDIT_REDO)->shortcuts(),
              (QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl+Y")),
                                   QKeySequence(QStringLiteral("Ctrl+Shift+Z"))}));
    QStringList toolbar;
    for (QAction* button : Frame()->StandardToolBar()->actions())
        toolbar << button->text();
    EXPECT_TRUE(toolbar.contains(QStringLiteral("撤销")) && toolbar.contains(QStringLiteral("重做")));
}

// The key list: "（无）" first, no empty row and no F1–F8, a filter, Enter
// picks the first row shown and assigns as capture would; Escape changes nothing.
TEST_F(EditingTest, KeyListFiltersPicksAndClears)
{
    Form()->OpenKeyList(4);
    KeyListPopup* list = Form()->OpenKeyListPopup();
    ASSERT_NE(list, nullptr);
    QStringList rows;
    for (int i = 0; i < list->List()->count(); ++i)
        rows << list->List()->item(i)->text();
    EXPECT_EQ(rows.first(), QStringLiteral("（无）"));
    EXPECT_TRUE(rows.contains(QStringLiteral("F9")));
    EXPECT_FALSE(rows.contains(QStringLiteral("F1")) || rows.contains(QStringLiteral("F8")));
    EXPECT_EQ(rows.count(QStringLiteral("A")), 1);
    EXPECT_EQ(rows.count(QStringLiteral("小键盘 .")), 1); // shared by two rows, listed once

    list->Filter()->setText(QStringLiteral("鼠标右")); // as typed with an input method
    QTest::keyClick(list->Filter(), Qt::Key_Return);
    EXPECT_EQ(Doc()->Map().Slots[4], Row(2740));
    EXPECT_EQ(Doc()->Map().DeviceBytes1[4], 0x02);
    EXPECT_EQ(Doc()->Map().DeviceBytes2[4], 0x01);
    EXPECT_EQ(Form()->Box(4 + kFirstSlotBoxId)->text(), QStringLiteral("鼠标右键"));

    Form()->OpenKeyList(4);
    list = Form()->OpenKeyListPopup();
    ASSERT_NE(list, nullptr);
    QTest::keyClick(list->Filter(), Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_EQ(Doc()->Map().Slots[4], Row(2740));

    Frame()->Action(ID_EDIT_PICK_KEY)->trigger(); // the slot that last had the focus
    list = Form()->OpenKeyListPopup();
    ASSERT_NE(list, nullptr);
    QTest::keyClick(list->Filter(), Qt::Key_Return); // "（无）"
    EXPECT_EQ(Doc()->Map().Slots[4], 0);
    Undo();
    EXPECT_EQ(Doc()->Map().Slots[4], Row(2740));
}

TEST_F(EditingTest, KeysOnSeveralInputsAreMarkedAndNameTheOthers)
{
    QLineEdit* dpadUp = Form()->Box(1004);
    QLineEdit* l1 = Form()->Box(1010);
    Form()->AssignKeyCode(0x41, 4);
    EXPECT_EQ(dpadUp->toolTip(), QStringLiteral("A")); // the whole name, whatever the box shows
    Form()->AssignKeyCode(0x41, 10);
    Form()->AssignKeyCode(0x41, 14);
    EXPECT_EQ(dpadUp->toolTip(), QStringLiteral("A\n也用于：L1、叉"));
    EXPECT_EQ(l1->toolTip(), QStringLiteral("A\n也用于：方向键 上、叉"));
    EXPECT_TRUE(l1->accessibleDescription().startsWith(QStringLiteral("A。也用于：方向键 上、叉。")));
    EXPECT_NE(l1->palette().color(QPalette::Base), QColor(Qt::white));
    // L3's box has a border of its own; it is marked too.
    Form()->AssignKeyCode(0x41, 1);
    EXPECT_TRUE(Form()->Box(1001)->styleSheet().contains(QStringLiteral("#ffd68c")));
    Form()->AssignKeyCode(0x44, 1);
    EXPECT_TRUE(Form()->Box(1001)->styleSheet().contains(QStringLiteral("white")));
    Form()->AssignKeyCode(0x42, 10);
    Form()->AssignKeyCode(0x43, 14);
    EXPECT_EQ(dpadUp->toolTip(), QStringLiteral("A"));
    EXPECT_EQ(dpadUp->palette().color(QPalette::Base), QColor(Qt::white));
}

TEST_F(EditingTest, TheStatusBarSaysWhatASlotBoxWaitsFor)
{
    Form()->Box(1022)->setFocus();
    Form()->Box(1005)->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(Frame()->statusBar()->currentMessage(), QStringLiteral("按 Enter 录制按键；Tab 到下一个输入"));
    EXPECT_EQ(Form()->CurrentCaptureState(), CaptureState::Waiting);
    QTest::keyClick(Form()->Box(1005), Qt::Key_Return);
    EXPECT_EQ(Frame()->statusBar()->currentMessage(),
              QStringLiteral("按下要映射的按键、鼠标按键或滚轮；F6 离开"));
    EXPECT_EQ(Form()->CurrentCaptureState(), CaptureState::Capturing);
    EXPECT_EQ(Doc()->Map().Slots[5], 0); // Enter started capture and assigned nothing
    Form()->Box(1022)->setFocus();
    EXPECT_TRUE(Frame()->statusBar()->currentMessage().isEmpty());
    EXPECT_EQ(Form()->CurrentCaptureState(), CaptureState::None);
}

// A failed check writes nothing and sends nothing; the window keeps its changes.
TEST_F(EditingTest, FailedChecksWriteNothingAndKeepTheChanges)
{
    Prompter.SaveAnswers.push_back(Path("k.km"));
    ASSERT_TRUE(Doc()->Save());
    EXPECT_EQ(LastAnnouncement(Frame()), QStringLiteral("已保存：k.km")); // heard, not only shown
    const QByteArray saved = ReadAll(Path("k.km"));
    Form()->AssignKeyCode(0x41, 4);
    Form()->Box(1024)->setText(QStringLiteral("0"));
    Form()->Box(1027)->setText(QStringLiteral("7"));

    EXPECT_FALSE(Doc()->Save());
    EXPECT_EQ(Texts(), QStringList{QString::fromStdString(RangeMessage(1, 100).Render())});
    EXPECT_EQ(QApplication::focusWidget(), Form()->Box(1024));
    EXPECT_EQ(ReadAll(Path("k.km")), saved);
    EXPECT_TRUE(Doc()->IsModified());

    Prompter.Messages.clear();
    Form()->SendButton()->click();
    EXPECT_EQ(Prompter.KeyMapDialogs, 0); // checked before the key map choice
    EXPECT_EQ(Texts(), QStringList{QString::fromStdString(RangeMessage(1, 100).Render())});
}

TEST_F(EditingTest, RecentFilesOpenAndAGoneFileIsRemovedWithAMessage)
{
    QMenu* recent = Frame()->RecentFilesMenu();
    EXPECT_FALSE(recent->isEnabled());
    WriteFile(Path("one.km"), kTwoKeysKm);
    KeyMapDocument* one = m_app->OpenKeyMapFile(Path("one.km"));
    ASSERT_NE(one, nullptr);
    // Listed at once, not only after a restart.
    EXPECT_TRUE(recent->isEnabled());
    ASSERT_EQ(recent->actions().size(), 1);
    EXPECT_EQ(recent->actions()[0]->text(), QStringLiteral("&1 one.km"));
    EXPECT_EQ(recent->actions()[0]->toolTip(), QDir::toNativeSeparators(Path("one.km")));

    // Saving lists a file too, first.
    m_app->OnFileNew();
    Prompter.SaveAnswers.push_back(Path("two.km"));
    ASSERT_TRUE(Doc()->Save());
    ASSERT_EQ(recent->actions().size(), 2);
    EXPECT_EQ(recent->actions()[0]->text(), QStringLiteral("&1 two.km"));

    // A file a window shows already: that window comes to the top.
    recent->actions()[1]->trigger();
    EXPECT_EQ(Docs().size(), 3);
    EXPECT_EQ(Doc(), one);
    QFile::remove(Path("one.km"));
    recent->actions()[0]->trigger();
    EXPECT_EQ(Docs().size(), 3);
    ASSERT_EQ(Prompter.Messages.size(), 1u);
    EXPECT_TRUE(Prompter.Messages[0].Text.contains(QStringLiteral("one.km")));
    EXPECT_EQ(settings::RecentFiles(), QStringList{QDir::toNativeSeparators(Path("two.km"))});
    EXPECT_EQ(settings::KeyMapFolder(), QDir(m_workDir.path()).absolutePath());
}

// A sync that would reload a window with changes asks first; 取消 keeps the
// changes, 不保存 reloads it in one undoable step.
TEST_F(EditorTest, SyncAsksBeforeReloadingAChangedWindow)
{
    FakeClock clock;
    Emulator emulator;
    EmulatorLink link(emulator, clock);
    Use(link, clock);
    Start();
    m_app->OnSync();
    ASSERT_EQ(Docs().size(), 3);
    KeyMapDocument* sync1 = Docs()[1];
    ASSERT_EQ(sync1->GetTitle(), QStringLiteral("SynKeymap1.km"));
    FormOf(sync1)->AssignKeyCode(0x41, 4);
    const KeyMap changed = sync1->Map();

    Prompter.SaveChangesAnswers.push_back(SaveChoice::Cancel);
    m_app->OnSync();
    EXPECT_EQ(Prompter.SaveChangesAsked, std::vector<QString>{QStringLiteral("SynKeymap1.km")});
    EXPECT_EQ(sync1->Map().Slots, changed.Slots);

    Prompter.SaveChangesAnswers.push_back(SaveChoice::Discard);
    m_app->OnSync();
    EXPECT_EQ(sync1->Map().Slots[4], 0);
    EXPECT_FALSE(sync1->IsModified());
    sync1->UndoStack()->undo();
    EXPECT_EQ(sync1->Map().Slots, changed.Slots);
}

} // namespace
} // namespace zorvat::test

// 编辑 → 依次录制: one command, then one key per input in the form's order;
// F7 skips an input, a held key's repeats land nowhere, each capture is one
// undo step, and the end is said.
TEST_F(EditingTest, RecordingInTurnTakesOneKeyPerInputInTabOrder)
{
    const int steps = Doc()->UndoStack()->count();
    Frame()->Action(ID_EDIT_RECORD_ALL)->trigger();
    ASSERT_TRUE(Form()->RecordingInTurn());
    EXPECT_EQ(Form()->FocusedSlot(), 10); // L1, first of the tab order
    EXPECT_EQ(Form()->CurrentCaptureState(), CaptureState::Capturing);
    EXPECT_EQ(Frame()->statusBar()->currentMessage(), QStringLiteral("下一个：L1（F7 跳过，F6 停止）"));
    EXPECT_EQ(LastAnnouncement(Frame()), QStringLiteral("下一个：L1"));

    QWindow* window = Frame()->windowHandle();
    QList<int> order;
    for (int id : zorvat::form::TabOrder())
        if (zorvat::IsSlotBoxId(id))
            order << id;
    ASSERT_EQ(order.size(), 22);
    for (int i = 0; i < order.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(Form()->FocusedSlot(), order[i] - kFirstSlotBoxId);
        if (i == 2) {
            QTest::keyClick(window, Qt::Key_F7); // D-pad up stays as it was
        } else if (i == 3) {
            QTest::keyPress(window, Qt::Key_Space);
            QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QString(), true);
            QApplication::sendEvent(window, &repeat);
            QTest::keyRelease(window, Qt::Key_Space);
        } else {
            QTest::keyClick(window, static_cast<Qt::Key>(Qt::Key_A + i));
        }
        QCoreApplication::processEvents();
        if (i == 1)
            EXPECT_EQ(LastAnnouncement(Frame()), QStringLiteral("B；下一个：方向键 上"));
    }
    EXPECT_FALSE(Form()->RecordingInTurn());
    EXPECT_TRUE(Prompter.Messages.empty()); // F7 was no reserved key here
    EXPECT_EQ(Form()->Box(order[0])->text(), QStringLiteral("A"));
    EXPECT_EQ(Form()->Box(order[2])->text(), QString());
    EXPECT_EQ(Form()->Box(order[3])->text(), QStringLiteral("空格"));
    EXPECT_EQ(Form()->Box(order[4])->text(), QStringLiteral("E")); // not a repeated Space
    EXPECT_EQ(Form()->Box(order[21])->text(), QStringLiteral("V"));
    EXPECT_EQ(Doc()->UndoStack()->count(), steps + 21);
    EXPECT_EQ(LastAnnouncement(Frame()), QStringLiteral("V；依次录制完成"));

    // F6 stops it at once.
    Frame()->Action(ID_EDIT_RECORD_ALL)->trigger();
    QTest::keyClick(window, Qt::Key_F6);
    EXPECT_FALSE(Form()->RecordingInTurn());
    EXPECT_EQ(Form()->FocusedSlot(), std::nullopt);
    EXPECT_EQ(Form()->Box(order[0])->text(), QStringLiteral("A"));
}
