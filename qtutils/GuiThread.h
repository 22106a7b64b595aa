// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
// Calling back on the GUI thread from a worker thread.
#pragma once

#include <QMetaObject>
#include <QObject>
#include <QThread>

#include <utility>

namespace zorvat {

// Runs `call` on the thread `context` lives on and returns once it has run.
// On that thread itself the call runs at once.
template <class F> void RunOnThreadOf(QObject& context, F&& call)
{
    if (QThread::currentThread() == context.thread())
        call();
    else
        QMetaObject::invokeMethod(&context, std::forward<F>(call), Qt::BlockingQueuedConnection);
}

} // namespace zorvat
