// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
#include "app/ShortcutGuard.h"

#include "app/CommandTable.h"
#include "keymap/ui/SlotBox.h"

#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMainWindow>

namespace {

// The do-nothing keys, and the keys of undo and redo, which work on the whole
// key map window rather than on one text box's own typing.
bool IsWindowKey(const QKeyEvent* event)
{
    const QKeySequence pressed(event->keyCombination());
    for (const char* key : zorvat::InertShortcuts()) {
        if (QKeySequence(QString::fromLatin1(key)).matches(pressed) == QKeySequence::ExactMatch)
            return true;
    }
    for (int id : {zorvat::ID_EDIT_UNDO, zorvat::ID_EDIT_REDO}) {
        for (const QKeySequence& key : zorvat::CommandShortcuts(*zorvat::FindCommand(id))) {
            if (key.matches(pressed) == QKeySequence::ExactMatch)
                return true;
        }
    }
    return false;
}

} // namespace

ShortcutGuard::ShortcutGuard(QMainWindow* window) : QObject(window), m_window(window)
{
    qApp->installEventFilter(this);
}

bool ShortcutGuard::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::ShortcutOverride)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != m_window || zorvat::IsSlotBox(widget))
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (!IsWindowKey(key))
        return false;
    // Not accepted: the key goes to the main window's inert command, not to
    // the text box.
    key->ignore();
    return true;
}
