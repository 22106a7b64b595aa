// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
#include "keymap/ui/KeyListPopup.h"

#include "keymap/KeyCapture.h"
#include "keymap/ui/KeyMapDocument.h"
#include "keytable/KeyNames.h"
#include "keytable/KeyTable.h"
#include "qtutils/QtText.h"

#include <QAccessible>
#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QScreen>
#include <QStringList>
#include <QVBoxLayout>

using namespace zorvat;

namespace {

// What an item holds: the key code to assign, or kClearRow for "（无）".
constexpr int kCodeRole = Qt::UserRole;
constexpr int kKindRole = Qt::UserRole + 1;
constexpr int kClearRow = -1;
enum ItemKind { Heading, Row };

// The converter's second device byte tells keys (0), mouse buttons (1) and the wheel (2) apart.
int GroupOf(const KeyTableEntry& entry)
{
    return entry.DeviceByte2 <= 2 ? entry.DeviceByte2 : 0;
}

} // namespace

KeyListPopup::KeyListPopup(const KeyTable& table, QWidget* parent)
    // A window of its own (not a popup, which screen readers do not find
    // under the application) that closes when another window is activated.
    : QFrame(parent, Qt::Tool | Qt::FramelessWindowHint), m_table(table), m_filter(new QLineEdit(this)),
      m_list(new QListWidget(this))
{
    setObjectName(QStringLiteral("keyList"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFrameShape(QFrame::StyledPanel);
    //: Accessible name (for screen readers) of the key list popup that picks a key for an input.
    setAccessibleName(tr("按键列表"));
    m_filter->setObjectName(QStringLiteral("keyListFilter"));
    //: Placeholder text of the filter box in the key list popup.
    m_filter->setPlaceholderText(tr("输入按键名称筛选"));
    //: Accessible name (for screen readers) of the filter box in the key list popup.
    m_filter->setAccessibleName(tr("筛选按键"));
    m_filter->setClearButtonEnabled(true);
    m_list->setObjectName(QStringLiteral("keyListRows"));
    m_list->setAccessibleName(
        /*: Accessible name (for screen readers) of the list of keys in the key list popup. */ tr("按键"));
    m_list->setUniformItemSizes(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    layout->addWidget(m_filter);
    layout->addWidget(m_list);
    resize(220, 320);
    Fill();
    connect(m_filter, &QLineEdit::textChanged, this, &KeyListPopup::ApplyFilter);
    connect(m_list, &QListWidget::itemActivated, this, &KeyListPopup::Pick);
    connect(m_list, &QListWidget::itemClicked, this, &KeyListPopup::Pick);
    connect(m_list, &QListWidget::currentRowChanged, this, &KeyListPopup::SayCurrentRow);
    m_filter->installEventFilter(this);
}

void KeyListPopup::SayCurrentRow()
{
    const int row = m_list->currentRow();
    if (row < 0 || !isVisible() || !QAccessible::isActive())
        return;
    QAccessibleEvent focus(m_list, QAccessible::Focus);
    focus.setChild(row);
    QAccessible::updateAccessibility(&focus);
}

bool KeyListPopup::event(QEvent* event)
{
    if (event->type() == QEvent::WindowDeactivate && isVisible())
        close(); // a click elsewhere, as a popup would
    return QFrame::event(event);
}

void KeyListPopup::hideEvent(QHideEvent* event)
{
    QFrame::hideEvent(event);
    // Back where the list was opened from: the slot box or the inputs table.
    if (QWidget* back = m_returnFocus) {
        m_returnFocus = nullptr;
        if (!QApplication::activeWindow() || QApplication::activeWindow() == this)
            back->window()->activateWindow();
        if (!QApplication::focusWidget() || QApplication::focusWidget()->window() == this)
            back->setFocus(Qt::PopupFocusReason);
    }
}

void KeyListPopup::Fill()
{
    //: First row of the key list popup: clears the input's key.
    auto* clear = new QListWidgetItem(tr("（无）"), m_list);
    clear->setData(kCodeRole, kClearRow);
    clear->setData(kKindRole, Row);

    //: Group heading in the key list popup: keyboard keys.
    const QString headings[3] = {tr("键盘"),
                                 //: Group heading in the key list popup: mouse buttons.
                                 tr("鼠标按键"),
                                 //: Group heading in the key list popup: mouse wheel.
                                 tr("滚轮")};
    for (int group = 0; group < 3; ++group) {
        auto* heading = new QListWidgetItem(headings[group], m_list);
        heading->setData(kKindRole, Heading);
        heading->setFlags(Qt::NoItemFlags);
        QFont bold = heading->font();
        bold.setBold(true);
        heading->setFont(bold);
        QStringList listed;
        for (std::size_t row = 1; row < m_table.Count(); ++row) {
            const KeyTableEntry& entry = m_table.Entry(row);
            if (GroupOf(entry) != group || entry.Name.empty())
                continue;
            const auto code = static_cast<std::uint32_t>(entry.KeyCode);
            if (code >= vk::F1 && code <= vk::F8)
                continue; // reserved for the converter's calibration
            // Picking assigns as capturing the key does: the last row with its code.
            if (m_table.FindLastByKeyCode(entry.KeyCode) != row)
                continue;
            const QString name = ToQString(KeyDisplayName(entry.KeyCode, entry.Name));
            if (listed.contains(name))
                continue; // the keypad's held-key rows share the names of their keys
            listed << name;
            auto* item = new QListWidgetItem(name, m_list);
            item->setData(kCodeRole, entry.KeyCode);
            item->setData(kKindRole, Row);
        }
    }
}

void KeyListPopup::ApplyFilter(const QString& text)
{
    const QString wanted = text.trimmed();
    // A heading stays while one of its rows is shown.
    QListWidgetItem* heading = nullptr;
    bool headingHasRows = false;
    auto closeHeading = [&] {
        if (heading)
            heading->setHidden(!headingHasRows);
    };
    for (int i = 0; i < m_list->count(); ++i) {
        QListWidgetItem* item = m_list->item(i);
        if (item->data(kKindRole).toInt() == Heading) {
            closeHeading();
            heading = item;
            headingHasRows = false;
            continue;
        }
        const bool shown = wanted.isEmpty() || item->text().contains(wanted, Qt::CaseInsensitive);
        item->setHidden(!shown);
        headingHasRows = headingHasRows || shown;
    }
    closeHeading();
    if (QListWidgetItem* first = FirstShownRow())
        m_list->setCurrentItem(first);
}

QListWidgetItem* KeyListPopup::FirstShownRow() const
{
    for (int i = 0; i < m_list->count(); ++i) {
        QListWidgetItem* item = m_list->item(i);
        if (!item->isHidden() && item->data(kKindRole).toInt() == Row)
            return item;
    }
    return nullptr;
}

void KeyListPopup::Pick(QListWidgetItem* item)
{
    if (!item || item->data(kKindRole).toInt() != Row)
        return;
    const int code = item->data(kCodeRole).toInt();
    close();
    emit Picked(code == kClearRow ? std::nullopt : std::optional<std::int32_t>(code));
}

bool KeyListPopup::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_filter && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter: {
            // The row chosen with the arrow keys, else the first row shown.
            QListWidgetItem* current = m_list->currentItem();
            Pick(current && !current->isHidden() ? current : FirstShownRow());
            return true;
        }
        case Qt::Key_Down:
        case Qt::Key_Up:
        case Qt::Key_PageDown:
        case Qt::Key_PageUp:
            QCoreApplication::sendEvent(m_list, event);
            return true;
        case Qt::Key_Escape:
            close();
            return true;
        default:
            break;
        }
    }
    return QFrame::eventFilter(watched, event);
}

KeyListPopup* KeyListPopup::OpenForSlot(KeyMapDocument& document, int slot, QWidget* anchor, QRect area)
{
    auto* popup = new KeyListPopup(document.Table(), anchor);
    const QPointer<KeyMapDocument> target(&document);
    connect(popup, &KeyListPopup::Picked, anchor, [target, slot](std::optional<std::int32_t> keyCode) {
        if (!target)
            return;
        if (keyCode)
            target->AssignKeyCode(*keyCode, slot);
        else
            target->ClearSlot(slot);
    });
    popup->ShowFor(anchor, area);
    return popup;
}

void KeyListPopup::ShowFor(QWidget* anchor, QRect area)
{
    if (area.isEmpty())
        area = anchor->rect();
    QPoint at = anchor->mapToGlobal(area.bottomLeft() + QPoint(0, 1));
    if (const QScreen* screen = anchor->screen()) {
        const QRect available = screen->availableGeometry();
        if (at.y() + height() > available.bottom())
            at.setY(anchor->mapToGlobal(area.topLeft()).y() - height());
        at.setX(
            std::clamp(at.x(), available.left(), std::max(available.left(), available.right() - width())));
    }
    move(at);
    m_returnFocus = QApplication::focusWidget();
    show();
    raise();
    activateWindow();
    m_filter->setFocus(Qt::PopupFocusReason);
    ApplyFilter(QString());
}
