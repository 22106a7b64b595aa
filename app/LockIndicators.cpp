// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
#include "app/LockIndicators.h"

#include "app/Looks.h"
#include "app/XkbIndicators.h"

#include <QApplication>
#include <QColor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMetaObject>
#include <QPalette>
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

// xkb modifier masks: Lock, and Mod2 (Num Lock on usual keymaps).
constexpr quint32 kLockMask = 0x02;
constexpr quint32 kNumMask = 0x10;

// How far an off indicator's text moves from the text colour toward the window.
constexpr double kOffMix = 0.6;

bool UsesNativeModifiers()
{
    const QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("xcb") || platform.startsWith(QLatin1String("wayland"));
}

// The Xlib display of the xcb platform; null on other platforms.
void* X11Display()
{
#if QT_CONFIG(xcb)
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->display() : nullptr;
#else
    return nullptr;
#endif
}

} // namespace

LockIndicators::LockIndicators(QStatusBar* bar) : QObject(bar)
{
    m_capsLabel = MakeIndicator(bar, QStringLiteral("CAP"));
    m_numLabel = MakeIndicator(bar, QStringLiteral("NUM"));
    m_scrollLabel = MakeIndicator(bar, QStringLiteral("SCRL"));
    qApp->installEventFilter(this);
    zorvat::LockLights lights;
    if (zorvat::ReadXkbIndicators(X11Display(), lights)) {
        m_xkbEventCode = zorvat::SelectXkbIndicatorEvents(X11Display());
        if (m_xkbEventCode >= 0)
            qApp->installNativeEventFilter(this);
        SetStates(lights.Caps, lights.Num, lights.Scroll);
    }
    Show();
}

LockIndicators::~LockIndicators()
{
    if (m_xkbEventCode >= 0 && qApp)
        qApp->removeNativeEventFilter(this);
}

bool LockIndicators::nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result)
{
    (void)result;
    if (eventType == "xcb_generic_event_t" && zorvat::IsXkbIndicatorEvent(message, m_xkbEventCode)) {
        // Read outside the X event handling, once the event has been delivered.
        QMetaObject::invokeMethod(this, &LockIndicators::ReadX11Indicators, Qt::QueuedConnection);
    }
    return false;
}

QColor LockIndicators::TextColour(const QPalette& palette, bool on)
{
    const QColor text = palette.color(QPalette::Active, QPalette::WindowText);
    if (on)
        return text;
    const QColor window = palette.color(QPalette::Active, QPalette::Window);
    // Greyed towards the window, but never below the contrast text needs.
    for (double mix = kOffMix; mix > 0; mix -= 0.02) {
        const QColor grey = QColor::fromRgbF(text.redF() + (window.redF() - text.redF()) * mix,
                                             text.greenF() + (window.greenF() - text.greenF()) * mix,
                                             text.blueF() + (window.blueF() - text.blueF()) * mix);
        if (zorvat::ContrastRatio(grey, window) >= zorvat::kMinTextContrast)
            return grey;
    }
    return text;
}

bool LockIndicators::CapsFromModifiers(quint32 nativeModifiers)
{
    return nativeModifiers & kLockMask;
}

bool LockIndicators::NumFromModifiers(quint32 nativeModifiers)
{
    return nativeModifiers & kNumMask;
}

void LockIndicators::SetStates(bool caps, bool num, bool scroll)
{
    m_caps = caps;
    m_num = num;
    m_scroll = scroll;
    Show();
}

void LockIndicators::ReadX11Indicators()
{
    zorvat::LockLights lights;
    if (!zorvat::ReadXkbIndicators(X11Display(), lights))
        return; // the indicators went away: key events keep the state from now on
    if (lights.Caps != m_caps || lights.Num != m_num || lights.Scroll != m_scroll)
        SetStates(lights.Caps, lights.Num, lights.Scroll);
}

bool LockIndicators::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ApplicationPaletteChange && watched == qApp) {
        Show();
    } else if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        auto* key = static_cast<QKeyEvent*>(event);
        // A key event reaches its window and each parent too; look at the
        // delivery to the focus widget only, or to the window when none has it.
        QObject* focus = QGuiApplication::focusObject();
        const bool first =
            focus ? watched == focus : watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow();
        if (first) {
            // The server tells of its indicators' changes itself.
            if (m_xkbEventCode >= 0)
                return QObject::eventFilter(watched, event);
            bool caps = m_caps, num = m_num, scroll = m_scroll;
            if (UsesNativeModifiers() && key->nativeModifiers() != 0) {
                // The state before this event.
                caps = CapsFromModifiers(key->nativeModifiers());
                num = NumFromModifiers(key->nativeModifiers());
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
    const QPalette base = QApplication::palette();
    const auto paint = [&base](QLabel* label, bool on) {
        QPalette palette = label->palette();
        const QColor colour = TextColour(base, on);
        for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            palette.setColor(group, QPalette::WindowText, colour);
        label->setPalette(palette);
        // On is bold as well as darker: the grey of off keeps readable text.
        QFont font = label->font();
        font.setBold(on);
        label->setFont(font);
        label->setProperty("lockOn", on);
        //: Accessible description (for screen readers) of a lock key indicator in the status bar
        //: (Caps/Num/Scroll Lock): on.
        label->setAccessibleDescription(on ? tr("开") : /*: Accessible description (for screen readers) of a
                                                           lock key indicator in the status bar: off. */
                                            tr("关"));
    };
    paint(m_capsLabel, m_caps);
    paint(m_numLabel, m_num);
    paint(m_scrollLabel, m_scroll);
}
