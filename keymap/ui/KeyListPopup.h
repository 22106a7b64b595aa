// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
// The key list of a slot box: a small popup over the box listing the key
// table's rows that can be assigned, grouped as keyboard, mouse buttons and
// wheel, with "（无）" on top to clear the slot. Typing filters the rows by
// name; Enter picks the first row shown, Escape closes the list.
//
// F1–F8 are not listed: the converter keeps them for its calibration. A name
// that several rows share (the keypad's held-key rows) is listed once, for the
// row that capturing its key gives.
#pragma once

#include <QFrame>
#include <QPointer>

#include <cstdint>
#include <optional>

namespace zorvat {
class KeyMapDocument;
} // namespace zorvat

class QLineEdit;
class QListWidget;
class QListWidgetItem;
namespace zorvat {
class KeyTable;
}

class KeyListPopup : public QFrame {
    Q_OBJECT
public:
    KeyListPopup(const zorvat::KeyTable& table, QWidget* parent = nullptr);

    // Shows the list below (or, near the screen's bottom, above) `area` of
    // `anchor` (the whole anchor when `area` is empty).
    void ShowFor(QWidget* anchor, QRect area = QRect());
    // The key list of one input (0..21) of a document, over `area` of
    // `anchor`: a pick assigns the key or, for "（无）", clears the input, as
    // one undo step. The list belongs to `anchor` and goes away with it.
    static KeyListPopup* OpenForSlot(zorvat::KeyMapDocument& document, int slot, QWidget* anchor,
                                     QRect area = QRect());

    QLineEdit* Filter() const { return m_filter; }
    QListWidget* List() const { return m_list; }

signals:
    // A row was picked: the key code capture would give for it, or nothing
    // for "（无）".
    void Picked(std::optional<std::int32_t> keyCode);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void Fill();
    void ApplyFilter(const QString& text);
    void Pick(QListWidgetItem* item);
    QListWidgetItem* FirstShownRow() const;
    // A screen reader follows the row chosen with the arrow keys, although
    // the keyboard focus stays in the filter box.
    void SayCurrentRow();

    const zorvat::KeyTable& m_table;
    QLineEdit* m_filter;
    QListWidget* m_list;
    QPointer<QWidget> m_returnFocus; // where the focus goes back to
};
