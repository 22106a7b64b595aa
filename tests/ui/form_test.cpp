// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
// The key map form: its layout at 1.5 x 1.625 pixels per dialog unit, names
// for assistive tools, the boxes' input rules, the focus and the send button.
#include "EditorFixture.h"
#include "app/CommandTable.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

using namespace zorvat;
using namespace zorvat::test;

TEST_F(EditorTest, FormGeometryFollowsTheDialogUnitScale)
{
    Start();
    KeyMapForm* form = Form();
    EXPECT_EQ(form->size(), QSize(1304, 1100));
    struct Case {
        int Id;
        QRect Px;
    };
    const Case cases[] = {
        {1004, QRect(110, 177, 84, 20)},  // D-pad up: 73,109,56,12 du
        {1001, QRect(215, 289, 60, 31)},  // L3: 143,178,40,19 du
        {1021, QRect(270, 458, 113, 20)}, // sniper box: 180,282,75,12 du
        {1022, QRect(180, 645, 83, 20)},  // dead zone 1, group 1: 120,397 du
        {1039, QRect(519, 970, 83, 20)},  // rotation speed, group 2: 346,597 du
    };
    for (const Case& c : cases)
        EXPECT_EQ(form->Box(c.Id)->geometry(), c.Px) << c.Id;
    EXPECT_EQ(form->SendButton()->geometry(), QRect(27, 24, 105, 28));
    EXPECT_EQ(form->SendButton()->text(), QStringLiteral("发送到设备"));
    auto* hint = form->findChild<QLabel*>(QStringLiteral("hintLine"));
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->text(),
              QStringLiteral(
                  "调整范围    盲区：(1-100)； 灵敏度：(1-30)； 角度修正：(1-20)； 转向速度限制：(1-127)"));
    auto* calibration = form->findChild<QLabel*>(QStringLiteral("picture339"));
    ASSERT_NE(calibration, nullptr);
    EXPECT_EQ(calibration->geometry(), QRect(684, 478, 514, 530));
}

TEST_F(EditorTest, EveryBoxButtonAndPictureHasAnAccessibleName)
{
    Start();
    KeyMapForm* form = Form();
    for (int id = 1000; id <= 1039; ++id) {
        QLineEdit* box = form->Box(id);
        ASSERT_NE(box, nullptr) << id;
        EXPECT_FALSE(box->accessibleName().isEmpty()) << id;
        EXPECT_EQ(box->property("zorvatBoxId").toInt(), id);
    }
    EXPECT_EQ(form->Box(1004)->accessibleName(), QString::fromUtf8(zorvat::Slots()[4].Input));
    for (QLabel* label : form->findChildren<QLabel*>()) {
        if (label->objectName().startsWith(QStringLiteral("picture"))) {
            EXPECT_FALSE(label->accessibleName().isEmpty()) << label->objectName().toStdString();
        }
    }
    // A slot box for assistive tools: an editable text named by its input,
    // whose value is the key name it shows; the description says how to
    // record, and that it holds no key while it holds none.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(form->Box(1014));
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::EditableText);
    EXPECT_FALSE(accessible->state().readOnly);
    EXPECT_EQ(accessible->text(QAccessible::Name), QStringLiteral("叉"));
    EXPECT_TRUE(accessible->text(QAccessible::Description).startsWith(QStringLiteral("无按键。按 Enter")));
    form->AssignKeyCode(0x41, 14);
    EXPECT_EQ(accessible->text(QAccessible::Value), QStringLiteral("A"));
    EXPECT_TRUE(accessible->text(QAccessible::Description).startsWith(QStringLiteral("A。按 Enter")));
    // A settings box: its group, its setting and its range.
    EXPECT_EQ(form->Box(1022)->accessibleName(), QStringLiteral("查看模式 盲区 1，1 到 100"));
    EXPECT_EQ(form->Box(1039)->accessibleName(), QStringLiteral("狙击模式 转向速度限制，1 到 127"));
}

TEST_F(EditorTest, TabOrderFollowsTheTemplate)
{
    // The form's tab order as its layout lists it: the slot boxes around the controller
    // picture, the send button, the sniper-mode key, then the look-mode column top to
    // bottom and the sniper-mode column top to bottom.
    const std::vector<int> expected = {
        1010, 1008, 1004, 1006, 1007, 1005, 1000, 1001, 1019, 1017, 1020, // L1 .. left stick down
        1018, 1003, 1016, 1002, 1015, 1012, 1014, 1013, 1011, 1009,       // left stick right .. R2
        1468,                                                             // 发送到设备
        1021,                                                             // sniper-mode key
        1022, 1023, 1024, 1025, 1026, 1027, 1028, 1029, 1038,             // 查看模式
        1030, 1031, 1032, 1033, 1034, 1035, 1036, 1037, 1039,             // 狙击模式
    };
    Start();
    KeyMapForm* form = Form();
    // Every widget of the form that Tab reaches, once round the focus chain.
    QWidget* first = form->Box(1010);
    ASSERT_NE(first, nullptr);
    std::vector<int> seen;
    QWidget* current = first;
    do {
        if (form->isAncestorOf(current) && (current->focusPolicy() & Qt::TabFocus))
            seen.push_back(current->property("zorvatBoxId").toInt());
        current = current->nextInFocusChain();
    } while (current != first && seen.size() <= expected.size());
    EXPECT_EQ(seen, expected);
}

TEST_F(EditorTest, SettingsBoxesTakeDigitsOnlyAndSlotBoxesTakeNoText)
{
    Start();
    QLineEdit* settings = Form()->Box(1027);
    settings->clear();
    settings->setFocus();
    QTest::keyClicks(settings, QStringLiteral("a1-b2 3x"));
    EXPECT_EQ(settings->text(), QStringLiteral("123"));
    QTest::keyClicks(settings, QStringLiteral("456"));
    EXPECT_EQ(settings->text(), QStringLiteral("123456")); // out of range, still accepted here

    // A value from a file shows as it is, negative included.
    WriteFile(Path("negative.km"), "[Mouse Set]\r\nDeadZone11=-2\r\n");
    ASSERT_TRUE(Doc()->OnOpenDocument(Path("negative.km")));
    EXPECT_EQ(Form()->Box(1022)->text(), QStringLiteral("-2"));

    // A slot box is no read-only text to a screen reader, yet nothing typed,
    // pasted or dropped lands in it.
    QLineEdit* slot = Form()->Box(1012);
    EXPECT_FALSE(slot->isReadOnly());
    EXPECT_EQ(slot->focusPolicy(), Qt::StrongFocus);
    QGuiApplication::clipboard()->setText(QStringLiteral("pasted"));
    if (QGuiApplication::clipboard()->supportsSelection())
        QGuiApplication::clipboard()->setText(QStringLiteral("pasted"), QClipboard::Selection);
    settings->setFocus();
    QTest::mouseClick(slot, Qt::MiddleButton, Qt::NoModifier, slot->rect().center());
    slot->setFocus(Qt::TabFocusReason);
    QTest::keyClick(slot, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(slot, Qt::Key_Insert, Qt::ShiftModifier);
    QTest::keyClicks(slot, QStringLiteral("ab"));
    EXPECT_FALSE(slot->text().contains(QStringLiteral("pasted")));
    EXPECT_FALSE(slot->text().contains(QStringLiteral("ab")));
}

TEST_F(EditorTest, InertKeysDoNothingInASettingsBox)
{
    Start();
    QGuiApplication::clipboard()->setText(QStringLiteral("77"));
    QLineEdit* box = Form()->Box(1028);
    box->setFocus();
    box->selectAll();
    const QString before = box->text();
    for (auto [key, mods] :
         {std::pair{Qt::Key_V, Qt::ControlModifier}, std::pair{Qt::Key_X, Qt::ControlModifier},
          std::pair{Qt::Key_Insert, Qt::ShiftModifier}, std::pair{Qt::Key_Z, Qt::ControlModifier}}) {
        QTest::keyClick(box, key, mods);
        EXPECT_EQ(box->text(), before) << key;
    }
}

TEST_F(EditorTest, FocusReturnsToDpadUpOnShowAndTheFormScrolls)
{
    Start();
    Form()->Box(1030)->setFocus();
    Form()->hide();
    Form()->show();
    EXPECT_EQ(Form()->FocusedSlot(), 4);

    Frame()->resize(640, 480);
    QCoreApplication::processEvents();
    auto* scroll = KeyMapWindow::Of(Doc())->findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    EXPECT_EQ(scroll->widget(), Form());
    EXPECT_GT(scroll->verticalScrollBar()->maximum(), 0);
    EXPECT_GT(scroll->horizontalScrollBar()->maximum(), 0);
}

// Only the tab in front shows its form, so a screen reader does not find the
// forms behind it; a tab brought to the front waits in D-pad up again.
TEST_F(EditorTest, OnlyTheTabInFrontShowsItsForm)
{
    Start();
    KeyMapForm* first = Form();
    m_app->OnFileNew();
    KeyMapForm* second = Form();
    ASSERT_NE(first, second);
    EXPECT_FALSE(first->isVisible());
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(first)->state().invisible);
    EXPECT_TRUE(second->isVisible());

    Frame()->BringToTop(KeyMapWindow::Of(first->GetDocument()));
    EXPECT_TRUE(first->isVisible());
    EXPECT_FALSE(second->isVisible());
    EXPECT_EQ(first->FocusedSlot(), 4);
    EXPECT_EQ(first->CurrentCaptureState(), CaptureState::Waiting);
}

TEST_F(EditorTest, ClosingAWindowWhileItsBoxCapturesBreaksNothing)
{
    Start();
    m_app->OnFileNew();
    QLineEdit* box = Form()->Box(1004);
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, box->rect().center());
    ASSERT_EQ(Form()->CurrentCaptureState(), CaptureState::Capturing);
    Frame()->Action(ID_FILE_CLOSE)->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The window left waits in its D-pad up box: Ctrl+S is no capture there.
    ASSERT_NE(Form(), nullptr);
    EXPECT_EQ(Doc()->GetTitle(), QStringLiteral("Keymap1"));
    EXPECT_EQ(Form()->CurrentCaptureState(), CaptureState::Waiting);
    Prompter.SaveAnswers.push_back(std::nullopt);
    QTest::keyClick(Frame()->windowHandle(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(Doc()->Map().Slots, KeyMap().Slots);
}
