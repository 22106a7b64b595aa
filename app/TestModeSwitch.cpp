// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
#include "app/TestModeSwitch.h"

#include "app/MainWindow.h"
#include "keymap/ui/KeyMapForm.h"
#include "keymap/ui/KeyTestMode.h"

#include <QAction>
#include <QMdiArea>
#include <QStatusBar>

using namespace zorvat;

TestModeSwitch::TestModeSwitch(QAction* action, MainWindow* frame)
    : QObject(frame), m_action(action), m_frame(frame)
{
    // The check mark is what Turn is given and what the handlers below clear, so the command must
    // be checkable.
    m_action->setCheckable(true);
}

zorvat::KeyTestMode* TestModeSwitch::Current() const
{
    return m_mode;
}

void TestModeSwitch::Turn(bool on)
{
    if (m_mode) {
        // It may be ending from inside one of its own event handlers.
        m_mode->Stop();
        m_mode->deleteLater();
        // deleteLater keeps the object alive until the event loop runs again; clearing the pointer
        // now stops Current() and the handlers below from seeing the ending mode.
        m_mode = nullptr;
    }
    if (!on)
        return;
    KeyMapForm* form = m_frame->ActiveKeymap();
    if (!form) {
        // With no key map window active there is nothing to test, so the check mark is taken back.
        m_action->setChecked(false);
        return;
    }
    m_mode = new zorvat::KeyTestMode(form, m_frame->statusBar(), this);
    connect(m_mode, &zorvat::KeyTestMode::Ended, m_action, [this] { m_action->setChecked(false); });
    if (QMdiArea* area = m_frame->MdiArea())
        connect(area, &QMdiArea::subWindowActivated, m_mode, [this] {
            if (m_mode && m_frame->ActiveKeymap() != m_mode->Form())
                m_action->setChecked(false);
        });
}
