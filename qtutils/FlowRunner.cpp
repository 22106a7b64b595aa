// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
#include "qtutils/FlowRunner.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QEventLoop>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <atomic>
#include <exception>
#include <thread>

namespace zorvat {

namespace {

int g_running = 0; // GUI thread only

bool IsUserInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::ShortcutOverride:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        return true;
    default:
        return false;
    }
}

// Refuses user input to every window but a modal one that opened meanwhile
// (a message box of the command). Shows a busy cursor.
class InputBlocker : public QObject {
public:
    InputBlocker()
    {
        m_modalBefore = QApplication::activeModalWidget();
        qApp->installEventFilter(this);
        QApplication::setOverrideCursor(Qt::BusyCursor);
    }
    ~InputBlocker() override
    {
        QApplication::restoreOverrideCursor();
        qApp->removeEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Close && IsClosableWindow(watched) && !InOpenedModal(watched)) {
            event->ignore(); // the window stays open
            return true;
        }
        return IsUserInput(event->type()) && !InOpenedModal(watched);
    }

private:
    // The main window, a key map window, a dialog; not a tooltip or a popup.
    static bool IsClosableWindow(QObject* watched)
    {
        if (auto* widget = qobject_cast<QWidget*>(watched)) {
            const Qt::WindowType type = widget->windowType();
            return type == Qt::Window || type == Qt::Dialog || widget->inherits("QMdiSubWindow");
        }
        if (auto* window = qobject_cast<QWindow*>(watched))
            return window->type() == Qt::Window || window->type() == Qt::Dialog;
        return false;
    }

    bool InOpenedModal(QObject* watched) const
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal == m_modalBefore)
            return false;
        if (auto* widget = qobject_cast<QWidget*>(watched))
            return widget->window() == modal;
        if (auto* window = qobject_cast<QWindow*>(watched))
            return window == modal->windowHandle();
        return watched->parent() && InOpenedModal(watched->parent()); // a shortcut of a box's button
    }

    QPointer<QWidget> m_modalBefore;
};

} // namespace

bool FlowRunning()
{
    return g_running > 0;
}

void RunOffMainThread(const std::function<void()>& work)
{
    InputBlocker blocker;
    ++g_running;
    QEventLoop loop;
    std::exception_ptr failure;
    std::atomic<bool> done{false};
    std::thread worker([&] {
        try {
            work();
        } catch (...) {
            failure = std::current_exception();
        }
        done = true;
        // Queued: handled once the loop below runs, however fast the work was.
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    loop.exec();
    // Should the loop have been ended early (the application quitting), the
    // worker may still hand calls to this thread: keep handling them.
    while (!done)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    worker.join();
    --g_running;
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace zorvat
