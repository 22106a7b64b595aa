// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
// Key capture in the editor's own form (KeyMapForm) with the shipped key table:
// what the user sees in the slot boxes and what the key map holds.
#include "keymap/KeyMap.h"
#include "keymap/ui/KeyListPopup.h"
#include "keymap/ui/KeyMapDocument.h"
#include "keymap/ui/KeyMapForm.h"
#include "keytable/KeyTable.h"
#include "qtutils/Announcer.h"
#include "qtutils/Prompter.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QScrollArea>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <memory>

using namespace zorvat;

namespace {

// Answers without blocking and keeps the messages shown.
class MessageLog : public Prompter {
public:
    QStringList Messages;
    std::optional<QString> OpenFile(QWidget*, const QStringList&, DialogFolder) override
    {
        return std::nullopt;
    }
    std::optional<QString> SaveFile(QWidget*, const QStringList&, DialogFolder) override
    {
        return std::nullopt;
    }
    void Message(QWidget*, const QString& text, MessageIcon) override { Messages << text; }
    SaveChoice AskSaveChanges(QWidget*, const QString&) override { return SaveChoice::Discard; }
};

class EditorFormCapture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_table.LoadFromFile(ZORVAT_SOURCE_KEYTABLE));
        m_window = std::make_unique<QMainWindow>();
        QAction* save = m_window->addAction(QStringLiteral("保存"));
        save->setShortcut(QKeySequence(QStringLiteral("Ctrl+S")));
        QObject::connect(save, &QAction::triggered, [this] { ++m_saves; });
        auto* area = new QScrollArea;
        m_doc = new KeyMapDocument(m_table, m_prompter, area);
        m_form = new KeyMapForm(*m_doc);
        area->setWidget(m_form);
        m_window->setCentralWidget(area);
        m_window->resize(900, 700); // smaller than the form: it scrolls
        m_window->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
    }

    QWindow* Window() { return m_window->windowHandle(); }
    QPoint InWindow(QWidget* widget, QPoint at) { return widget->mapTo(m_window.get(), at); }
    int RowOf(std::int32_t code) { return static_cast<int>(m_table.FindLastByKeyCode(code).value()); }
    void Press(int qtKey, quint32 scanCode, quint32 keysym)
    {
        QKeyEvent press(QEvent::KeyPress, qtKey, Qt::NoModifier, scanCode, keysym, 0);
        QApplication::sendEvent(Window(), &press);
        QKeyEvent release(QEvent::KeyRelease, qtKey, Qt::NoModifier, scanCode, keysym, 0);
        QApplication::sendEvent(Window(), &release);
    }

    KeyTable m_table;
    MessageLog m_prompter;
    std::unique_ptr<QMainWindow> m_window; // destroyed first
    KeyMapDocument* m_doc = nullptr;
    KeyMapForm* m_form = nullptr;
    int m_saves = 0;
};

TEST_F(EditorFormCapture, KeysButtonsAndReservedKeysInTheEditorForm)
{
    QLineEdit* dpadUp = m_form->Box(1004);
    ASSERT_EQ(QApplication::focusWidget(), dpadUp); // where the form puts it on show
    // Waiting there: a letter is captured, and Enter makes every key a capture.
    Press(Qt::Key_Return, 36, 0xff0d);
    EXPECT_EQ(dpadUp->text(), QString());

    Press(Qt::Key_A, 38, 0x61);
    EXPECT_EQ(dpadUp->text(), QStringLiteral("A"));
    EXPECT_EQ(m_doc->Map().Slots[4], RowOf(0x41));
    EXPECT_EQ(LastAnnouncement(m_form), QStringLiteral("A")); // a screen reader hears the new key
    m_doc->ClearSlot(10);
    m_doc->AssignKeyCode(0x42, 10); // another input than the focused one is named
    EXPECT_EQ(LastAnnouncement(m_form), QStringLiteral("L1：B"));

    Press(Qt::Key_Home, 79, 0xff95); // keypad 7 with Num Lock off
    EXPECT_EQ(m_doc->Map().Slots[4], RowOf(2727));

    // Ctrl+S through the window system: a capture, not a save.
    QTest::keyClick(Window(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(dpadUp->text(), QStringLiteral("S"));
    EXPECT_EQ(m_saves, 0);

    // A right click on the controller picture, away from every box.
    const QPoint picture(40, 300);
    ASSERT_EQ(qobject_cast<QLineEdit*>(m_form->childAt(picture)), nullptr);
    QTest::mouseClick(Window(), Qt::RightButton, Qt::NoModifier, InWindow(m_form, picture));
    EXPECT_EQ(m_doc->Map().Slots[4], RowOf(2740));
    EXPECT_EQ(QApplication::focusWidget(), dpadUp);

    // A double click on the cross button's box gives it the left button.
    QLineEdit* cross = m_form->Box(1014);
    QTest::mouseDClick(Window(), Qt::LeftButton, Qt::NoModifier, InWindow(cross, cross->rect().center()));
    EXPECT_EQ(m_doc->Map().Slots[14], RowOf(2739));
    EXPECT_EQ(cross->text(), QStringLiteral("鼠标左键"));

    // F5 in a mouse-setting box: the message once, nothing captured.
    const KeyMap before = m_doc->Map();
    m_form->Box(1022)->setFocus(Qt::OtherFocusReason);
    Press(Qt::Key_F5, 71, 0xffc2);
    EXPECT_EQ(m_prompter.Messages, QStringList{QStringLiteral("F1~F8 预留给高级校准")});
    EXPECT_EQ(m_doc->Map().Slots, before.Slots);
}

// A left click on the controller picture ends capture: the wheel and the right
// button after it assign nothing. The arrow that opens a box's key list is no
// capture, not even for a double click.
TEST_F(EditorFormCapture, ALeftClickOnThePictureEndsCaptureAndTheListArrowIsNoCapture)
{
    QLineEdit* dpadUp = m_form->Box(1004);
    ASSERT_EQ(QApplication::focusWidget(), dpadUp);
    const QPoint picture(40, 300);
    QTest::mouseClick(Window(), Qt::LeftButton, Qt::NoModifier, InWindow(m_form, picture));
    EXPECT_EQ(QApplication::focusWidget(), m_form);
    QTest::mouseClick(Window(), Qt::RightButton, Qt::NoModifier, InWindow(m_form, picture));
    QWheelEvent wheel(InWindow(m_form, picture), m_window->mapToGlobal(InWindow(m_form, picture)), QPoint(),
                      QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(Window(), &wheel);
    EXPECT_EQ(m_doc->Map().Slots, KeyMap().Slots);
    EXPECT_FALSE(m_doc->IsModified());

    QLineEdit* cross = m_form->Box(1014);
    cross->setFocus(Qt::OtherFocusReason);
    QToolButton* arrow = cross->findChild<QToolButton*>();
    ASSERT_NE(arrow, nullptr);
    ASSERT_TRUE(arrow->isVisible()); // shown while the box has the focus
    QTest::mouseDClick(Window(), Qt::LeftButton, Qt::NoModifier, InWindow(arrow, arrow->rect().center()));
    EXPECT_EQ(m_doc->Map().Slots[14], 0);
    while (KeyListPopup* list = m_form->OpenKeyListPopup())
        delete list;
    // The pointer onto the box again: its arrow shows.
    QTest::mouseMove(Window(), InWindow(m_form, QPoint(40, 300)));
    QTest::mouseMove(Window(), InWindow(arrow, arrow->rect().center()));
    ASSERT_TRUE(arrow->isVisible());
    QTest::mouseClick(Window(), Qt::LeftButton, Qt::NoModifier, InWindow(arrow, arrow->rect().center()));
    KeyListPopup* list = m_form->OpenKeyListPopup();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(m_doc->Map().Slots[14], 0);
    delete list;
}

} // namespace
