// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
// What a device command shows, in the editor: messages as modal boxes through
// the Prompter (caption "Zorvat Converter 3.0", an OK button), the binary file
// transfer's progress bar in the main window, and slot box 1019 disabled while
// a key map send runs. The flows call it from their worker thread; each call
// is carried out on the GUI thread and returns once it has been handled (a
// message once its box was dismissed), so the messages keep the flow's order.
#pragma once

#include "device/FlowUi.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <string>

class QProgressBar;
class QWidget;

namespace zorvat {

class Prompter;

class QtFlowUi final : public FlowUi {
public:
    // Made on the GUI thread. `messageParent` owns the message boxes;
    // `mainWindow` gets the progress bar.
    QtFlowUi(Prompter& prompter, QWidget* messageParent, QWidget* mainWindow);
    ~QtFlowUi() override;

    // The box that SendRunning disables and enables again (slot box 1019).
    void SetSendBox(QWidget* box) { m_sendBox = box; }

    void Message(const zorvat::Message& message, MessageKind kind) override;
    void ProgressBegin() override;
    void ProgressRange(std::size_t max) override;
    void ProgressPosition(std::size_t position) override;
    void ProgressEnd() override;
    void SendRunning(bool running) override;

    // The progress bar: control id 123 at left 30, top 500, right 600, bottom
    // 540 of the main window's client area.
    static constexpr int kProgressId = 123;
    static constexpr const char* kProgressName = "progress123";

private:
    Prompter& m_prompter;
    QPointer<QWidget> m_messageParent;
    QPointer<QWidget> m_mainWindow;
    QPointer<QWidget> m_sendBox;
    QPointer<QProgressBar> m_progress;
    QObject m_context; // lives on the GUI thread: the calls are queued to it
};

} // namespace zorvat
