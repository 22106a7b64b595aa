// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
// Every input within reach, with real input through the window system: a
// click in the middle of any slot box starts capture in both looks and both
// languages, F6 and Shift+F6 lead out of the slot boxes and back, every
// control of the form has a name of its own, and the inputs table edits the
// key map with the keyboard alone.
#include "EditorFixture.h"
#include "KeepLook.h"

#include "app/CommandTable.h"
#include "app/Language.h"
#include "keymap/KeyMap.h"
#include "keymap/ui/InputsTable.h"
#include "keymap/ui/KeyListPopup.h"
#include "keymap/ui/SlotBox.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QDockWidget>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <map>

namespace {

using zorvat::Language;

struct Setting {
    int Look; // 205: the Windows style, 210: Fusion
    Language Lang;
};

class AccessTest : public zorvat::test::EditorTest {
protected:
    void TearDown() override
    {
        zorvat::RemoveTranslations();
        EditorTest::TearDown();
    }
    void StartIn(const Setting& setting)
    {
        Settings().setValue(QStringLiteral("ApplicationLook"), setting.Look);
        ASSERT_TRUE(zorvat::InstallTranslations(setting.Lang));
        Start();
    }
    QWindow* Window() const { return Frame()->windowHandle(); }
    QPoint InWindow(const QWidget* widget, QPoint at) const { return widget->mapTo(Frame(), at); }
    int Row(std::int32_t code) const
    {
        return static_cast<int>(m_app->GetKeyTable().FindLastByKeyCode(code).value());
    }
    int SlotOf(int boxId) const { return Doc()->Map().Slots[static_cast<std::size_t>(boxId - 1000)]; }
    void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(Window(), static_cast<Qt::Key>(key), modifiers);
    }
    KeyMapWindow* ChildFrame() const { return Frame()->ActiveChildFrame(); }
    // The key list shown (a window of its own), or null.
    static KeyListPopup* ShownKeyList()
    {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (auto* list = qobject_cast<KeyListPopup*>(window); list && list->isVisible())
                return list;
        }
        return nullptr;
    }
    InputsTable* Table() const { return ChildFrame()->Inputs(); }

    zorvat::test::KeepLook m_keepLook;
};

class EveryLookAndLanguage : public AccessTest, public ::testing::WithParamInterface<Setting> {};

// The pointer over the middle of each box, a click there, then a letter: the
// letter is the box's key, and no key list has opened.
TEST_P(EveryLookAndLanguage, AClickInTheMiddleOfEverySlotBoxThenAKeyAssignsIt)
{
    StartIn(GetParam());
    for (int slot = 0; slot < zorvat::kSlotCount; ++slot) {
        QLineEdit* box = Form()->Box(1000 + slot);
        ChildFrame()->ScrollArea()->ensureWidgetVisible(box);
        const QPoint middle = InWindow(box, box->rect().center());
        QTest::mouseMove(Window(), middle);
        QTest::mouseClick(Window(), Qt::LeftButton, Qt::NoModifier, middle);
        ASSERT_EQ(QApplication::focusWidget(), box) << "slot " << slot;
        const int key = Qt::Key_A + slot; // A .. V
        Key(key);
        EXPECT_EQ(ShownKeyList(), nullptr) << "slot " << slot;
        EXPECT_EQ(box->text(), QString(QChar(key))) << "slot " << slot;
        EXPECT_EQ(SlotOf(1000 + slot), Row(key)) << "slot " << slot;
    }
}

INSTANTIATE_TEST_SUITE_P(Looks, EveryLookAndLanguage,
                         ::testing::Values(Setting{205, Language::Chinese}, Setting{210, Language::Chinese},
                                           Setting{205, Language::English}, Setting{210, Language::English}));

// The arrow sits at the box's edge, out of its middle third, on every box, and
// the common names of the key table read whole in the D-pad's boxes.
TEST_F(AccessTest, TheListArrowKeepsOutOfTheMiddleAndDPadNamesFit)
{
    StartIn({210, Language::Chinese});
    for (int slot = 0; slot < zorvat::kSlotCount; ++slot) {
        auto* box = qobject_cast<SlotBox*>(Form()->Box(1000 + slot));
        ASSERT_NE(box, nullptr);
        const QRect middle(box->width() / 3, 0, box->width() / 3, box->height());
        EXPECT_FALSE(box->ListArrow()->geometry().intersects(middle)) << "slot " << slot;
    }
    struct Name {
        std::int32_t Code;
        Language Lang;
    };
    for (const Name& name :
         {Name{0xAAF, Language::English}, Name{0xAA5, Language::English}, Name{0xAB6, Language::English},
          Name{0xAAF, Language::Chinese}, Name{0xAA5, Language::Chinese}}) {
        zorvat::RemoveTranslations();
        ASSERT_TRUE(zorvat::InstallTranslations(name.Lang));
        for (int slot : {4, 5, 6, 7}) {
            Form()->AssignKeyCode(name.Code, slot);
            auto* box = static_cast<SlotBox*>(Form()->Box(kFirstSlotBoxId + slot));
            EXPECT_TRUE(box->NameShownWhole()) << box->text().toStdString() << " in slot " << slot;
            EXPECT_GE(box->NameFont().pixelSize(), 10);
        }
    }
    // A name too long for its box is cut short on screen only.
    zorvat::RemoveTranslations();
    ASSERT_TRUE(zorvat::InstallTranslations(Language::English));
    auto* cross = static_cast<SlotBox*>(Form()->Box(1014));
    Form()->AssignKeyCode(0xAB6, 14);
    EXPECT_FALSE(cross->NameShownWhole());
    EXPECT_EQ(cross->text(), cross->toolTip());
    EXPECT_EQ(QAccessible::queryAccessibleInterface(cross)->text(QAccessible::Value), cross->text());
}

// From start-up: F6 leaves D-pad up for the first mouse setting with nothing
// captured and no message, and Ctrl+S then saves; Shift+F6 goes back. With the
// inputs table shown, F6 goes to the table's row of that input.
TEST_F(AccessTest, F6LeavesTheSlotBoxesAndShiftF6GoesBack)
{
    StartIn({210, Language::Chinese});
    QLineEdit* dpadUp = Form()->Box(1004);
    ASSERT_EQ(QApplication::focusWidget(), dpadUp);
    Key(Qt::Key_F6);
    EXPECT_EQ(QApplication::focusWidget(), Form()->Box(1022));
    Prompter.SaveAnswers.push_back(std::nullopt);
    Key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(Prompter.SaveDialogFilters.size(), 1u);
    EXPECT_EQ(Doc()->Map().Slots, zorvat::KeyMap().Slots);
    EXPECT_TRUE(Prompter.Messages.empty());

    Key(Qt::Key_F6, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), dpadUp);

    Frame()->Action(zorvat::ID_VIEW_INPUTS)->trigger();
    QLineEdit* cross = Form()->Box(1014);
    cross->setFocus(Qt::MouseFocusReason);
    Key(Qt::Key_F6);
    EXPECT_EQ(QApplication::focusWidget(), Table());
    EXPECT_EQ(InputsModel::SlotOfRow(Table()->currentIndex().row()), 14);
    Key(Qt::Key_F6, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), cross);

    EXPECT_TRUE(Prompter.Messages.empty());
    EXPECT_EQ(Doc()->Map().Slots, zorvat::KeyMap().Slots);
    Key(Qt::Key_F5); // the other reserved keys keep their message
    EXPECT_EQ(Prompter.Messages.size(), 1u);
}

// Every control of the form and the inputs table, as a screen reader finds
// them: each has a name, and no two share one.
TEST_P(EveryLookAndLanguage, EveryControlHasANameOfItsOwn)
{
    StartIn(GetParam());
    Frame()->Action(zorvat::ID_VIEW_INPUTS)->trigger();
    QList<QWidget*> controls;
    for (QWidget* root : {static_cast<QWidget*>(Form()), static_cast<QWidget*>(ChildFrame()->InputsDock())}) {
        for (QWidget* widget : root->findChildren<QWidget*>()) {
            // The form's list arrows count while hidden; the table's hidden parts do not.
            if (root != Form() && !widget->isVisibleTo(root))
                continue;
            if (qobject_cast<QAbstractButton*>(widget) || widget->focusPolicy() != Qt::NoFocus)
                controls << widget;
        }
    }
    std::map<QString, QString> named; // name -> the control that has it
    for (QWidget* control : controls) {
        const QString where = QString::fromLatin1(control->metaObject()->className()) + QLatin1Char(' ') +
                              control->objectName() + QLatin1Char(' ') +
                              (control->parentWidget() ? control->parentWidget()->objectName() : QString());
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(control);
        ASSERT_NE(face, nullptr) << where.toStdString();
        const QString name = face->text(QAccessible::Name);
        EXPECT_FALSE(name.trimmed().isEmpty()) << "no name: " << where.toStdString();
        const auto [it, added] = named.emplace(name, where);
        EXPECT_TRUE(added) << "\"" << name.toStdString() << "\" twice: " << it->second.toStdString()
                           << " and " << where.toStdString();
    }
    EXPECT_GE(controls.size(), 22 * 2 + 18 + 1);
}

// The table's model follows the document: the inputs in the form's order,
// the keys as the boxes show them, and the mark of a key on several inputs.
TEST_F(AccessTest, TheInputsModelFollowsTheDocument)
{
    StartIn({210, Language::Chinese});
    InputsModel* model = Table()->Model();
    ASSERT_EQ(model->rowCount(), 22);
    ASSERT_EQ(model->columnCount(), 2);
    EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("输入"));
    EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("按键"));
    EXPECT_EQ(model->index(0, 0).data().toString(), QStringLiteral("L1"));
    EXPECT_EQ(InputsModel::SlotOfRow(21), 21); // the sniper-mode key comes last
    for (int row = 0; row < 22; ++row)
        EXPECT_EQ(InputsModel::RowOfSlot(InputsModel::SlotOfRow(row)), row);

    QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
    Form()->AssignKeyCode(0x41, 10); // L1
    EXPECT_FALSE(changed.isEmpty());
    const QModelIndex l1Key = model->index(0, 1);
    EXPECT_EQ(l1Key.data().toString(), QStringLiteral("A"));
    EXPECT_EQ(l1Key.data(Qt::AccessibleTextRole).toString(), QStringLiteral("L1：A"));
    EXPECT_FALSE(l1Key.data(Qt::BackgroundRole).isValid());

    Form()->AssignKeyCode(0x41, 14); // the cross: A on two inputs
    EXPECT_EQ(l1Key.data(Qt::BackgroundRole).value<QColor>(), QColor(kSharedKeyColour));
    EXPECT_EQ(l1Key.data(Qt::ToolTipRole).toString(), QStringLiteral("也用于：叉"));
    EXPECT_EQ(model->index(0, 0).data(Qt::ToolTipRole).toString(), QStringLiteral("也用于：叉"));
    Doc()->ClearSlot(10);
    EXPECT_EQ(l1Key.data().toString(), QString());
    EXPECT_FALSE(l1Key.data(Qt::BackgroundRole).isValid());
}

// 视图 → 输入列表 with the keyboard alone: a row's key list assigns, Delete
// clears, Ctrl+Z undoes, Escape leaves the key as it was; the form shows each
// change at once.
TEST_F(AccessTest, TheInputsTableAssignsClearsAndUndoesWithTheKeyboard)
{
    StartIn({210, Language::Chinese});
    Key(Qt::Key_F6); // out of D-pad up
    Key(Qt::Key_V, Qt::AltModifier);
    QMenu* view = Frame()->findChild<QMenu*>(QStringLiteral("menuView"));
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(QApplication::activePopupWidget(), static_cast<QWidget*>(view));
    for (int i = 0; i < 3 && view->activeAction() != Frame()->Action(zorvat::ID_VIEW_INPUTS); ++i)
        QTest::keyClick(view, Qt::Key_Down);
    QTest::keyClick(view, Qt::Key_Return);
    ASSERT_TRUE(ChildFrame()->InputsDock()->isVisible());

    Key(Qt::Key_F6, Qt::ShiftModifier); // back to D-pad up
    Key(Qt::Key_F6);                    // into the table, on D-pad up's row
    ASSERT_EQ(QApplication::focusWidget(), Table());
    Key(Qt::Key_Down); // the next row: D-pad down
    const int slot = InputsModel::SlotOfRow(Table()->currentIndex().row());
    ASSERT_EQ(slot, 6);
    Key(Qt::Key_Q); // no capture in the table
    EXPECT_EQ(Doc()->Map().Slots[6], 0);

    Key(Qt::Key_Return);
    auto* list = ShownKeyList();
    ASSERT_NE(list, nullptr);
    QTest::keyClicks(list->Filter(), QStringLiteral("Tab"));
    QTest::keyClick(list->Filter(), Qt::Key_Return);
    EXPECT_EQ(Doc()->Map().Slots[6], Row(0x09));
    EXPECT_EQ(Form()->Box(1006)->text(), QStringLiteral("Tab"));
    ASSERT_TRUE(QTest::qWaitForWindowActive(Frame())); // the list's window has gone
    EXPECT_EQ(QApplication::focusWidget(), Table());

    Key(Qt::Key_Delete);
    EXPECT_EQ(Doc()->Map().Slots[6], 0);
    EXPECT_EQ(Form()->Box(1006)->text(), QString());
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Doc()->Map().Slots[6], Row(0x09));
    EXPECT_EQ(Form()->CurrentSlot(), 6); // 编辑 → 清除输入框 works on the table's row
    EXPECT_EQ(Table()->Model()->index(Table()->currentIndex().row(), 1).data().toString(),
              QStringLiteral("Tab"));

    Key(Qt::Key_F2);
    list = ShownKeyList();
    ASSERT_NE(list, nullptr);
    QTest::keyClick(list->Filter(), Qt::Key_Escape);
    EXPECT_EQ(ShownKeyList(), nullptr);
    EXPECT_TRUE(QTest::qWaitForWindowActive(Frame()));
    EXPECT_EQ(QApplication::focusWidget(), Table());
    EXPECT_EQ(Doc()->Map().Slots[6], Row(0x09));

    // The choice is kept for the next start.
    EXPECT_TRUE(Settings().value(QStringLiteral("Workspace/InputsTable")).toBool());
}

// The dock undocked, closed and the window made small: nothing breaks, the
// form keeps its scroll bars, and a key list open for a row goes away with
// its window.
TEST_F(AccessTest, TheDockSurvivesUndockingClosingAndSmallWindows)
{
    StartIn({210, Language::Chinese});
    QAction* inputs = Frame()->Action(zorvat::ID_VIEW_INPUTS);
    inputs->trigger();
    QDockWidget* dock = ChildFrame()->InputsDock();
    dock->setFloating(true);
    QCoreApplication::processEvents();
    for (const QSize size : {QSize(1024, 700), QSize(800, 600)}) {
        Frame()->resize(size);
        QCoreApplication::processEvents();
        EXPECT_TRUE(ChildFrame()->ScrollArea()->verticalScrollBar()->isVisible());
    }
    dock->setFloating(false);
    dock->close(); // its own close button
    EXPECT_FALSE(inputs->isChecked());
    inputs->trigger();
    EXPECT_TRUE(dock->isVisible());

    Table()->setFocus();
    Table()->OpenKeyList();
    QPointer<QWidget> list = ShownKeyList();
    ASSERT_NE(list, nullptr);
    Frame()->Action(zorvat::ID_FILE_CLOSE)->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(list.isNull());
}

} // namespace
