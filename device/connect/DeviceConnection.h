// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
// One way to reach a converter: the link a device spec names ("usb" or
// "emulator:FILE"), with the optional trace of every report, and for an
// emulator kept in a state file the result of saving that file. zorvatctl and
// the editor both make their links here.
#pragma once

#include "device/DeviceLink.h"
#include "device/DeviceSpec.h"

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>

namespace zorvat {

class Clock;
class ConverterProbe;
class EmulatorLink;

// What a connection is for: device commands, or only looks at whether the
// converter is there (an emulator's state file is then read without its lock
// and never written, so a look never waits for a command).
enum class ConnectionUse { Commands, Looks };

class DeviceConnection {
public:
    // The link `spec` names; an emulator runs its time on `clock`. With `trace`
    // set, every report is logged on `traceOut`. Nothing, with `error` set, when
    // the emulator's state file cannot be read or this build has no USB transport.
    static std::unique_ptr<DeviceConnection> Open(const DeviceSpec& spec, Clock& clock, bool trace,
                                                  std::ostream& traceOut, Message* error = nullptr,
                                                  ConnectionUse use = ConnectionUse::Commands);
    // A link owned by the caller (an emulator or a test double), with the same
    // optional trace.
    static std::unique_ptr<DeviceConnection> Borrow(DeviceLink& link, bool trace, std::ostream& traceOut);

    ~DeviceConnection();
    DeviceConnection(const DeviceConnection&) = delete;
    DeviceConnection& operator=(const DeviceConnection&) = delete;

    // The link the flows use (the trace, when there is one).
    DeviceLink& Link();
    // The transport's own probe for the converter diagnosis (the USB link's,
    // the emulator's); null for a link without one (a recorded session, a test
    // double), which the diagnosis looks at through the link alone.
    ConverterProbe* Probe();
    // The transport's watch on converters coming and going (null without one:
    // the emulator, a test double).
    std::unique_ptr<ChangeWatch> WatchChanges(std::uint16_t vendorId, std::uint16_t productId);
    // An emulator kept in a state file: the connection holds the file's lock
    // for its life, so a program that keeps running drops it after each command.
    bool HoldsStateFile() const;

private:
    DeviceConnection() = default;
    void SetUp(DeviceLink& inner, bool trace, std::ostream& traceOut);

    std::unique_ptr<DeviceLink> m_owned;
    EmulatorLink* m_emulator = nullptr; // m_owned, when it is an emulator
    DeviceLink* m_inner = nullptr;
    std::unique_ptr<DeviceLink> m_tracer;
};

} // namespace zorvat
