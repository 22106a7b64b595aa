// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
#include "app/SignalQuit.h"

#include "device/DeviceFlows.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <fcntl.h>
#include <unistd.h>

#include <csignal>

namespace {

// The handler only asks the flow to stop and wakes the event loop through a
// pipe: both are safe in a signal handler.
int g_pipe[2] = {-1, -1};
constexpr int kSignals[] = {SIGHUP, SIGINT, SIGTERM};

} // namespace

SignalQuit::SignalQuit(std::function<void(int)> quit, QObject* parent)
    : QObject(parent), m_quit(std::move(quit))
{
    if (!m_quit)
        m_quit = [](int code) { QCoreApplication::exit(code); };
    if (::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return; // the editor then ends at a signal as any program does
    m_notifier = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &SignalQuit::OnSignal);
    struct sigaction action = {};
    action.sa_handler = &SignalQuit::Handle;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : kSignals)
        sigaction(signal, &action, nullptr);
}

SignalQuit::~SignalQuit()
{
    if (!m_notifier)
        return;
    for (int signal : kSignals)
        std::signal(signal, SIG_DFL);
    delete m_notifier;
    ::close(g_pipe[0]);
    ::close(g_pipe[1]);
    g_pipe[0] = g_pipe[1] = -1;
}

void SignalQuit::Handle(int signal)
{
    zorvat::FlowStop::Request(signal);
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(g_pipe[1], &byte, 1);
}

void SignalQuit::OnSignal()
{
    char bytes[16];
    while (::read(g_pipe[0], bytes, sizeof bytes) > 0) {
    }
    // A device command running now ends at its next safe point; the event
    // loops wind down once it has.
    m_quit(128 + zorvat::FlowStop::Requested());
}
