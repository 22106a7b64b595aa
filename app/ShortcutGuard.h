// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
// Keeps the keys of the main window's do-nothing commands (copy, cut, paste,
// print, next/previous pane) and of undo and redo away from text boxes:
// outside the key slot boxes such a key reaches its window command and
// nothing else. In a slot box
// key capture takes every key, so the guard leaves those alone.
#pragma once

#include <QObject>

class QMainWindow;

class ShortcutGuard : public QObject {
    Q_OBJECT
public:
    explicit ShortcutGuard(QMainWindow* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QMainWindow* m_window;
};
