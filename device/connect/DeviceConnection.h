// One way to reach a converter: the link a device spec names ("usb" or
// "emulator:FILE"), with the optional trace of every report, and for an
// emulator kept in a state file the result of saving that file. zorvatctl and
// the editor both make their links here.
#pragma once

#include "device/DeviceLink.h"
#include "device/DeviceSpec.h"

#include <iosfwd>
#include <memory>
#include <string>

namespace zorvat {

class Clock;
class EmulatorLink;

class DeviceConnection {
public:
    // The link `spec` names; an emulator runs its time on `clock`. With `trace`
    // set, every report is logged on `traceOut`. Nothing, with `error` set, when
    // the emulator's state file cannot be read or this build has no USB transport.
    static std::unique_ptr<DeviceConnection> Open(const DeviceSpec& spec, Clock& clock, bool trace,
                                                  std::ostream& traceOut, std::string* error = nullptr);
    // A link owned by the caller (an emulator or a test double), with the same
    // optional trace.
    static std::unique_ptr<DeviceConnection> Borrow(DeviceLink& link, bool trace, std::ostream& traceOut);

    ~DeviceConnection();
    DeviceConnection(const DeviceConnection&) = delete;
    DeviceConnection& operator=(const DeviceConnection&) = delete;

    // The link the flows use (the trace, when there is one).
    DeviceLink& Link();
    // Why the emulator's state file could not be saved after the last command;
    // empty when it was saved, or when this is no emulator with a state file.
    std::string SaveError() const;

private:
    DeviceConnection() = default;
    void SetUp(DeviceLink& inner, bool trace, std::ostream& traceOut);

    std::unique_ptr<DeviceLink> m_owned;
    EmulatorLink* m_emulator = nullptr; // m_owned, when it is an emulator
    DeviceLink* m_inner = nullptr;
    std::unique_ptr<DeviceLink> m_tracer;
};

} // namespace zorvat
