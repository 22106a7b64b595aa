// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
#include "device/ui/QtFlowUi.h"

#include "qtutils/GuiThread.h"
#include "qtutils/Prompter.h"
#include "qtutils/QtText.h"

#include <QApplication>
#include <QCoreApplication>
#include <QProgressBar>
#include <QStringList>
#include <QThread>
#include <QWidget>

#include <algorithm>
#include <limits>

namespace zorvat {

QtFlowUi::QtFlowUi(Prompter& prompter, QWidget* messageParent, QWidget* mainWindow)
    : m_prompter(prompter), m_messageParent(messageParent), m_mainWindow(mainWindow)
{
}

QtFlowUi::~QtFlowUi()
{
    delete m_progress.data();
}

void QtFlowUi::Message(const zorvat::Message& message, MessageKind kind)
{
    // Rendered here, on the flow's thread: the language is the program's.
    const QString text = ToQString(message.Render());
    RunOnThreadOf(m_context, [this, text, kind] {
        const MessageIcon icon =
            kind == MessageKind::Failure ? MessageIcon::Exclamation : MessageIcon::Information;
        // The ordinary pointer while the box waits for the user.
        const bool busy = QApplication::overrideCursor() != nullptr;
        if (busy)
            QApplication::setOverrideCursor(Qt::ArrowCursor);
        m_prompter.Message(m_messageParent, text, icon);
        if (busy)
            QApplication::restoreOverrideCursor();
    });
}

void QtFlowUi::ProgressBegin()
{
    RunOnThreadOf(m_context, [this] {
        if (m_progress || !m_mainWindow)
            return;
        auto* bar = new QProgressBar(m_mainWindow);
        bar->setObjectName(QString::fromLatin1(kProgressName));
        bar->setProperty("controlId", kProgressId);
        bar->setTextVisible(false); // a plain smooth bar, no percentage
        bar->setRange(0, 100);      // until the file's length is known
        bar->setValue(0);
        bar->setGeometry(QRect(QPoint(30, 500), QPoint(600 - 1, 540 - 1)));
        //: Accessible name (for screen readers) of the progress bar while firmware is sent to the converter.
        bar->setAccessibleName(QCoreApplication::translate("Commands", "加载 Bin"));
        bar->raise();
        bar->show();
        m_progress = bar;
    });
}

void QtFlowUi::ProgressRange(std::size_t max)
{
    RunOnThreadOf(m_context, [this, max] {
        if (!m_progress)
            return;
        // The control takes 16-bit values: beyond that the range means nothing.
        const int top =
            static_cast<int>(std::min<std::size_t>(max, std::numeric_limits<std::uint16_t>::max()));
        m_progress->setRange(0, top);
        m_progress->setValue(0);
        // A range of 0..0 would make Qt's bar a busy indicator; keep it an empty bar.
        if (top == 0)
            m_progress->setMaximum(1);
    });
}

void QtFlowUi::ProgressPosition(std::size_t position)
{
    RunOnThreadOf(m_context, [this, position] {
        if (m_progress)
            m_progress->setValue(static_cast<int>(std::min<std::size_t>(position, m_progress->maximum())));
    });
}

void QtFlowUi::ProgressEnd()
{
    RunOnThreadOf(m_context, [this] { delete m_progress.data(); });
}

void QtFlowUi::SendRunning(bool running)
{
    RunOnThreadOf(m_context, [this, running] {
        if (m_sendBox)
            m_sendBox->setEnabled(!running);
    });
}

} // namespace zorvat
