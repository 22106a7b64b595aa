// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
// The inputs table: the 22 inputs of a key map window in the form's order,
// with the key on each, beside the form in a dock of the window. It shows the
// same document as the form, so an edit in either shows at once in the other
// and is a step of the window's undo stack.
//
// With the keyboard: the arrow keys move between rows, Enter or F2 opens the
// row's key list, Delete clears the row's key and Shift+F6 goes back to the
// form's slot box. Keys pressed in the table are never captured.
#pragma once

#include <QAbstractTableModel>
#include <QPointer>
#include <QTableView>

namespace zorvat {
class KeyMapDocument;
} // namespace zorvat

class InputsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { InputColumn, KeyColumn, ColumnCount };

    // The model shows nothing once the document has gone (its window is
    // going away then).
    explicit InputsModel(zorvat::KeyMapDocument& document, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The input (slot 0..21) of a row, and the row of an input.
    static int SlotOfRow(int row);
    static int RowOfSlot(int slot);

private:
    QPointer<zorvat::KeyMapDocument> m_document;
};

class InputsTable : public QTableView {
    Q_OBJECT
public:
    explicit InputsTable(zorvat::KeyMapDocument& document, QWidget* parent = nullptr);

    InputsModel* Model() const { return m_model; }
    // Puts the focus on the row of an input (slot 0..21).
    void FocusSlot(int slot);
    // Opens the key list of the current row.
    void OpenKeyList();
    // The input (slot 0..21) of the current row, or -1.
    int CurrentSlot() const;

signals:
    // Shift+F6: back to the slot box the focus came from.
    void BackToForm();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QPointer<zorvat::KeyMapDocument> m_document;
    InputsModel* m_model;
};
