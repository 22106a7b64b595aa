// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
#include "keymap/ui/SlotBox.h"

#include "keymap/KeyMap.h"
#include "keymap/ui/CaptureTarget.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QToolButton>

#include <algorithm>

namespace {

// The arrow's width: a seventh of the box, within limits that keep it easy to
// hit and out of the middle of the narrowest box.
int ArrowWidth(int boxWidth)
{
    return std::clamp(boxWidth / 7, 7, 12);
}

// Room between the box's frame and the name.
constexpr int kNamePadding = 2;

// Fonts tried in turn for a name that does not fit: the form's size, then
// down to two pixels smaller, each first in its own width and then narrower.
constexpr int kSmallerBy[] = {0, 0, 1, 1, 2, 2};
constexpr int kStretch[] = {100, 87, 100, 87, 100, 87};

} // namespace

SlotBox::SlotBox(QWidget* parent) : QLineEdit(parent), m_arrow(new QToolButton(this))
{
    // Not read-only, so that a screen reader hears an editable box whose value
    // is the key: key capture keeps typed and composed text, drops and the
    // context menu out, and the middle button pastes nothing.
    setCursor(Qt::ArrowCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    m_arrow->setObjectName(QStringLiteral("listArrow"));
    m_arrow->setProperty(zorvat::kNoCaptureProperty, true);
    m_arrow->setFocusPolicy(Qt::NoFocus);
    m_arrow->setCursor(Qt::ArrowCursor);
    m_arrow->setAutoRaise(true);
    m_arrow->setArrowType(Qt::DownArrow);
    m_arrow->setStyleSheet(QStringLiteral("QToolButton { border: none; padding: 0; margin: 0; }"));
    m_arrow->hide();
    connect(m_arrow, &QToolButton::clicked, this, &SlotBox::KeyListRequested);
}

void SlotBox::PlaceArrow()
{
    const int width = ArrowWidth(this->width());
    const int frame = 1;
    m_arrow->setGeometry(this->width() - width - frame, frame, width, height() - 2 * frame);
    m_arrow->setIconSize(QSize(width - 2, width - 2));
}

void SlotBox::ShowArrow()
{
    const bool shown = hasFocus() || underMouse();
    if (shown != m_arrow->isVisible()) {
        m_arrow->setVisible(shown);
        update(); // the name's room changes
    }
}

QRect SlotBox::NameArea() const
{
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    QRect area = style()->subElementRect(QStyle::SE_LineEditContents, &panel, this);
    area = area.marginsRemoved(textMargins()).adjusted(kNamePadding, 0, -kNamePadding, 0);
    if (m_arrow->isVisible())
        area.setRight(std::min(area.right(), m_arrow->x() - 1));
    return area;
}

SlotBox::FittedName SlotBox::Fit() const
{
    const QString name = text();
    const int room = NameArea().width();
    QFont font = this->font();
    const int size = font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
    for (std::size_t i = 0; i < std::size(kSmallerBy); ++i) {
        font.setPixelSize(size - kSmallerBy[i]);
        font.setStretch(kStretch[i]);
        if (QFontMetrics(font).horizontalAdvance(name) <= room)
            return {font, name};
    }
    return {font, QFontMetrics(font).elidedText(name, Qt::ElideRight, room)};
}

QFont SlotBox::NameFont() const
{
    return Fit().Font;
}

bool SlotBox::NameShownWhole() const
{
    return Fit().Text == text();
}

void SlotBox::paintEvent(QPaintEvent*)
{
    // The box's panel as the style draws a line edit's, then the fitted name.
    QPainter painter(this);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
    const FittedName fitted = Fit();
    painter.setFont(fitted.Font);
    painter.setPen(palette().color(QPalette::Text));
    painter.drawText(NameArea(), Qt::AlignCenter, fitted.Text);
}

void SlotBox::resizeEvent(QResizeEvent* event)
{
    QLineEdit::resizeEvent(event);
    PlaceArrow();
}

void SlotBox::enterEvent(QEnterEvent* event)
{
    QLineEdit::enterEvent(event);
    ShowArrow();
}

void SlotBox::leaveEvent(QEvent* event)
{
    QLineEdit::leaveEvent(event);
    ShowArrow();
}

// The line edit's own focus handling selects the text and moves the caret,
// which a screen reader hears before the focus itself: the box has no caret.
void SlotBox::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    update();
    ShowArrow();
}

void SlotBox::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    update();
    ShowArrow();
}

void SlotBox::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::MiddleButton)
        return event->accept();
    QLineEdit::mousePressEvent(event);
}

void SlotBox::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::MiddleButton)
        return event->accept(); // no paste of the selection
    QLineEdit::mouseReleaseEvent(event);
}

void SlotBox::mouseMoveEvent(QMouseEvent* event)
{
    event->accept(); // no selection by dragging, no drag of the text
}

bool zorvat::IsSlotBoxId(int boxId)
{
    return boxId >= kFirstSlotBoxId && boxId < kFirstSlotBoxId + kSlotCount;
}

bool zorvat::IsSlotBox(const QObject* object)
{
    if (!object || !object->isWidgetType())
        return false;
    const QVariant id = object->property(kBoxIdProperty);
    return id.isValid() && IsSlotBoxId(id.toInt());
}
