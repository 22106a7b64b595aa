// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
// Puts key capture in front of everything else in a key map form: every key,
// mouse button and wheel event bound for the form or one of its controls is
// turned into capture's input (KeyTranslate) and decided by CaptureInput
// before shortcuts, menus, focus moves or the controls see it.
//
// A slot box is waiting or capturing (CaptureState). It is capturing after a
// click in it or Enter: then every key is a capture. Reached any other way
// (Tab, F6, start-up, a closed menu or dialog) it is waiting: Tab and Shift+Tab
// move on, Esc leaves it for the form, Ctrl, Alt and Meta chords and F10 reach
// the commands and menus, a modifier alone is captured when it is released,
// and every other key is captured as usual.
//
// While the form records every input in turn, the repeats of a held key are
// no captures (they would land in the next box) and kSkipInputKey reaches its
// command (跳过此输入) instead of being a reserved key.
//
// The form creates it as its child: `new KeyCaptureController(this, *this)`.
// It watches the whole application (an application event filter), because
// that is the only place that sees a key before the shortcut map and a mouse
// press before Qt moves the focus to the widget under the cursor.
#pragma once

#include "keymap/KeyCapture.h"
#include "keymap/ui/CaptureTarget.h"

#include <QEvent>
#include <QObject>
#include <QPointer>

#include <cstdint>
#include <optional>

class QKeyEvent;
class QMouseEvent;
class QWheelEvent;
class QWidget;
class QWindow;

namespace zorvat {

class KeyCaptureController : public QObject {
    Q_OBJECT
public:
    // `form` holds the slot boxes (widgets with the property "zorvatBoxId"
    // 1000..1021); `target` is the form's side of capture. Both outlive the
    // controller, which is a child of `form`.
    KeyCaptureController(QWidget* form, CaptureTarget& target);
    ~KeyCaptureController() override;

    // The left Ctrl key as last seen pressed or released.
    bool LeftCtrlDown() const { return m_leftCtrlDown; }
    // The state of the focused slot box.
    CaptureState State() const;
    // Enter in a waiting box, or a command: the focused slot box captures.
    void StartCapturing();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Which copy of an event a later delivery is (Qt hands one input to the
    // window, then to the widget, then to its parents).
    struct EventMark {
        QEvent::Type Type = QEvent::None;
        quint64 Timestamp = 0;
        int Detail = 0; // key, scan code or button
        bool Set = false;
        bool Matches(QEvent::Type type, quint64 timestamp, int detail) const
        {
            return Set && Type == type && Timestamp == timestamp && Detail == detail;
        }
    };

    bool InForm(const QObject* object) const;
    bool Capture(const CaptureEvent& event, std::optional<int> focusedSlot, bool leftCtrlDown);

    bool OnKeyEvent(QWidget* receiver, QKeyEvent* event);
    // A key in a waiting box: taken (true) or passed on (false) here, or
    // nothing for a capture as in a capturing box.
    std::optional<bool> OnWaitingKey(QWidget* receiver, QKeyEvent* event);
    void OnSlotBoxFocus(QWidget* box, QEvent* event);
    void NotifyState();
    bool OnShortcutOverride(QWidget* receiver, QKeyEvent* event);
    bool OnPaneKey(QWidget* receiver, QKeyEvent* event);
    bool OnWindowMouse(QWindow* window, QMouseEvent* event);
    bool OnWindowWheel(QWindow* window, QWheelEvent* event);
    bool OnWidgetMouse(QWidget* receiver, QMouseEvent* event);
    bool OnWidgetWheel(QWidget* receiver, QWheelEvent* event);
    bool IsFormWindow(const QObject* object) const;
    bool OverForm(QWindow* window, QPointF position) const;
    static bool IsNoCapture(const QWidget* widget);

    QWidget* m_form;
    CaptureTarget& m_target;
    bool m_leftCtrlDown = false;
    Qt::MouseButtons m_capturedButtons; // their releases go no further
    EventMark m_declinedMouse;          // a window-level press or wheel capture did not take
    EventMark m_reservedShown;          // F1..F8 whose message the shortcut stage showed
    QPointer<QWidget> m_capturingBox;   // the slot box that captures every key
    CaptureState m_notifiedState = CaptureState::None;
    // A modifier pressed alone in a waiting box: captured when it is released
    // with no other key in between.
    struct PendingModifier {
        int QtKey = 0;
        quint32 ScanCode = 0;
        KeyInput Press{};
    };
    std::optional<PendingModifier> m_pendingModifier;
};

} // namespace zorvat
