// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
// The box of one controller input on the key map form. It shows the name of
// the key on the input fitted to the box: in the form's font when it fits,
// else in a smaller or narrower one, else cut short with "…" (the text, the
// tooltip and a screen reader keep the whole name). A narrow arrow at its
// right edge, shown while the pointer is over the box or the box has the
// focus, opens the input's key list; it is sized from the box and stays out
// of the box's middle, so that a click there always reaches the box.
#pragma once

#include <QColor>
#include <QFont>
#include <QLineEdit>

class QToolButton;

// The mark of a key on several inputs, in the boxes and in the inputs table: a
// warning colour that black text stays readable on in every look.
inline constexpr QRgb kSharedKeyColour = 0xffffd68c;

namespace zorvat {

// The property holding the number of a box on the key map form: 1000..1021 for
// the slot boxes, other numbers for the form's other controls.
inline constexpr char kBoxIdProperty[] = "zorvatBoxId";

// Whether `boxId` is the number of a slot box (1000..1021; slot i is in box
// kFirstSlotBoxId + i).
bool IsSlotBoxId(int boxId);

// Whether `object` is a slot box: a widget whose box number is 1000..1021.
bool IsSlotBox(const QObject* object);

} // namespace zorvat

class SlotBox : public QLineEdit {
    Q_OBJECT
public:
    explicit SlotBox(QWidget* parent = nullptr);

    QToolButton* ListArrow() const { return m_arrow; }
    // The font the name is drawn in and whether it is drawn whole.
    QFont NameFont() const;
    bool NameShownWhole() const;

signals:
    // The arrow was clicked.
    void KeyListRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    struct FittedName {
        QFont Font;
        QString Text; // the name, or its elided form
    };
    FittedName Fit() const;
    QRect NameArea() const;
    void PlaceArrow();
    void ShowArrow();

    QToolButton* m_arrow;
};
