// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
// 视图 → 测试键映射: test mode of the active key map window, on while the
// command is checked. It ends, and the command is unchecked, when test mode
// ends by itself (a click on the form, F6, the window closed) or another
// window becomes the active one.
#pragma once

#include <QObject>
#include <QPointer>

namespace zorvat {
class MainWindow;
} // namespace zorvat

class QAction;
namespace zorvat {
class KeyTestMode;
}

class TestModeSwitch : public QObject {
    Q_OBJECT
public:
    TestModeSwitch(QAction* action, zorvat::MainWindow* frame);

    // The test mode running now, or null.
    zorvat::KeyTestMode* Current() const;
    // Follows the command's check mark: starts test mode on the active key map
    // window, or ends it.
    void Turn(bool on);

private:
    QAction* m_action;
    zorvat::MainWindow* m_frame;
    QPointer<zorvat::KeyTestMode> m_mode;
};
