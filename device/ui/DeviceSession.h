// The editor's side of the converter: the DeviceLink that --device and --trace
// name (made at the first device command and kept for the run), the clock, the
// process-wide send guard, and the three device commands run on a worker
// thread with their messages and progress shown on the GUI thread.
//
// One session belongs to the main window (a child object of it); key map
// forms find it through their window. One command runs at a time.
#pragma once

#include "device/DeviceFlows.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <filesystem>
#include <functional>
#include <memory>

class QWidget;

namespace zorvat {

class Clock;
class DeviceLink;
class FlowUi;
class KeyTable;
class Prompter;

class DeviceSession : public QObject {
    Q_OBJECT
public:
    DeviceSession(Prompter& prompter, QWidget* mainWindow);
    ~DeviceSession() override;

    // The session of the main window that holds `widget`, or null.
    static DeviceSession* Of(const QWidget* widget);

    // "usb", "emulator" or "emulator:STATEFILE"; a relative state file is taken
    // from the current directory now. The link is made at the first command.
    void SetDeviceSpec(const QString& spec, bool trace);
    // Tests: a link owned by the caller, used instead of the one --device names.
    void SetLink(DeviceLink* link) { m_injected = link; }
    void SetClock(Clock* clock) { m_clock = clock; }
    void SetSendGuard(SendGuard* guard) { m_guard = guard; }

    Clock& GetClock() const { return *m_clock; }
    bool Busy() const { return m_busy; }

    // The commands; each returns when the flow and its messages are done.
    // Nothing runs (a result with Dropped set) while another command runs.
    //
    // A key map send: messages go to `form`, `slotBox` (1019) is disabled meanwhile.
    FlowResult SendKeyMap(QWidget* form, QWidget* slotBox, const SendRequest& request);
    SyncResult Sync(const KeyTable& table, const std::filesystem::path& dir);
    FlowResult LoadBin(const std::filesystem::path& chosenPath);

private:
    DeviceLink& Link();
    template <class Result>
    Result Run(QWidget* messageParent, QWidget* slotBox,
               const std::function<Result(DeviceLink&, FlowUi&)>& flow);

    Prompter& m_prompter;
    QPointer<QWidget> m_mainWindow;
    QString m_spec = QStringLiteral("usb");
    bool m_trace = false;
    DeviceLink* m_injected = nullptr;
    std::unique_ptr<DeviceLink> m_link;        // made from the --device value
    std::unique_ptr<DeviceLink> m_tracer;      // wraps m_link (or the injected one) with --trace
    std::unique_ptr<DeviceLink> m_unavailable; // stands in when the --device value gives no link
    std::unique_ptr<Clock> m_systemClock;
    Clock* m_clock;
    SendGuard* m_guard;
    bool m_busy = false;
};

} // namespace zorvat
