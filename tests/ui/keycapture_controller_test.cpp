// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
// Key capture in a small form like the editor's: slot boxes and a settings box
// on a picture inside a scroll area, in a main window with a menu and
// shortcuts. Events are real Qt events with native scan codes, delivered to
// the window as the platform delivers them.
#include "keymap/KeyMap.h"
#include "keymap/ui/CaptureTarget.h"
#include "keymap/ui/KeyCaptureController.h"
#include "keymap/ui/SlotBox.h"
#include "keytable/KeyTable.h"

#include <QAction>
#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>
#include <QShortcut>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>

using namespace zorvat;

namespace {

// The form's side of capture over a real key map and the shipped key table.
class TestTarget : public CaptureTarget {
public:
    // The target holds the key table by reference, so the table must outlive it; KeyCaptureForm
    // declares its table before the target, so the table is built first and destroyed last.
    explicit TestTarget(const KeyTable& table) : m_table(table) {}
    // The form whose descendants count as inside capture; FocusedSlot dereferences it without a
    // null check, so it must be set before the controller asks anything.
    QWidget* Form = nullptr;
    // Every box by its zorvatBoxId, slot boxes and the settings box alike; AssignKeyCode looks a
    // slot's box up with at(), which throws if no box was registered for it.
    std::map<int, QLineEdit*> Boxes;
    // The key map captures write into; tests read its Slots to see which key table row a slot
    // holds.
    KeyMap Map;
    // Counts reserved-key messages instead of showing them, so a test can check that each press
    // gives exactly one.
    int ReservedMessages = 0;

    // Gives the slot of the focused box: nothing when focus is outside Form or on a box whose id
    // IsSlotBoxId rejects, otherwise the id minus kFirstSlotBoxId, the step SlotOf takes the other
    // way.
    std::optional<int> FocusedSlot() const override
    {
        QWidget* focus = QApplication::focusWidget();
        if (!focus || !Form->isAncestorOf(focus))
            return std::nullopt;
        // A focused widget without the property yields an invalid QVariant, which toInt turns into
        // 0 before IsSlotBoxId judges it.
        const int id = focus->property("zorvatBoxId").toInt();
        return IsSlotBoxId(id) ? std::optional<int>(id - kFirstSlotBoxId) : std::nullopt;
    }
    // Writes through the real zorvat::AssignKeyCode and refreshes the box from SlotName only when
    // that call reports success, so a refused assignment leaves the shown name as it was.
    void AssignKeyCode(std::int32_t keyCode, int slot) override
    {
        if (zorvat::AssignKeyCode(Map, m_table, keyCode, slot))
            Boxes.at(kFirstSlotBoxId + slot)->setText(QString::fromStdString(SlotName(Map, m_table, slot)));
    }
    void ShowReservedKeyMessage() override { ++ReservedMessages; }
    // Counts calls that leave the slot boxes; the shortcut test expects exactly one, for F6, and
    // focus stays put because this target only counts.
    int Leaves = 0;
    void LeaveSlotBoxes() override { ++Leaves; }
    void ReturnToSlotBox() override {}
    // The last state the controller reported; it reads None until the first CaptureStateChanged
    // call.
    CaptureState State = CaptureState::None;
    void CaptureStateChanged(CaptureState state) override { State = state; }

private:
    const KeyTable& m_table;
};

// One key as X11 reports it: Qt key, evdev + 8, keysym.
struct PhysKey {
    // The Qt key, which two physical keys can share, as both Ctrl keys do.
    int QtKey;
    // Evdev code plus 8; this is the only field that tells left Ctrl (37) from right Ctrl (105).
    quint32 Scan;
    // Passed to QKeyEvent as the native virtual key.
    quint32 Keysym;
};
// Each constant is one physical key with the values X11 reports for it, so Send hands the
// controller what the platform would.
const PhysKey kA{Qt::Key_A, 38, 0x61};
const PhysKey kS{Qt::Key_S, 39, 0x73};
const PhysKey kTab{Qt::Key_Tab, 23, 0xff09};
const PhysKey kEnter{Qt::Key_Return, 36, 0xff0d};
const PhysKey kKeypadEnter{Qt::Key_Enter, 104, 0xff8d};
// Qt reports this key as Home, but scan code 79 still marks it as keypad 7, and the first test
// expects the keypad 7 row, not the Home row.
const PhysKey kKeypad7NumLockOff{Qt::Key_Home, 79, 0xff95};
const PhysKey kLeftCtrl{Qt::Key_Control, 37, 0xffe3};
// Same Qt key as left Ctrl; only scan code 105 differs, which the tilted-wheel test relies on.
const PhysKey kRightCtrl{Qt::Key_Control, 105, 0xffe4};
const PhysKey kLeftShift{Qt::Key_Shift, 50, 0xffe1};
const PhysKey kLeftAlt{Qt::Key_Alt, 64, 0xffe9};
const PhysKey kLeft{Qt::Key_Left, 113, 0xff51};
const PhysKey kF4{Qt::Key_F4, 70, 0xffc1};
const PhysKey kF5{Qt::Key_F5, 71, 0xffc2};
const PhysKey kF8{Qt::Key_F8, 74, 0xffc5};
const PhysKey kF10{Qt::Key_F10, 76, 0xffc7};
const PhysKey kDigit1{Qt::Key_1, 10, 0x31};

// Builds a main window with a menu action on Ctrl+S, window shortcuts on Ctrl+N and F6, and a
// fixed-size form in a scroll area holding a picture label, three read-only slot boxes and an
// editable settings box; counters record each action, shortcut and context menu that fires, so a
// test can tell whether an input reached them or was captured.
class KeyCaptureForm : public ::testing::Test {
protected:
    void SetUp() override
    {
        // RowOf and every expected name come from the shipped table, so a missing file stops the
        // test here.
        ASSERT_TRUE(m_table.LoadFromFile(ZORVAT_SOURCE_KEYTABLE));
        m_window = std::make_unique<QMainWindow>();
        // The menu title carries the &F mnemonic, so Alt+F opens it unless capture takes the key.
        QMenu* file = m_window->menuBar()->addMenu(QStringLiteral("文件(&F)"));
        QAction* save = file->addAction(QStringLiteral("保存"));
        save->setShortcut(QKeySequence(QStringLiteral("Ctrl+S")));
        // Each shortcut only bumps a counter, so a test sees whether a key reached it instead of
        // being captured.
        QObject::connect(save, &QAction::triggered, [this] { ++m_saves; });
        auto* newWindow = new QShortcut(QKeySequence(QStringLiteral("Ctrl+N")), m_window.get());
        QObject::connect(newWindow, &QShortcut::activated, [this] { ++m_news; });
        auto* nextPane = new QShortcut(QKeySequence(QStringLiteral("F6")), m_window.get());
        QObject::connect(nextPane, &QShortcut::activated, [this] { ++m_nextPanes; });

        auto* area = new QScrollArea;
        m_form = new QWidget;
        // A fixed 600 by 500 form keeps box positions and the picture point 500,250 stable inside
        // the scroll area.
        m_form->setFixedSize(600, 500);
        // A custom policy turns a right click into a counted signal, showing whether capture let
        // the click through.
        m_form->setContextMenuPolicy(Qt::CustomContextMenu);
        QObject::connect(m_form, &QWidget::customContextMenuRequested, [this] { ++m_contextMenus; });
        m_picture = new QLabel(QStringLiteral("controller"), m_form);
        // The picture covers the top 300 pixels; the boxes, created after it as siblings, are
        // stacked above it.
        m_picture->setGeometry(0, 0, 600, 300);
        // Each box is registered twice: as a property that FocusedSlot reads back, and in Boxes
        // for lookup by id.
        auto addBox = [this](int id, QRect rect) {
            auto* box = new QLineEdit(m_form);
            box->setProperty("zorvatBoxId", id);
            box->setGeometry(rect);
            m_target.Boxes[id] = box;
            return box;
        };
        // Slot boxes are read-only, so only assignments change their text.
        addBox(1004, {40, 40, 80, 20})->setReadOnly(true);
        addBox(1014, {300, 120, 80, 20})->setReadOnly(true);
        addBox(1021, {200, 260, 100, 20})->setReadOnly(true);
        // The settings box stays editable and starts at 29, so a typed digit can be checked in it.
        m_setting = addBox(1022, {100, 350, 60, 20});
        m_setting->setText(QStringLiteral("29"));
        // Form is set before the controller is created because FocusedSlot dereferences it.
        m_target.Form = m_form;
        // The controller is not kept in a variable; tests reach it only through events sent to the
        // window and the calls it makes on m_target.
        new KeyCaptureController(m_form, m_target);

        area->setWidget(m_form);
        m_window->setCentralWidget(area);
        m_window->resize(650, 620);
        m_window->show();
        // Focus and shortcut delivery need an active window, so the test stops here if it never
        // becomes one.
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
        // Focused as a click focuses it: the box captures every key.
        Box(1004)->setFocus(Qt::MouseFocusReason);
        // Tests that do not move focus themselves capture into box 1004.
        ASSERT_EQ(QApplication::focusWidget(), Box(1004));
    }

    // at() throws for an unknown id, so a wrong id fails loudly instead of giving a null box.
    QLineEdit* Box(int id) { return m_target.Boxes.at(id); }
    QWindow* Window() { return m_window->windowHandle(); }
    // Maps a point inside a widget to window coordinates; the default 10,10 falls inside every
    // box, as each is at least 60 by 20.
    QPoint At(QWidget* widget, QPoint offset = {10, 10}) { return widget->mapTo(m_window.get(), offset); }
    // The key table row held by a box's slot, using the reverse of FocusedSlot's id step.
    int SlotOf(int boxId) { return m_target.Map.Slots[static_cast<std::size_t>(boxId - kFirstSlotBoxId)]; }
    // Index of the last table row with this code; value() throws when the table has no such code,
    // which fails the test.
    int RowOf(std::int32_t code) { return static_cast<int>(m_table.FindLastByKeyCode(code).value()); }

    // Delivers a key to the window. Qt runs the shortcut stage for it first
    // (for a key press that does not come from the window system).
    void Send(QEvent::Type type, const PhysKey& key, Qt::KeyboardModifiers held = Qt::NoModifier,
              bool autoRepeat = false)
    {
        // No text is given, so the event is a key with no typed characters; the native modifiers
        // are 0.
        QKeyEvent event(type, key.QtKey, held, key.Scan, key.Keysym, 0, QString(), autoRepeat);
        QApplication::sendEvent(Window(), &event);
    }
    void Click(const PhysKey& key, Qt::KeyboardModifiers held = Qt::NoModifier)
    {
        Send(QEvent::KeyPress, key, held);
        Send(QEvent::KeyRelease, key, held);
    }
    void Wheel(QWidget* over, QPoint angleDelta, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        const QPointF pos = At(over);
        // Only the angle delta is set: pixel delta empty, no scroll phase and not inverted.
        QWheelEvent event(pos, Window()->mapToGlobal(pos), QPoint(), angleDelta, Qt::NoButton, modifiers,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(Window(), &event);
    }

    KeyTable m_table;
    TestTarget m_target{m_table};
    std::unique_ptr<QMainWindow> m_window; // destroyed before the target
    QWidget* m_form = nullptr;
    QLabel* m_picture = nullptr;
    QLineEdit* m_setting = nullptr;
    int m_saves = 0;
    int m_news = 0;
    int m_nextPanes = 0;
    int m_contextMenus = 0;
};

// Each key, pressed and released in box 1004, must show the name the key table gives its row and
// leave the focus on the box, even for Tab and F10.
TEST_F(KeyCaptureForm, KeysAssignTheirRowsToTheFocusedSlot)
{
    struct Case {
        const char* Name;
        PhysKey Key;
        Qt::KeyboardModifiers Held;
        std::int32_t Code;
        const char* Shown;
    };
    // Main Enter (0x0D) and keypad Enter (2731) must land on different rows; the keypad rows carry
    // KeypadModifier as the platform sends it.
    const Case cases[] = {
        {"letter", kA, Qt::NoModifier, 0x41, "A"},
        {"Tab", kTab, Qt::NoModifier, 0x09, "Tab"},
        {"main Enter", kEnter, Qt::NoModifier, 0x0D, "回车"},
        {"keypad Enter", kKeypadEnter, Qt::KeypadModifier, 2731, "小键盘 回车"},
        {"keypad 7 with Num Lock off", kKeypad7NumLockOff, Qt::KeypadModifier, 2727, "小键盘 7"},
        {"left Shift", kLeftShift, Qt::NoModifier, 2732, "左 Shift"},
        {"right Ctrl", kRightCtrl, Qt::NoModifier, 2735, "右 Ctrl"},
        {"left Alt", kLeftAlt, Qt::NoModifier, 2736, "左 Alt"},
        {"F10", kF10, Qt::NoModifier, 2738, "F10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Clearing first makes the shown name come from this case's key and not the one before.
        Box(1004)->clear();
        Send(QEvent::KeyPress, c.Key, c.Held);
        Send(QEvent::KeyRelease, c.Key, c.Held);
        EXPECT_EQ(Box(1004)->text(), QString::fromUtf8(c.Shown));
        EXPECT_EQ(SlotOf(1004), RowOf(c.Code));
        EXPECT_EQ(QApplication::focusWidget(), Box(1004)); // Tab moved nothing
    }
    // None of these keys, F10 included, counts as reserved, unlike F5 and F8 in a later test.
    EXPECT_EQ(m_target.ReservedMessages, 0);
}

TEST_F(KeyCaptureForm, ShortcutsMenusAndTabDoNothingInASlotBox)
{
    // Through the window system: the shortcut map runs as for a real key.
    QTest::keyClick(Window(), Qt::Key_S, Qt::ControlModifier);
    // Ctrl+S is assigned as the S key and shown by its plain name; the Save action never fires.
    EXPECT_EQ(Box(1004)->text(), QStringLiteral("S"));
    QTest::keyClick(Window(), Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(Box(1004)->text(), QStringLiteral("N"));
    QTest::keyClick(Window(), Qt::Key_F, Qt::AltModifier); // the 文件(&F) menu
    // F6 reaches the controller instead of the window shortcut and leaves the slot boxes once.
    QTest::keyClick(Window(), Qt::Key_F6);
    // Tab after F6 is still captured, which shows the focus never moved.
    QTest::keyClick(Window(), Qt::Key_Tab);
    EXPECT_EQ(Box(1004)->text(), QStringLiteral("Tab"));
    EXPECT_EQ(m_saves, 0);
    EXPECT_EQ(m_news, 0);
    EXPECT_EQ(m_nextPanes, 0);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(QApplication::focusWidget(), Box(1004));
    EXPECT_EQ(m_target.ReservedMessages, 0); // F6 is the way out, not a reserved key
    EXPECT_EQ(m_target.Leaves, 1);

    // Outside the slot boxes the same keys are shortcuts again.
    m_setting->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(Window(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(m_saves, 1);
}

// Left Ctrl held with Left gives row 2744, the code the wheel test gets from a left tilt; plain
// Left, and right Ctrl with Left, give the Left key's row 0x25.
TEST_F(KeyCaptureForm, LeftCtrlWithArrowsGivesTheTiltedWheel)
{
    Send(QEvent::KeyPress, kLeftCtrl);
    // The Left press carries ControlModifier, as the platform sends it while Ctrl is down.
    Send(QEvent::KeyPress, kLeft, Qt::ControlModifier);
    EXPECT_EQ(SlotOf(1004), RowOf(2744));
    Send(QEvent::KeyRelease, kLeft, Qt::ControlModifier);
    Send(QEvent::KeyRelease, kLeftCtrl, Qt::ControlModifier);

    Click(kLeft);
    EXPECT_EQ(SlotOf(1004), RowOf(0x25));

    // The right Ctrl key is not the left one.
    Send(QEvent::KeyPress, kRightCtrl);
    Send(QEvent::KeyPress, kLeft, Qt::ControlModifier);
    EXPECT_EQ(SlotOf(1004), RowOf(0x25));
}

// Auto-repeated presses of a held modifier keep its first capture, and Alt then F4 captures Alt
// instead of closing the window.
TEST_F(KeyCaptureForm, HeldShiftAndAltF4KeepTheFirstKey)
{
    Send(QEvent::KeyPress, kLeftShift);
    // Three repeats with autoRepeat set, as a held Shift sends them; none replaces the name.
    for (int repeat = 0; repeat < 3; ++repeat)
        Send(QEvent::KeyPress, kLeftShift, Qt::ShiftModifier, true);
    EXPECT_EQ(Box(1004)->text(), QStringLiteral("左 Shift"));

    Send(QEvent::KeyPress, kLeftAlt);
    Send(QEvent::KeyPress, kF4, Qt::AltModifier);
    EXPECT_EQ(Box(1004)->text(), QStringLiteral("左 Alt"));
    // The window is still shown, so Alt+F4 closed nothing.
    EXPECT_TRUE(m_window->isVisible());
}

// In a slot box, F8's press shows the reserved-key message and assigns nothing, and its release is
// captured as F8; in the settings box, F5 only shows the message, once per press.
TEST_F(KeyCaptureForm, FunctionKeysShowTheirMessageOnceAndF8ReleaseIsCaptured)
{
    Send(QEvent::KeyPress, kF8);
    EXPECT_EQ(m_target.ReservedMessages, 1);
    EXPECT_TRUE(Box(1004)->text().isEmpty());
    Send(QEvent::KeyRelease, kF8);
    EXPECT_EQ(Box(1004)->text(), QStringLiteral("F8"));

    // In a settings box: the message once per press, and the digit is typed.
    m_setting->setFocus(Qt::OtherFocusReason);
    m_setting->setText(QString());
    // Click sends a press and a release yet the count rises by one, so only the press shows the
    // message.
    Click(kF5);
    EXPECT_EQ(m_target.ReservedMessages, 2);
    // The same key through the window system's path gives one more message.
    QTest::keyClick(Window(), Qt::Key_F5);
    EXPECT_EQ(m_target.ReservedMessages, 3);
    // Unlike Send, this event carries the text 1, so the editable settings box types it.
    QKeyEvent digit(QEvent::KeyPress, kDigit1.QtKey, Qt::NoModifier, kDigit1.Scan, kDigit1.Keysym, 0,
                    QStringLiteral("1"));
    QApplication::sendEvent(Window(), &digit);
    EXPECT_EQ(m_setting->text(), QStringLiteral("1"));
    // Box 1004 keeps F8: keys pressed in the settings box reach no slot.
    EXPECT_EQ(Box(1004)->text(), QStringLiteral("F8"));
}

// Neither an input method commit nor a key event with text puts characters into a slot box, even
// one that is not read-only.
TEST_F(KeyCaptureForm, TypedOrComposedTextNeverReachesASlotBox)
{
    Box(1004)->setReadOnly(false); // even a box that would take text
    // Focus leaves and returns so box 1004 gains focus anew; setFocus on a box that already has it
    // changes nothing.
    m_setting->setFocus(Qt::OtherFocusReason);
    Box(1004)->setFocus(Qt::OtherFocusReason);
    QInputMethodEvent compose;
    compose.setCommitString(QStringLiteral("键"));
    // The commit goes straight to the box, as an input method would send it.
    QApplication::sendEvent(Box(1004), &compose);
    QKeyEvent typed(QEvent::KeyPress, kA.QtKey, Qt::NoModifier, kA.Scan, kA.Keysym, 0, QStringLiteral("a"));
    QApplication::sendEvent(Window(), &typed);
    // The box shows the table name A from the capture, not the typed a or the committed text.
    EXPECT_EQ(Box(1004)->text(), QStringLiteral("A"));
    // The focused slot box has input methods turned off.
    EXPECT_FALSE(Box(1004)->testAttribute(Qt::WA_InputMethodEnabled));
}

// Right, middle, back and forward buttons assign to the focused slot wherever they land over the
// form, even over another slot box or the settings box, without moving focus or opening the form's
// menu.
TEST_F(KeyCaptureForm, MouseButtonsAnywhereOverTheFormGoToTheFocusedSlot)
{
    struct Case {
        const char* Name;
        Qt::MouseButton Button;
        QWidget* Over;
        std::int32_t Code;
    };
    const Case cases[] = {
        {"right over the picture", Qt::RightButton, m_picture, 2740},
        {"middle over the picture", Qt::MiddleButton, m_picture, 2741},
        {"back over another slot box", Qt::BackButton, Box(1014), 2747},
        {"forward over the settings box", Qt::ForwardButton, m_setting, 2746},
        {"right over another slot box", Qt::RightButton, Box(1014), 2740},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Box(1004)->clear();
        QTest::mouseClick(Window(), c.Button, Qt::NoModifier, At(c.Over));
        EXPECT_EQ(SlotOf(1004), RowOf(c.Code));
        EXPECT_EQ(QApplication::focusWidget(), Box(1004));
    }
    // Box 1014 was clicked twice yet stays empty: both clicks went to box 1004.
    EXPECT_TRUE(Box(1014)->text().isEmpty());
    EXPECT_EQ(m_contextMenus, 0);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

// A single left click only moves focus, a left click on the picture ends capture, and a double
// click assigns the left button to the box it lands on.
TEST_F(KeyCaptureForm, SingleLeftClickMovesTheFocusAndDoubleClickAssignsTheLeftButton)
{
    QTest::mouseClick(Window(), Qt::LeftButton, Qt::NoModifier, At(Box(1014)));
    EXPECT_EQ(QApplication::focusWidget(), Box(1014));
    EXPECT_TRUE(Box(1014)->text().isEmpty());

    // A click on the picture ends capture: the slot box loses the focus.
    QTest::mouseClick(Window(), Qt::LeftButton, Qt::NoModifier, At(m_picture, {500, 250}));
    EXPECT_NE(QApplication::focusWidget(), Box(1014));

    // Press, release, press + double click, release, on another slot box.
    QTest::mouseDClick(Window(), Qt::LeftButton, Qt::NoModifier, At(Box(1021)));
    EXPECT_EQ(QApplication::focusWidget(), Box(1021));
    // Box 1021 gets row 2739 and the left button's name, while box 1014 stays empty.
    EXPECT_EQ(SlotOf(1021), RowOf(2739));
    EXPECT_EQ(Box(1021)->text(), QStringLiteral("鼠标左键"));
    EXPECT_TRUE(Box(1014)->text().isEmpty());
}

// Single notches assign: y 120 gives 2742, y -120 gives 2743, x -120 gives 2745 and x 120 gives
// 2744, even over another slot box; a Shift wheel and a two-notch step assign nothing.
TEST_F(KeyCaptureForm, WheelNotchesAssignAndOtherWheelsScroll)
{
    Wheel(m_picture, {0, 120});
    EXPECT_EQ(SlotOf(1004), RowOf(2742));
    Wheel(m_picture, {0, -120});
    EXPECT_EQ(SlotOf(1004), RowOf(2743));
    Wheel(Box(1014), {-120, 0}); // Qt: negative x is a tilt to the right
    EXPECT_EQ(SlotOf(1004), RowOf(2745));
    Wheel(m_picture, {120, 0});
    EXPECT_EQ(SlotOf(1004), RowOf(2744));

    Box(1004)->clear();
    // A copy of the map, so the last checks can prove no slot changed.
    const KeyMap before = m_target.Map;
    // The translation tests give both of these a wheel message, yet here neither assigns anything.
    Wheel(m_picture, {0, 120}, Qt::ShiftModifier);
    Wheel(m_picture, {0, 240});
    EXPECT_EQ(m_target.Map.Slots, before.Slots);
    EXPECT_TRUE(Box(1004)->text().isEmpty());
}

// With the settings box focused, clicks, the wheel and keys assign nothing and the form's own menu
// opens; a right click on an unfocused slot box focuses it without assigning or opening any menu.
TEST_F(KeyCaptureForm, NothingIsCapturedWithoutASlotBoxFocused)
{
    m_setting->setFocus(Qt::OtherFocusReason);
    const KeyMap before = m_target.Map;
    QTest::mouseClick(Window(), Qt::RightButton, Qt::NoModifier, At(m_picture, {500, 250}));
    Wheel(m_picture, {0, 120});
    Click(kLeftAlt);
    EXPECT_EQ(m_target.Map.Slots, before.Slots);
    EXPECT_EQ(m_contextMenus, 1); // the form's own menu, as usual

    // A right click on an unfocused slot box focuses it; it has no menu.
    int slotMenus = 0;
    // The box gets a counted custom menu so the test can see it is never requested.
    Box(1014)->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(Box(1014), &QWidget::customContextMenuRequested, [&slotMenus] { ++slotMenus; });
    QTest::mouseClick(Window(), Qt::RightButton, Qt::NoModifier, At(Box(1014)));
    EXPECT_EQ(QApplication::focusWidget(), Box(1014));
    EXPECT_EQ(m_target.Map.Slots, before.Slots);
    EXPECT_EQ(slotMenus, 0);
    EXPECT_EQ(m_contextMenus, 1);
}

// A slot box the keyboard reached waits: the command keys, Tab and Esc keep
// their meaning, Enter starts capture, and the other keys are captured.
TEST_F(KeyCaptureForm, AWaitingBoxLeavesCommandsTabAndEscapeAlone)
{
    // One case: the keys to send, then the box text, save count, focused widget and capture state
    // expected afterwards.
    struct Case {
        const char* Name;
        std::function<void()> Keys;
        const char* Shown; // in box 1004 afterwards
        int Saves;
        QWidget* Focus;
        CaptureState State;
    };
    // keyClick goes through the window system like a real key, so the shortcut map runs before
    // capture sees it.
    const auto click = [this](int key, Qt::KeyboardModifiers held = Qt::NoModifier) {
        QTest::keyClick(Window(), static_cast<Qt::Key>(key), held);
    };
    const Case cases[] = {
        {"Ctrl+S saves", [&] { click(Qt::Key_S, Qt::ControlModifier); }, "", 1, Box(1004),
         CaptureState::Waiting},
        {"Ctrl+N reaches its shortcut", [&] { click(Qt::Key_N, Qt::ControlModifier); }, "", 0, Box(1004),
         CaptureState::Waiting},
        {"Tab moves on", [&] { click(Qt::Key_Tab); }, "", 0, Box(1014), CaptureState::Waiting},
        {"Esc leaves for the form", [&] { click(Qt::Key_Escape); }, "", 0, m_form, CaptureState::None},
        {"Enter starts capture", [&] { click(Qt::Key_Return); }, "", 0, Box(1004), CaptureState::Capturing},
        {"Enter, then Tab is captured", [&] { click(Qt::Key_Return), click(Qt::Key_Tab); }, "Tab", 0,
         Box(1004), CaptureState::Capturing},
        {"a letter is captured", [&] { Click(kA); }, "A", 0, Box(1004), CaptureState::Waiting},
        {"left Ctrl alone is captured on release", [&] { Click(kLeftCtrl); }, "左 Ctrl", 0, Box(1004),
         CaptureState::Waiting},
        {"left Alt alone is captured on release", [&] { Click(kLeftAlt); }, "左 Alt", 0, Box(1004),
         CaptureState::Waiting},
        {"Ctrl held for Ctrl+S assigns nothing",
         [&] {
             // Left Ctrl goes down with native codes; the Ctrl+S that follows saves, and Ctrl's
             // release is then not captured alone.
             Send(QEvent::KeyPress, kLeftCtrl);
             click(Qt::Key_S, Qt::ControlModifier);
             Send(QEvent::KeyRelease, kLeftCtrl, Qt::ControlModifier);
         },
         "", 1, Box(1004), CaptureState::Waiting},
        {"a modifier held through a focus change assigns nothing",
         [&] {
             // Shift goes down, focus leaves and comes back, then Shift comes up; that release
             // must not be taken as a lone Shift.
             Send(QEvent::KeyPress, kLeftShift);
             m_setting->setFocus(Qt::OtherFocusReason);
             Box(1004)->setFocus(Qt::OtherFocusReason);
             Send(QEvent::KeyRelease, kLeftShift, Qt::ShiftModifier);
         },
         "", 0, Box(1004), CaptureState::Waiting},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case starts fresh: box cleared, saves reset, and focus moved away and back by Tab
        // so the box waits.
        Box(1004)->clear();
        m_saves = 0;
        m_setting->setFocus(Qt::OtherFocusReason);
        Box(1004)->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(m_target.State, CaptureState::Waiting);
        c.Keys();
        EXPECT_EQ(Box(1004)->text(), QString::fromUtf8(c.Shown));
        EXPECT_EQ(m_saves, c.Saves);
        EXPECT_EQ(QApplication::focusWidget(), c.Focus);
        EXPECT_EQ(m_target.State, c.State);
    }
    // m_news is never reset, so it totals every case.
    EXPECT_EQ(m_news, 4 - 3); // the one Ctrl+N case
    EXPECT_EQ(m_target.ReservedMessages, 0);
}

// A click in a slot box that waits makes it capture; so does a click that
// gives it the focus. Alt+F opens the menu from a waiting box only.
TEST_F(KeyCaptureForm, AClickMakesAWaitingBoxCapture)
{
    // Tab focus leaves box 1014 waiting, and there Alt+F still opens the menu popup.
    Box(1014)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(Window(), Qt::Key_F, Qt::AltModifier);
    QWidget* menu = QApplication::activePopupWidget();
    ASSERT_NE(menu, nullptr);
    menu->close();
    EXPECT_TRUE(Box(1014)->text().isEmpty());

    // A left click on the waiting box switches it to capturing, and Alt+F no longer opens the
    // menu.
    QTest::mouseClick(Window(), Qt::LeftButton, Qt::NoModifier, At(Box(1014)));
    EXPECT_EQ(m_target.State, CaptureState::Capturing);
    QTest::keyClick(Window(), Qt::Key_F, Qt::AltModifier);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(Box(1014)->text(), QStringLiteral("左 Alt")); // Alt's own press; F with Alt has no row

    // A click that moves focus to another slot box leaves that box capturing as well.
    QTest::mouseClick(Window(), Qt::LeftButton, Qt::NoModifier, At(Box(1021)));
    EXPECT_EQ(QApplication::focusWidget(), Box(1021));
    EXPECT_EQ(m_target.State, CaptureState::Capturing);
}

} // namespace
