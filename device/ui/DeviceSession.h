// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
// The editor's side of the converter: the connection made at the first device
// command and kept for the run (an emulator's state file: made for each
// command and dropped after it, so its lock is free between commands), the clock, the guard that keeps key
// map sends apart, and the three device commands run on a worker thread with their messages and progress
// shown on the GUI thread.
//
// One session belongs to the main window (a child object of it). One command
// runs at a time.
#pragma once

#include "device/DeviceFlows.h"
#include "device/connect/DeviceConnection.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

class QWidget;

namespace zorvat {

class Clock;
class DeviceLink;
class FlowUi;
class KeyTable;
class Prompter;

// Makes the session's connection; nothing, with `error` set, when it cannot be
// made (the session tries again at the next command). An emulator runs its
// time on `clock`.
using ConnectionFactory = std::function<std::unique_ptr<DeviceConnection>(Clock& clock, Message* error)>;

// The connection a --device value names ("usb", "emulator" or
// "emulator:STATEFILE"; a relative state file is taken from the current
// directory of this call), with every report logged on stderr when `trace`.
// Connections for Looks (the status pane's) never lock a state file.
ConnectionFactory ConnectionFromSpec(const QString& spec, bool trace,
                                     ConnectionUse use = ConnectionUse::Commands);

class DeviceSession : public QObject {
    Q_OBJECT
public:
    // `clock` outlives the session.
    DeviceSession(Prompter& prompter, QWidget* mainWindow, ConnectionFactory factory, Clock& clock);
    ~DeviceSession() override;

    bool Busy() const { return m_busy; }

    // The commands; each returns when the flow and its messages are done.
    // Nothing runs (a result with Dropped set) while another command runs.
    //
    // A key map send: messages go to `form`, `busyBox` (the form names it) is
    // disabled meanwhile. Within 1000 ms of the last send it waits out the rest first.
    // With `verify` the key map is read back and compared ("完成，已校验").
    VerifyResult SendKeyMap(QWidget* form, QWidget* busyBox, const SendRequest& request, bool verify = false);
    // A sync shows a busy bar (object name kSyncBusyName) in the main
    // window's status bar while it runs.
    SyncResult Sync(const KeyTable& table, const std::filesystem::path& dir);
    static constexpr const char* kSyncBusyName = "syncBusy";
    FlowResult LoadBin(const std::filesystem::path& chosenPath);

private:
    DeviceLink& Link();
    template <class Result>
    Result Run(QWidget* messageParent, QWidget* slotBox,
               const std::function<Result(DeviceLink&, FlowUi&)>& flow);

    Prompter& m_prompter;
    QPointer<QWidget> m_mainWindow;
    ConnectionFactory m_factory;
    Clock& m_clock;
    SendGuard m_guard;
    std::unique_ptr<DeviceConnection> m_connection;
    std::unique_ptr<DeviceLink> m_unavailable; // stands in when no connection could be made
    bool m_busy = false;
};

} // namespace zorvat
