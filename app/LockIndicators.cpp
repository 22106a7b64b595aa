#include "app/LockIndicators.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QStatusBar>

namespace {

QLabel* MakeIndicator(QStatusBar* bar, const QString& text)
{
    auto* label = new QLabel(text, bar);
    label->setObjectName(QStringLiteral("indicator") + text);
    label->setAlignment(Qt::AlignCenter);
    label->setMinimumWidth(label->fontMetrics().horizontalAdvance(QStringLiteral("SCRL")) + 12);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setAccessibleName(text);
    bar->addPermanentWidget(label);
    return label;
}

// X11 modifier masks: LockMask and Mod2Mask (Num Lock on usual keymaps).
constexpr quint32 kXLockMask = 0x02;
constexpr quint32 kXNumMask = 0x10;

} // namespace

LockIndicators::LockIndicators(QStatusBar* bar) : QObject(bar)
{
    m_capsLabel = MakeIndicator(bar, QStringLiteral("CAP"));
    m_numLabel = MakeIndicator(bar, QStringLiteral("NUM"));
    m_scrollLabel = MakeIndicator(bar, QStringLiteral("SCRL"));
    qApp->installEventFilter(this);
    Show();
}

void LockIndicators::SetStates(bool caps, bool num, bool scroll)
{
    m_caps = caps;
    m_num = num;
    m_scroll = scroll;
    Show();
}

bool LockIndicators::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        auto* key = static_cast<QKeyEvent*>(event);
        // A key event reaches each parent too; look at the first delivery only.
        if (watched == QGuiApplication::focusObject() || !QGuiApplication::focusObject()) {
            bool caps = m_caps, num = m_num, scroll = m_scroll;
            if (QGuiApplication::platformName() == QLatin1String("xcb") && key->nativeModifiers() != 0) {
                // The state before this event.
                caps = key->nativeModifiers() & kXLockMask;
                num = key->nativeModifiers() & kXNumMask;
            }
            if (event->type() == QEvent::KeyPress && !key->isAutoRepeat()) {
                switch (key->key()) {
                case Qt::Key_CapsLock:
                    caps = !caps;
                    break;
                case Qt::Key_NumLock:
                    num = !num;
                    break;
                case Qt::Key_ScrollLock:
                    scroll = !scroll;
                    break;
                default:
                    break;
                }
            }
            if (caps != m_caps || num != m_num || scroll != m_scroll)
                SetStates(caps, num, scroll);
        }
    }
    return QObject::eventFilter(watched, event);
}

void LockIndicators::Show()
{
    m_capsLabel->setEnabled(m_caps);
    m_numLabel->setEnabled(m_num);
    m_scrollLabel->setEnabled(m_scroll);
}
