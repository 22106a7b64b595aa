// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
#include "keymap/ui/KeyTestMode.h"

#include "keymap/KeyMap.h"
#include "keymap/ui/KeyMapDocument.h"
#include "keymap/ui/KeyMapForm.h"
#include "keymap/ui/KeyTranslate.h"
#include "qtutils/Announcer.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStatusBar>
#include <QTimer>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace zorvat {

namespace {

constexpr int kStickBoxId = 1002; // R3 lies on the right stick
constexpr int kSniperSlot = 21;   // 开启狙击模式
constexpr std::uint32_t kArrowShownMs = 300;
constexpr std::uint64_t kButtonSource = std::uint64_t{1} << 40;
constexpr std::uint64_t kQtKeySource = std::uint64_t{1} << 41;

} // namespace

// Drawn over the form, letting every mouse event through to it.
class KeyTestOverlay : public QWidget {
public:
    explicit KeyTestOverlay(KeyMapForm* form) : QWidget(form), m_form(form)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
        setGeometry(form->rect());
        raise();
        show();
    }
    void Show(std::vector<int> lit, bool sniper, QPointF direction)
    {
        m_lit = std::move(lit);
        m_sniper = sniper;
        m_direction = direction;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QColor light = palette().color(QPalette::Active, QPalette::Highlight);
        QColor fill = light;
        fill.setAlpha(70);
        painter.setPen(QPen(light, 3));
        painter.setBrush(fill);
        for (const int slot : m_lit) {
            if (const QLineEdit* box = m_form->Box(1000 + slot))
                painter.drawRoundedRect(QRectF(box->geometry()).adjusted(-4, -4, 4, 4), 5, 5);
        }
        if (m_sniper) {
            QRect column;
            for (const MouseFieldInfo& field : MouseFields())
                if (const QLineEdit* box = m_form->Box(field.BoxId2))
                    column = column.united(box->geometry());
            painter.drawRoundedRect(QRectF(column).adjusted(-6, -6, 6, 6), 6, 6);
        }
        if (!m_direction.isNull()) {
            if (const QLineEdit* stick = m_form->Box(kStickBoxId)) {
                const QPointF from = QRectF(stick->geometry()).center();
                const QPointF to = from + m_direction * 34;
                const QPointF back = -m_direction * 10;
                const QPointF side(-m_direction.y() * 6, m_direction.x() * 6);
                painter.setPen(QPen(light, 4, Qt::SolidLine, Qt::RoundCap));
                painter.drawLine(from, to);
                QPainterPath head;
                head.moveTo(to + m_direction * 4);
                head.lineTo(to + back + side);
                head.lineTo(to + back - side);
                head.closeSubpath();
                painter.fillPath(head, light);
            }
        }
    }

private:
    KeyMapForm* m_form;
    std::vector<int> m_lit;
    bool m_sniper = false;
    QPointF m_direction;
};

KeyTestMode::KeyTestMode(KeyMapForm* form, QStatusBar* statusBar, QObject* parent)
    : QObject(parent), m_formWidget(form), m_form(form), m_statusBar(statusBar), m_timer(new QTimer(this))
{
    m_clock.start();
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &KeyTestMode::Refresh);
    if (m_form) {
        m_overlay = new KeyTestOverlay(m_form);
        connect(m_form, &QObject::destroyed, this, [this] {
            m_overlay = nullptr;
            emit Ended();
        });
    }
    // Before every other filter, key capture's included: nothing is captured.
    qApp->installEventFilter(this);
    if (m_statusBar) {
        // How to leave, beside what lights.
        //: Status bar while the key map is being tested (View > Test Key Map).
        m_leaveHint = new QLabel(tr("测试模式：F6 离开"), m_statusBar);
        m_leaveHint->setObjectName(QStringLiteral("testModeHint"));
        m_statusBar->addPermanentWidget(m_leaveHint);
    }
    if (m_formWidget)
        //: Announced by the screen reader when testing the key map starts.
        Announce(m_formWidget, tr("测试键映射：按下按键、鼠标按键或转动滚轮，听它驱动哪些输入；F6 离开"));
    Refresh();
}

KeyTestMode::~KeyTestMode()
{
    Stop();
}

void KeyTestMode::Stop()
{
    m_ending = true;
    qApp->removeEventFilter(this);
    m_timer->stop();
    delete m_overlay;
    m_overlay = nullptr;
    delete m_leaveHint;
    if (m_statusBar && m_statusBar->currentMessage() == StatusText())
        m_statusBar->clearMessage();
}

std::uint32_t KeyTestMode::Now() const
{
    return static_cast<std::uint32_t>(m_clock.elapsed());
}

QString KeyTestMode::StatusText() const
{
    //: Status bar while testing the key map when no input is driven.
    return m_litNames.isEmpty()
               ? tr("测试：（无）")
               : /*: Status bar while testing the key map; %1 lists the inputs that the pressed keys drive. */
               tr("测试：%1")
                   .arg(m_litNames.join(
                       //: Separator between the inputs listed in the status bar while testing the key map.
                       tr("、")));
}

bool KeyTestMode::InWindow(const QObject* object) const
{
    if (!m_formWidget || !object)
        return false;
    QWidget* top = m_formWidget->window();
    if (object->isWindowType())
        return object == top->windowHandle();
    return object->isWidgetType() && static_cast<const QWidget*>(object)->window() == top;
}

bool KeyTestMode::OverForm(QPointF globalPosition) const
{
    const QWidget* top = m_formWidget->window();
    const QWidget* hit = top->childAt(top->mapFromGlobal(globalPosition).toPoint());
    return hit && (hit == m_formWidget || m_formWidget->isAncestorOf(hit));
}

bool KeyTestMode::eventFilter(QObject* watched, QEvent* event)
{
    if (m_ending || !m_formWidget || !InWindow(watched))
        return false;
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        // No shortcut or menu key acts on a key under test.
        event->accept();
        return true;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        // A key goes to the window, then to the focus widget: one of them counts.
        return !watched->isWindowType() && OnKey(static_cast<QKeyEvent*>(event));
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (event->type() != QEvent::MouseButtonRelease && !OverForm(mouse->globalPosition()))
            return false; // menus, toolbar, tabs and status bar work as ever
        return OnMouse(mouse);
    }
    case QEvent::Wheel: {
        auto* wheel = static_cast<QWheelEvent*>(event);
        return OverForm(wheel->globalPosition()) && OnWheel(wheel);
    }
    case QEvent::MouseMove:
        OnMove(static_cast<QMouseEvent*>(event)->globalPosition());
        return false;
    case QEvent::WindowDeactivate:
        // Keys released in another window are never seen here.
        m_tester.Clear();
        m_leftCtrlDown = false;
        Refresh();
        return false;
    default:
        return false;
    }
}

bool KeyTestMode::OnKey(QKeyEvent* event)
{
    const bool press = event->type() == QEvent::KeyPress;
    if (press && event->key() == Qt::Key_F6 && !event->isAutoRepeat()) {
        m_ending = true;
        emit Ended(); // the keyboard's way out of test mode
        return true;
    }
    if (IsLeftCtrlKey(event->key(), event->nativeScanCode()) && !event->isAutoRepeat())
        m_leftCtrlDown = press;
    const std::uint64_t source = event->nativeScanCode() != 0
                                     ? event->nativeScanCode()
                                     : kQtKeySource | static_cast<std::uint32_t>(event->key());
    if (press) {
        if (const auto input = TranslateKeyEvent(*event); input && !event->isAutoRepeat())
            m_tester.Press(source, *input,
                           m_leftCtrlDown && event->modifiers().testFlag(Qt::ControlModifier));
    } else if (!event->isAutoRepeat()) {
        m_tester.Release(source);
    }
    Refresh();
    return true;
}

bool KeyTestMode::OnMouse(QMouseEvent* event)
{
    const std::uint64_t source = kButtonSource | static_cast<std::uint32_t>(event->button());
    if (event->type() == QEvent::MouseButtonRelease) {
        m_tester.Release(source);
        Refresh();
        return event->button() != Qt::LeftButton;
    }
    if (event->button() == Qt::LeftButton) {
        m_ending = true;
        emit Ended(); // a click on the form ends test mode
        return true;
    }
    if (const auto input = TranslateMouseEvent(*event))
        m_tester.Press(source, *input, m_leftCtrlDown);
    Refresh();
    return true; // no context menu
}

bool KeyTestMode::OnWheel(QWheelEvent* event)
{
    if (const auto step = TranslateWheelEvent(*event, PlatformTransposesWheelWithAlt()))
        m_tester.WheelStep(*step, Now());
    Refresh();
    return true; // the form does not scroll under test
}

void KeyTestMode::OnMove(QPointF globalPosition)
{
    if (m_haveLastMouse) {
        const QPointF delta = globalPosition - m_lastMouse;
        const double length = std::hypot(delta.x(), delta.y());
        if (length >= 2) {
            m_direction = delta / length;
            m_movedAt = Now();
            Refresh();
        }
    }
    m_lastMouse = globalPosition;
    m_haveLastMouse = true;
}

void KeyTestMode::Refresh()
{
    if (!m_formWidget || m_ending)
        return;
    const std::uint32_t now = Now();
    const auto* form = qobject_cast<const KeyMapForm*>(m_formWidget.data());
    if (!form)
        return; // on its way out
    const KeyMapDocument& document = *form->GetDocument();
    const std::vector<int> lit = SlotsDrivenBy(document.Map(), document.Table(), m_tester.CodesAt(now));
    QStringList names;
    for (const int slot : lit)
        names << QString::fromUtf8(InputName(slot));
    const bool sniper = std::find(lit.begin(), lit.end(), kSniperSlot) != lit.end();
    const bool arrow = !m_direction.isNull() && now - m_movedAt < kArrowShownMs;
    if (m_overlay)
        m_overlay->Show(lit, sniper, arrow ? m_direction : QPointF());

    // The next moment something goes out by itself.
    std::uint32_t next = m_tester.MsToNextChange(now);
    if (arrow) {
        const std::uint32_t arrowLeft = kArrowShownMs - (now - m_movedAt);
        next = next == 0 ? arrowLeft : std::min(next, arrowLeft);
    }
    if (next > 0)
        m_timer->start(static_cast<int>(next) + 1);

    const bool changed = names != m_litNames;
    m_litNames = names;
    if (m_statusBar) {
        if (m_statusBar->currentMessage() != StatusText())
            m_statusBar->showMessage(StatusText());
        if (changed) {
            QAccessibleEvent said(m_statusBar, QAccessible::NameChanged);
            QAccessible::updateAccessibility(&said);
        }
    }
    // A screen reader hears what lights, not every release.
    if (changed && !names.isEmpty())
        Announce(m_formWidget, StatusText());
}

} // namespace zorvat
