// The status bar's Caps Lock, Num Lock and Scroll Lock indicators ("CAP",
// "NUM", "SCRL"). Qt cannot ask the keyboard for its lock state, so the state
// is taken from the key events the editor sees: the X11 modifier state where
// the platform gives it, and each press of a lock key.
#pragma once

#include <QObject>

class QLabel;
class QStatusBar;

class LockIndicators : public QObject {
    Q_OBJECT
public:
    explicit LockIndicators(QStatusBar* bar);

    bool CapsLock() const { return m_caps; }
    bool NumLock() const { return m_num; }
    bool ScrollLock() const { return m_scroll; }
    void SetStates(bool caps, bool num, bool scroll);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Show();

    QLabel* m_capsLabel;
    QLabel* m_numLabel;
    QLabel* m_scrollLabel;
    bool m_caps = false;
    bool m_num = false;
    bool m_scroll = false;
};
