// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
// Ends the editor on SIGINT, SIGTERM and SIGHUP the way zorvatctl ends a
// command: a device command under way stops at its next safe point (between
// two reports) and gives the converter back to its kernel driver, then the
// editor quits with 128 + the signal's number.
#pragma once

#include <QObject>

#include <functional>

class QSocketNotifier;

class SignalQuit : public QObject {
    Q_OBJECT
public:
    // Installs the handlers; `quit` gets the exit code (by default
    // QCoreApplication::exit). One at a time.
    explicit SignalQuit(std::function<void(int code)> quit = {}, QObject* parent = nullptr);
    // Puts the default handlers back.
    ~SignalQuit() override;

private:
    static void Handle(int signal);
    void OnSignal();

    std::function<void(int)> m_quit;
    QSocketNotifier* m_notifier = nullptr;
};
