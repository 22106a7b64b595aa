// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
// Test mode of a key map window: nothing is captured; the keys, mouse buttons
// and wheel steps over the window light the inputs they drive on the form
// (the box that lies on each input), the sniper-mode key lights the 狙击模式
// column, mouse movement shows its direction on the right stick, and the
// status bar names the inputs lit ("测试：L1、叉").
//
// It starts when made and ends when deleted. It asks to be ended (Ended) at
// a left click on the form, at F6 and when the form goes away.
#pragma once

#include "keymap/KeyTester.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QStringList>

namespace zorvat {
class KeyMapForm;
} // namespace zorvat

class QEvent;
class QKeyEvent;
class QLabel;
class QMouseEvent;
class QStatusBar;
class QTimer;
class QWheelEvent;
class QWidget;

namespace zorvat {

class KeyTestOverlay;

class KeyTestMode : public QObject {
    Q_OBJECT
public:
    KeyTestMode(KeyMapForm* form, QStatusBar* statusBar, QObject* parent = nullptr);
    ~KeyTestMode() override;

    // The form under test; null once it has gone.
    KeyMapForm* Form() const { return m_formWidget ? m_form : nullptr; }
    // Ends at once: nothing is taken or lit from now on (deleting follows).
    void Stop();
    // What the status bar says: "测试：L1、叉", or "测试：（无）".
    QString StatusText() const;

signals:
    void Ended();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool InWindow(const QObject* object) const;
    bool OverForm(QPointF globalPosition) const;
    bool OnKey(QKeyEvent* event);
    bool OnMouse(QMouseEvent* event);
    bool OnWheel(QWheelEvent* event);
    void OnMove(QPointF globalPosition);
    void Refresh();
    std::uint32_t Now() const;

    // The form as a widget, so that a form being destroyed (no longer a
    // KeyMapForm, still a QWidget) reads as gone without a cast.
    QPointer<QWidget> m_formWidget;
    KeyMapForm* m_form;
    QPointer<QStatusBar> m_statusBar;
    KeyTestOverlay* m_overlay = nullptr; // a child of the form
    QPointer<QLabel> m_leaveHint;        // "测试模式：F6 离开" in the status bar
    KeyTester m_tester;
    bool m_leftCtrlDown = false;
    QElapsedTimer m_clock;
    QTimer* m_timer; // puts out wheel steps and the stick's arrow
    QPointF m_lastMouse;
    bool m_haveLastMouse = false;
    QPointF m_direction; // of the last mouse movement, length 1
    std::uint32_t m_movedAt = 0;
    QStringList m_litNames;
    bool m_ending = false;
};

} // namespace zorvat
