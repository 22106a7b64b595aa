// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
#include "keymap/ui/KeyCaptureController.h"

#include "keymap/ui/KeyTranslate.h"
#include "keymap/ui/SlotBox.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QFocusEvent>
#include <QInputMethod>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>

namespace zorvat {

namespace {

// One input's view of the form for CaptureInput.
class FormContext : public CaptureContext {
public:
    FormContext(CaptureTarget& target, std::optional<int> focusedSlot, bool leftCtrlDown)
        : m_target(target), m_focused(focusedSlot), m_leftCtrl(leftCtrlDown)
    {
    }
    std::optional<int> FocusedSlot() const override { return m_focused; }
    bool LeftCtrlDown() const override { return m_leftCtrl; }
    void AssignKeyCode(std::int32_t keyCode, int slot) override { m_target.AssignKeyCode(keyCode, slot); }
    void ShowReservedKeyMessage() override { m_target.ShowReservedKeyMessage(); }

private:
    CaptureTarget& m_target;
    std::optional<int> m_focused;
    bool m_leftCtrl;
};

// F6 leaves the slot boxes and Shift+F6 comes back: the keyboard's way in and
// out of capture. Neither is captured or shows the F1~F8 message.
bool IsPaneKey(const QKeyEvent* event)
{
    return event->key() == Qt::Key_F6;
}

bool IsModifierKey(int key)
{
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
        return true;
    default:
        return false;
    }
}

// The keys that keep their meaning as commands in a waiting slot box: chords
// with Ctrl, Alt or Meta (Ctrl+S saves, Alt+F opens 文件) and F10.
bool IsCommandKey(const QKeyEvent* event)
{
    if (event->key() == Qt::Key_F10)
        return true;
    return !IsModifierKey(event->key()) &&
           (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

bool IsTabKey(const QKeyEvent* event)
{
    return event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab;
}

bool IsEnterKey(const QKeyEvent* event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

} // namespace

KeyCaptureController::KeyCaptureController(QWidget* form, CaptureTarget& target)
    : QObject(form), m_form(form), m_target(target)
{
    setObjectName(QStringLiteral("KeyCaptureController"));
    qApp->installEventFilter(this);
    // An input method would take the keys before they arrive as key presses.
    for (QWidget* child : form->findChildren<QWidget*>())
        if (IsSlotBox(child))
            child->setAttribute(Qt::WA_InputMethodEnabled, false);
}

KeyCaptureController::~KeyCaptureController()
{
    if (QCoreApplication* app = QCoreApplication::instance())
        app->removeEventFilter(this);
}

bool KeyCaptureController::InForm(const QObject* object) const
{
    if (!object || !object->isWidgetType())
        return false;
    const auto* widget = static_cast<const QWidget*>(object);
    return widget == m_form || m_form->isAncestorOf(widget);
}

bool KeyCaptureController::IsFormWindow(const QObject* object) const
{
    return object && object->isWindowType() && object == m_form->window()->windowHandle();
}

bool KeyCaptureController::OverForm(QWindow*, QPointF position) const
{
    QWidget* top = m_form->window();
    QWidget* hit = top->childAt(position.toPoint());
    return InForm(hit ? hit : top) && !IsNoCapture(hit);
}

bool KeyCaptureController::IsNoCapture(const QWidget* widget)
{
    return widget && widget->property(kNoCaptureProperty).toBool();
}

bool KeyCaptureController::Capture(const CaptureEvent& event, std::optional<int> focusedSlot,
                                   bool leftCtrlDown)
{
    FormContext context(m_target, focusedSlot, leftCtrlDown);
    return CaptureInput(event, context);
}

bool KeyCaptureController::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        auto* key = static_cast<QKeyEvent*>(event);
        if (IsLeftCtrlKey(key->key(), key->nativeScanCode()) && !key->isAutoRepeat())
            m_leftCtrlDown = event->type() == QEvent::KeyPress;
        // Qt hands a key to the focus widget first, then to its parents: only
        // the first delivery counts.
        if (watched != QApplication::focusWidget() || !InForm(watched))
            return false;
        return OnKeyEvent(static_cast<QWidget*>(watched), key);
    }
    case QEvent::ShortcutOverride:
        if (watched != QApplication::focusWidget() || !InForm(watched))
            return false;
        return OnShortcutOverride(static_cast<QWidget*>(watched), static_cast<QKeyEvent*>(event));
    case QEvent::InputMethod:
        // No composed text ever reaches a slot box.
        return IsSlotBox(watched) && InForm(watched);
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        if (IsSlotBox(watched) && InForm(watched))
            OnSlotBoxFocus(static_cast<QWidget*>(watched), event);
        return false;
    case QEvent::ContextMenu:
        // The right button (and the menu key) is a capture, never a menu.
        return InForm(watched) && (IsSlotBox(watched) || m_target.FocusedSlot().has_value());
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        if (IsSlotBox(watched) && InForm(watched)) {
            event->ignore();
            return true;
        }
        return false;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
        // A left click in a slot box, after it gave the box the focus, starts
        // capturing there.
        if (event->type() == QEvent::MouseButtonPress &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
            watched == QApplication::focusWidget() && IsSlotBox(watched) && InForm(watched)) {
            m_capturingBox = static_cast<QWidget*>(watched);
            NotifyState();
        }
        if (IsFormWindow(watched))
            return OnWindowMouse(static_cast<QWindow*>(watched), static_cast<QMouseEvent*>(event));
        if (InForm(watched))
            return OnWidgetMouse(static_cast<QWidget*>(watched), static_cast<QMouseEvent*>(event));
        return false;
    case QEvent::Wheel:
        if (IsFormWindow(watched))
            return OnWindowWheel(static_cast<QWindow*>(watched), static_cast<QWheelEvent*>(event));
        if (InForm(watched))
            return OnWidgetWheel(static_cast<QWidget*>(watched), static_cast<QWheelEvent*>(event));
        return false;
    default:
        return false;
    }
}

bool KeyCaptureController::OnShortcutOverride(QWidget* receiver, QKeyEvent* event)
{
    const std::optional<int> focused = m_target.FocusedSlot();
    // Any other key between a modifier's press and release makes a chord.
    if (!IsModifierKey(event->key()))
        m_pendingModifier.reset();
    if (IsPaneKey(event)) {
        m_reservedShown = {};
        if (!focused)
            return false;
        event->accept();
        return true;
    }
    // While recording in turn the skip key is a command, not a reserved key.
    if (event->key() == kSkipInputKey && m_target.RecordingInTurn() && focused) {
        event->ignore();
        return true;
    }
    // F1..F8 but F6 tell the user they are reserved before any shortcut can
    // take the key: the message shows here, once for the press, and the key
    // press that may follow does not show it again.
    const auto press =
        TranslateKey(event->key(), event->nativeScanCode(), event->modifiers(), event->isAutoRepeat(), false);
    if (press && IsReservedKeyPress(*press)) {
        if (!m_reservedShown.Matches(QEvent::KeyPress, event->timestamp(), event->key())) {
            m_reservedShown = {QEvent::KeyPress, event->timestamp(), event->key(), true};
            const QPointer<QWidget> guard(receiver);
            Capture(*press, focused, false);
            if (!guard)
                return true;
        }
    } else {
        m_reservedShown = {};
    }
    if (!focused)
        return false;
    if (State() == CaptureState::Waiting && IsCommandKey(event)) {
        // Not accepted: the key goes to the window's shortcuts and menus.
        event->ignore();
        return true;
    }
    // No shortcut, menu key or mnemonic acts while a slot box captures.
    event->accept();
    return true;
}

bool KeyCaptureController::OnKeyEvent(QWidget* receiver, QKeyEvent* event)
{
    if (IsPaneKey(event))
        return OnPaneKey(receiver, event);
    const auto input = TranslateKeyEvent(*event);
    if (event->type() == QEvent::KeyPress) {
        const bool shownAlready = m_reservedShown.Matches(QEvent::KeyPress, event->timestamp(), event->key());
        m_reservedShown = {};
        if (shownAlready && input && IsReservedKeyPress(*input))
            return false;
    }
    if (m_target.FocusedSlot().has_value() && State() == CaptureState::Waiting) {
        if (const std::optional<bool> taken = OnWaitingKey(receiver, event))
            return *taken;
    }
    if (!input)
        return false;
    if (m_target.RecordingInTurn() && m_target.FocusedSlot().has_value() &&
        (event->isAutoRepeat() || event->key() == kSkipInputKey))
        return true; // a held key's repeats would land in the next box
    const bool leftCtrl = m_leftCtrlDown && event->modifiers().testFlag(Qt::ControlModifier);
    const QPointer<QWidget> guard(receiver);
    const bool taken = Capture(*input, m_target.FocusedSlot(), leftCtrl);
    if (!guard)
        return true; // the form went away while a message box was open
    if (taken)
        event->accept();
    return taken;
}

std::optional<bool> KeyCaptureController::OnWaitingKey(QWidget* receiver, QKeyEvent* event)
{
    const bool press = event->type() == QEvent::KeyPress;
    if (IsModifierKey(event->key())) {
        if (press) {
            if (!event->isAutoRepeat()) {
                m_pendingModifier.reset();
                if (const auto input = TranslateKeyEvent(*event))
                    m_pendingModifier = PendingModifier{event->key(), event->nativeScanCode(), *input};
            }
            return true; // decided when it is released
        }
        if (event->isAutoRepeat() || !m_pendingModifier || m_pendingModifier->QtKey != event->key() ||
            m_pendingModifier->ScanCode != event->nativeScanCode())
            return true;
        const KeyInput pressed = m_pendingModifier->Press;
        m_pendingModifier.reset();
        const QPointer<QWidget> guard(receiver);
        Capture(pressed, m_target.FocusedSlot(), false);
        if (guard)
            event->accept();
        return true;
    }
    m_pendingModifier.reset();
    if (!press)
        return std::nullopt;
    if (IsCommandKey(event))
        return true; // no command took it; it is no capture either
    if (IsTabKey(event) && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return false; // the focus moves on
    if (event->key() == Qt::Key_Escape) {
        m_form->setFocus(Qt::OtherFocusReason);
        return true;
    }
    if (IsEnterKey(event)) {
        StartCapturing();
        return true;
    }
    return std::nullopt;
}

CaptureState KeyCaptureController::State() const
{
    if (!m_target.FocusedSlot())
        return CaptureState::None;
    return m_capturingBox && m_capturingBox == QApplication::focusWidget() ? CaptureState::Capturing
                                                                           : CaptureState::Waiting;
}

void KeyCaptureController::StartCapturing()
{
    QWidget* focus = QApplication::focusWidget();
    if (!IsSlotBox(focus) || !InForm(focus))
        return;
    m_pendingModifier.reset();
    m_capturingBox = focus;
    NotifyState();
}

void KeyCaptureController::NotifyState()
{
    const CaptureState state = State();
    if (state == m_notifiedState)
        return;
    m_notifiedState = state;
    m_target.CaptureStateChanged(state);
}

void KeyCaptureController::OnSlotBoxFocus(QWidget* box, QEvent* event)
{
    m_pendingModifier.reset();
    auto* focus = static_cast<QFocusEvent*>(event);
    if (event->type() == QEvent::FocusOut) {
        if (m_capturingBox == box)
            m_capturingBox = nullptr;
        // Moving on to another slot box: its own focus event tells.
        QWidget* now = QApplication::focusWidget();
        if (!(IsSlotBox(now) && InForm(now)))
            NotifyState();
        return;
    }
    // An input method would take the keys before they arrive as key presses.
    if (box->testAttribute(Qt::WA_InputMethodEnabled)) {
        box->setAttribute(Qt::WA_InputMethodEnabled, false);
        QGuiApplication::inputMethod()->update(Qt::ImEnabled);
    }
    // A click gives a box the focus to capture; the keyboard and the program
    // give it the focus to wait.
    m_capturingBox = focus->reason() == Qt::MouseFocusReason ? box : nullptr;
    NotifyState();
}

bool KeyCaptureController::OnPaneKey(QWidget* receiver, QKeyEvent* event)
{
    const bool inSlotBox = m_target.FocusedSlot().has_value();
    if (event->type() != QEvent::KeyPress)
        return inSlotBox;
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (inSlotBox) {
        if (modifiers == Qt::NoModifier)
            m_target.LeaveSlotBoxes();
        return true;
    }
    // In a key list over the form (a window of its own) Shift+F6 does nothing.
    if (modifiers == Qt::ShiftModifier && receiver->window() == m_form->window()) {
        m_target.ReturnToSlotBox();
        return true;
    }
    return false;
}

bool KeyCaptureController::OnWindowMouse(QWindow* window, QMouseEvent* event)
{
    const Qt::MouseButton button = event->button();
    if (event->type() == QEvent::MouseButtonRelease) {
        if (m_capturedButtons.testFlag(button)) {
            m_capturedButtons.setFlag(button, false);
            return true; // the press was a capture: no click, no context menu
        }
        return false;
    }
    m_declinedMouse = {event->type(), event->timestamp(), static_cast<int>(button), true};
    if (!OverForm(window, event->position()))
        return false;
    // Qt follows the second press of a double click with a double-click event;
    // for the right, middle and extra buttons the press was the capture.
    if (event->type() == QEvent::MouseButtonDblClick && button != Qt::LeftButton)
        return m_capturedButtons.testFlag(button);

    const auto input = TranslateMouseEvent(*event);
    if (!input)
        return false;
    // The focus is read before Qt moves it to the widget under the cursor: the
    // slot under capture is the one that had it when the button went down.
    if (Capture(*input, m_target.FocusedSlot(), m_leftCtrlDown)) {
        m_capturedButtons.setFlag(button, true);
        return true;
    }
    return false;
}

bool KeyCaptureController::OnWindowWheel(QWindow* window, QWheelEvent* event)
{
    m_declinedMouse = {QEvent::Wheel, event->timestamp(), 0, true};
    if (!OverForm(window, event->position()))
        return false;
    const auto input = TranslateWheelEvent(*event, PlatformTransposesWheelWithAlt());
    return input && Capture(*input, m_target.FocusedSlot(), m_leftCtrlDown);
}

// Events that reach a widget of the form without passing its window first
// (sent to the widget directly); copies of window-level events are skipped.
bool KeyCaptureController::OnWidgetMouse(QWidget* receiver, QMouseEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease || IsNoCapture(receiver))
        return false;
    if (m_declinedMouse.Matches(event->type(), event->timestamp(), static_cast<int>(event->button())))
        return false;
    const auto input = TranslateMouseEvent(*event);
    return input && Capture(*input, m_target.FocusedSlot(), m_leftCtrlDown);
}

bool KeyCaptureController::OnWidgetWheel(QWidget*, QWheelEvent* event)
{
    if (m_declinedMouse.Matches(QEvent::Wheel, event->timestamp(), 0))
        return false;
    const auto input = TranslateWheelEvent(*event, PlatformTransposesWheelWithAlt());
    return input && Capture(*input, m_target.FocusedSlot(), m_leftCtrlDown);
}

} // namespace zorvat
