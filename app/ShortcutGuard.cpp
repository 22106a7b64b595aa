#include "app/ShortcutGuard.h"

#include "app/CommandTable.h"

#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMainWindow>

namespace {

bool IsInertKey(const QKeyEvent* event)
{
    const QKeySequence pressed(event->keyCombination());
    for (const char* key : zorvat::InertShortcuts()) {
        if (QKeySequence(QString::fromLatin1(key)).matches(pressed) == QKeySequence::ExactMatch)
            return true;
    }
    return false;
}

bool IsSlotBox(const QObject* object)
{
    const int id = object ? object->property("zorvatBoxId").toInt() : 0;
    return id >= 1000 && id <= 1021;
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
    if (!widget || widget->window() != m_window || IsSlotBox(widget))
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (!IsInertKey(key))
        return false;
    // Not accepted: the key goes to the main window's inert command, not to
    // the text box.
    key->ignore();
    return true;
}
