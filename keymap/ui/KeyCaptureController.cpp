#include "keymap/ui/KeyCaptureController.h"

#include "keymap/ui/KeyTranslate.h"
#include "keymap/ui/SlotBox.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QInputMethod>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>

namespace zorvat {

namespace {

// One message's view of the form for CaptureInput.
class FormContext : public CaptureContext {
public:
    FormContext(CaptureTarget& target, int focusedBoxId, bool leftCtrlDown)
        : m_target(target), m_focused(focusedBoxId), m_leftCtrl(leftCtrlDown)
    {
    }
    int FocusedBoxId() const override { return m_focused; }
    bool LeftCtrlDown() const override { return m_leftCtrl; }
    void AssignKeyCode(std::int32_t keyCode, int slotBoxId) override
    {
        m_target.AssignKeyCode(keyCode, slotBoxId);
    }
    void ShowReservedKeyMessage() override { m_target.ShowReservedKeyMessage(); }

private:
    CaptureTarget& m_target;
    int m_focused;
    bool m_leftCtrl;
};

bool IsReservedKey(const InputMessage& message)
{
    return message.Message == wm::KeyDown && message.WParam >= vk::F1 && message.WParam <= vk::F8;
}

// F6 leaves the slot boxes and Shift+F6 comes back: the keyboard's way in and
// out of capture. Neither is captured or shows the F1~F8 message.
bool IsPaneKey(const QKeyEvent* event)
{
    return event->key() == Qt::Key_F6;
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

bool KeyCaptureController::Capture(const InputMessage& message, int focusedBoxId, bool leftCtrlDown)
{
    FormContext context(m_target, focusedBoxId, leftCtrlDown);
    return CaptureInput(message, context);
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
        if (IsSlotBox(watched) && InForm(watched)) {
            auto* box = static_cast<QWidget*>(watched);
            if (box->testAttribute(Qt::WA_InputMethodEnabled)) {
                box->setAttribute(Qt::WA_InputMethodEnabled, false);
                QGuiApplication::inputMethod()->update(Qt::ImEnabled);
            }
        }
        return false;
    case QEvent::ContextMenu:
        // The right button (and the menu key) is a capture, never a menu.
        return InForm(watched) && (IsSlotBox(watched) || IsSlotBoxId(m_target.FocusedSlotBoxId()));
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
    const int focused = m_target.FocusedSlotBoxId();
    if (IsPaneKey(event)) {
        m_reservedShown = {};
        if (!IsSlotBoxId(focused))
            return false;
        event->accept();
        return true;
    }
    // F1..F8 but F6 tell the user they are reserved before any shortcut can
    // take the key: the message shows here, once for the press, and the key
    // press that may follow does not show it again.
    const auto press =
        TranslateKey(event->key(), event->nativeScanCode(), event->modifiers(), event->isAutoRepeat(), false);
    if (press && IsReservedKey(*press)) {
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
    if (!IsSlotBoxId(focused))
        return false;
    // No shortcut, menu key or mnemonic acts while a slot box has the focus.
    event->accept();
    return true;
}

bool KeyCaptureController::OnKeyEvent(QWidget* receiver, QKeyEvent* event)
{
    if (IsPaneKey(event))
        return OnPaneKey(receiver, event);
    const auto message = TranslateKeyEvent(*event);
    if (event->type() == QEvent::KeyPress) {
        const bool shownAlready = m_reservedShown.Matches(QEvent::KeyPress, event->timestamp(), event->key());
        m_reservedShown = {};
        if (shownAlready && message && IsReservedKey(*message))
            return false;
    }
    if (!message)
        return false;
    const bool leftCtrl = m_leftCtrlDown && event->modifiers().testFlag(Qt::ControlModifier);
    const QPointer<QWidget> guard(receiver);
    const bool taken = Capture(*message, m_target.FocusedSlotBoxId(), leftCtrl);
    if (!guard)
        return true; // the form went away while a message box was open
    if (taken)
        event->accept();
    return taken;
}

bool KeyCaptureController::OnPaneKey(QWidget* receiver, QKeyEvent* event)
{
    const bool inSlotBox = IsSlotBoxId(m_target.FocusedSlotBoxId());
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

    const auto message = TranslateMouseEvent(*event);
    if (!message)
        return false;
    // The focus is read before Qt moves it to the widget under the cursor: the
    // slot under capture is the one that had it when the button went down.
    const int focused = m_target.FocusedSlotBoxId();
    if (Capture(*message, focused, m_leftCtrlDown)) {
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
    const auto message = TranslateWheelEvent(*event, PlatformTransposesWheelWithAlt());
    return message && Capture(*message, m_target.FocusedSlotBoxId(), m_leftCtrlDown);
}

// Events that reach a widget of the form without passing its window first
// (sent to the widget directly); copies of window-level events are skipped.
bool KeyCaptureController::OnWidgetMouse(QWidget* receiver, QMouseEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease || IsNoCapture(receiver))
        return false;
    if (m_declinedMouse.Matches(event->type(), event->timestamp(), static_cast<int>(event->button())))
        return false;
    const auto message = TranslateMouseEvent(*event);
    return message && Capture(*message, m_target.FocusedSlotBoxId(), m_leftCtrlDown);
}

bool KeyCaptureController::OnWidgetWheel(QWidget*, QWheelEvent* event)
{
    if (m_declinedMouse.Matches(QEvent::Wheel, event->timestamp(), 0))
        return false;
    const auto message = TranslateWheelEvent(*event, PlatformTransposesWheelWithAlt());
    return message && Capture(*message, m_target.FocusedSlotBoxId(), m_leftCtrlDown);
}

} // namespace zorvat
