// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
#include "keymap/ui/InputsTable.h"

#include "keymap/KeyMap.h"
#include "keymap/ui/FormLayout.h"
#include "keymap/ui/KeyListPopup.h"
#include "keymap/ui/KeyMapDocument.h"
#include "keymap/ui/SlotBox.h"

#include <QHeaderView>
#include <QKeyEvent>

#include <vector>

using namespace zorvat;

namespace {

// The inputs in the order the form's Tab key visits them.
const std::vector<int>& SlotsInFormOrder()
{
    // Built once on first use: keeps only the slot-box ids from the form's focus order and turns
    // each into a slot by subtracting kFirstSlotBoxId, so row order follows the form's Tab order.
    static const std::vector<int> order = [] {
        std::vector<int> inputs;
        for (int id : form::TabOrder()) {
            if (IsSlotBoxId(id))
                inputs.push_back(id - kFirstSlotBoxId);
        }
        return inputs;
    }();
    return order;
}

} // namespace

InputsModel::InputsModel(KeyMapDocument& document, QObject* parent)
    : QAbstractTableModel(parent), m_document(&document)
{
    // Any document change marks every cell as changed, since one edit can alter a row's key and
    // the shared-key marks of other rows.
    connect(&document, &KeyMapDocument::Changed, this,
            [this] { emit dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1)); });
}

int InputsModel::SlotOfRow(int row)
{
    const auto& order = SlotsInFormOrder();
    // Rows outside the list, including the -1 row of an invalid index, give slot -1.
    return row >= 0 && row < static_cast<int>(order.size()) ? order[static_cast<std::size_t>(row)] : -1;
}

int InputsModel::RowOfSlot(int slot)
{
    const auto& order = SlotsInFormOrder();
    // A linear search over the rows; -1 if the slot is not a slot box in the focus order.
    for (std::size_t row = 0; row < order.size(); ++row) {
        if (order[row] == slot)
            return static_cast<int>(row);
    }
    return -1;
}

int InputsModel::rowCount(const QModelIndex& parent) const
{
    // A flat table: only the root has rows, so any valid parent has none.
    return parent.isValid() ? 0 : static_cast<int>(SlotsInFormOrder().size());
}

int InputsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant InputsModel::data(const QModelIndex& index, int role) const
{
    // An invalid index has row -1, so the slot is -1 before the validity check is even read.
    const int slot = SlotOfRow(index.row());
    if (!index.isValid() || slot < 0 || !m_document)
        return {};
    const QString input = QString::fromUtf8(InputName(slot));
    const QString key = m_document->SlotKeyName(slot);
    const QString shared = m_document->SharedKeyText(slot);
    switch (role) {
    case Qt::DisplayRole:
        return index.column() == InputColumn ? input : key;
    // The tooltip, the tint and the description appear only when SharedKeyText is non-empty for
    // the slot.
    case Qt::ToolTipRole:
        return shared.isEmpty() ? QVariant() : QVariant(shared);
    case Qt::AccessibleTextRole:
        // Each row reads as its input and its key.
        return index.column() == InputColumn
                   ? input
                   //: Accessible text (for screen readers) of a row in the inputs list; %1 is the input, %2
                   //: its key.
                   : tr("%1：%2").arg(
                         input, key.isEmpty()
                                    ? /*: Inputs list: shown for an input that has no key. */ tr("无按键")
                                    : key);
    case Qt::AccessibleDescriptionRole:
        return shared;
    case Qt::BackgroundRole:
        return shared.isEmpty() ? QVariant() : QVariant(QColor(kSharedKeyColour));
    case Qt::ForegroundRole:
        // Black text goes with the fixed kSharedKeyColour background, so contrast does not depend
        // on the palette.
        return shared.isEmpty() ? QVariant() : QVariant(QColor(Qt::black));
    default:
        return {};
    }
}

QVariant InputsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Only the horizontal display text is set here; every other role or orientation gets the base
    // class's answer.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    //: Column heading in the inputs list: the controller input.
    return section == InputColumn
               ? tr("输入")
               : /*: Column heading in the inputs list: the key mapped to it. */ tr("按键");
}

InputsTable::InputsTable(KeyMapDocument& document, QWidget* parent)
    : QTableView(parent), m_document(&document), m_model(new InputsModel(document, this))
{
    setObjectName(QStringLiteral("inputsTable"));
    //: Accessible name (for screen readers) of the inputs list beside the key map.
    setAccessibleName(tr("输入列表"));
    setModel(m_model);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the table instead of stepping through cells.
    setTabKeyNavigation(false);
    setWordWrap(false);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    horizontalHeader()->setSectionResizeMode(InputsModel::InputColumn, QHeaderView::ResizeToContents);
    horizontalHeader()->setStretchLastSection(true);
    // Starts on the first row's key cell, so Enter or F2 works at once without a click.
    setCurrentIndex(m_model->index(0, InputsModel::KeyColumn));
    // A double-click, or the platform's activation key, opens the key list too.
    connect(this, &QAbstractItemView::activated, this, &InputsTable::OpenKeyList);
}

int InputsTable::CurrentSlot() const
{
    return InputsModel::SlotOfRow(currentIndex().row());
}

void InputsTable::FocusSlot(int slot)
{
    const int row = InputsModel::RowOfSlot(slot);
    // An unknown slot leaves the current row unchanged, but the table still takes the focus.
    if (row >= 0)
        setCurrentIndex(m_model->index(row, InputsModel::KeyColumn));
    setFocus(Qt::ShortcutFocusReason);
}

void InputsTable::OpenKeyList()
{
    const int slot = CurrentSlot();
    if (slot < 0 || !m_document)
        return;
    // The popup always sits over the key cell, even when the input column is current; scrollTo
    // runs first so that visualRect gives the cell where it is shown.
    const QModelIndex cell = m_model->index(currentIndex().row(), InputsModel::KeyColumn);
    scrollTo(cell);
    KeyListPopup::OpenForSlot(*m_document, slot, viewport(), visualRect(cell));
}

void InputsTable::keyPressEvent(QKeyEvent* event)
{
    // The keypad flag is removed, so the keypad Enter counts as a plain Enter.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_F2:
        if (modifiers == Qt::NoModifier) {
            OpenKeyList();
            return;
        }
        break;
    case Qt::Key_Delete:
        if (modifiers == Qt::NoModifier && m_document) {
            m_document->ClearSlot(CurrentSlot());
            return;
        }
        break;
    case Qt::Key_F6:
        // Only Shift+F6 goes back to the form; a plain F6 falls through to the base class.
        if (modifiers == Qt::ShiftModifier) {
            emit BackToForm();
            return;
        }
        break;
    default:
        break;
    }
    // Arrow keys, and any of the keys above pressed with other modifiers, keep QTableView's own
    // handling.
    QTableView::keyPressEvent(event);
}
