// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
// The status bar's Caps Lock, Num Lock and Scroll Lock indicators ("CAP",
// "NUM", "SCRL"). On X11 the state is the X server's keyboard indicator state
// (XKB), read again at each XKB indicator event the server sends, so it
// follows the lock keys wherever they are pressed and costs nothing while
// nothing changes. Elsewhere it comes from the modifiers of the key events the editor
// receives (on Wayland these carry the locked modifiers) and each press of a
// lock key. An indicator that is off is drawn in a greyed colour of the look.
#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>

class QColor;
class QLabel;
class QPalette;
class QStatusBar;

class LockIndicators : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT
public:
    explicit LockIndicators(QStatusBar* bar);
    ~LockIndicators() override;

    bool CapsLock() const { return m_caps; }
    bool NumLock() const { return m_num; }
    bool ScrollLock() const { return m_scroll; }
    void SetStates(bool caps, bool num, bool scroll);

    // The text colour of an indicator in a palette: the window text when on,
    // the window text moved most of the way toward the window colour when off.
    static QColor TextColour(const QPalette& palette, bool on);

    // Caps Lock and Num Lock from an xkb modifier mask (X11 and Wayland key
    // events): Lock and Mod2 on the usual keymaps.
    static bool CapsFromModifiers(quint32 nativeModifiers);
    static bool NumFromModifiers(quint32 nativeModifiers);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    void Show();
    void ReadX11Indicators();

    QLabel* m_capsLabel;
    QLabel* m_numLabel;
    QLabel* m_scrollLabel;
    int m_xkbEventCode = -1; // X11: the XKB events' code, once selected
    bool m_caps = false;
    bool m_num = false;
    bool m_scroll = false;
};
