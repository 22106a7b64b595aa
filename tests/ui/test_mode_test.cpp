// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
// 视图 → 测试键映射 driven with real key and button events: the inputs a held
// key drives are named in the status bar and nothing is captured.
#include "EditorFixture.h"

#include "app/CommandTable.h"
#include "app/KeyMapWindow.h"
#include "app/TestModeSwitch.h"
#include "keymap/KeyCapture.h"
#include "keymap/ui/KeyTestMode.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QUndoStack>

namespace zorvat::test {
namespace {

class TestModeTest : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        Start();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Frame()));
    }
    QWindow* Window() const { return Frame()->windowHandle(); }
    QAction* TestAction() const { return Frame()->Action(ID_VIEW_TEST_MODE); }
    QString Status() const { return Frame()->statusBar()->currentMessage(); }
    // A point on the box, scrolled into view first (the window fits the screen).
    QPoint OnForm(int boxId) const
    {
        Frame()->ActiveChildFrame()->ScrollArea()->ensureWidgetVisible(Form()->Box(boxId));
        return Form()->Box(boxId)->mapTo(Frame(), QPoint(4, 4));
    }
};

TEST_F(TestModeTest, HeldKeysAndButtonsLightTheirInputsAndNothingIsCaptured)
{
    Form()->AssignKeyCode(0x41, 10);              // L1: A
    Form()->AssignKeyCode(0x41, 14);              // 叉: A
    Form()->AssignKeyCode(code::RightButton, 21); // 开启狙击模式: the right button
    const KeyMap before = Doc()->Map();
    const int steps = Doc()->UndoStack()->count();
    Form()->Box(1004)->setFocus(); // a slot box waiting for a key

    TestAction()->trigger();
    ASSERT_TRUE(TestAction()->isChecked());
    EXPECT_EQ(Status(), QStringLiteral("测试：（无）"));
    // Its toolbar button shows checked, and the status bar says how to leave.
    QAction* button = Frame()->StandardToolBar()->findChild<QAction*>(QStringLiteral("toolbar32803"));
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isChecked());
    auto* hint = Frame()->statusBar()->findChild<QLabel*>(QStringLiteral("testModeHint"));
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->text(), QStringLiteral("测试模式：F6 离开"));

    QTest::keyPress(Window(), Qt::Key_A);
    EXPECT_EQ(Status(), QStringLiteral("测试：L1、叉"));
    QTest::keyRelease(Window(), Qt::Key_A);
    EXPECT_EQ(Status(), QStringLiteral("测试：（无）"));

    QTest::mousePress(Window(), Qt::RightButton, Qt::NoModifier, OnForm(1030));
    EXPECT_EQ(Status(), QStringLiteral("测试：开启狙击模式"));
    QTest::mouseRelease(Window(), Qt::RightButton, Qt::NoModifier, OnForm(1030));
    EXPECT_EQ(Status(), QStringLiteral("测试：（无）"));

    // Shortcuts take no key under test: Ctrl+S would ask for a file name.
    QTest::keyClick(Window(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(Prompter.SaveDialogFilters.empty());
    EXPECT_EQ(Doc()->Map().Slots, before.Slots);
    EXPECT_EQ(Doc()->UndoStack()->count(), steps);

    // F6 ends it; the next key is a capture again.
    QTest::keyClick(Window(), Qt::Key_F6);
    EXPECT_FALSE(TestAction()->isChecked());
    EXPECT_FALSE(button->isChecked());
    EXPECT_TRUE(Status().isEmpty());
    QTest::keyClick(Window(), Qt::Key_B);
    EXPECT_EQ(Form()->Box(1004)->text(), QStringLiteral("B"));
}

TEST_F(TestModeTest, AClickOnTheFormOrClosingTheWindowEndsIt)
{
    TestAction()->trigger();
    ASSERT_TRUE(TestAction()->isChecked());
    QTest::mouseClick(Window(), Qt::LeftButton, Qt::NoModifier, OnForm(1010));
    EXPECT_FALSE(TestAction()->isChecked());

    TestAction()->trigger();
    ASSERT_TRUE(TestAction()->isChecked());
    KeyMapWindow::Of(Doc())->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(TestAction()->isChecked());
    EXPECT_EQ(m_app->TestMode()->Current(), nullptr);
    EXPECT_FALSE(TestAction()->isEnabled()); // no key map window to test
}

} // namespace
} // namespace zorvat::test
