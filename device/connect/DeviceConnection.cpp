// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
#include "device/connect/DeviceConnection.h"

#include "base/FileIo.h"
#include "device/Clock.h"
#include "device/Replay.h"
#include "device/Trace.h"
#include "device/doctor/ConverterProbe.h"
#include "device/emulator/Emulator.h"
#ifdef ZORVAT_HAVE_USB
#include "device/usb/UsbLink.h"
#endif

namespace zorvat {

namespace {
// A trace of the largest firmware transfer is some 8 MiB.
constexpr std::size_t kReplayLimit = std::size_t{64} << 20;
} // namespace

std::unique_ptr<DeviceConnection> DeviceConnection::Open(const DeviceSpec& spec, Clock& clock, bool trace,
                                                         std::ostream& traceOut, Message* error,
                                                         ConnectionUse use)
{
    // The constructor is private, so make_unique cannot reach it; the object is created with `new`
    // inside the class instead.
    std::unique_ptr<DeviceConnection> connection(new DeviceConnection);
    if (spec.Type == DeviceSpec::Kind::Emulator) {
        // An empty state file name: a fresh emulator kept in memory for the life of the link.
        auto emulator =
            EmulatorLink::FromStateFile(spec.StateFile, clock, error,
                                        use == ConnectionUse::Looks ? EmulatorLink::StateAccess::Look
                                                                    : EmulatorLink::StateAccess::Command);
        if (!emulator)
            return nullptr;
        // The raw pointer is taken before ownership moves into `m_owned`, and it stays valid as
        // long as `m_owned` lives. HoldsStateFile relies on it.
        connection->m_emulator = emulator.get();
        connection->m_owned = std::move(emulator);
    } else if (spec.Type == DeviceSpec::Kind::Replay) {
        // The whole recorded session is read at once, up to kReplayLimit (64 MiB). A missing or
        // oversized file fails with the path and the reason.
        const FileReadResult log = ReadRegularFile(spec.StateFile, kReplayLimit);
        if (!log.Ok()) {
            if (error)
                *error = Message(Msg::ReplayCannotRead, {spec.StateFile.string(), log.Reason});
            return nullptr;
        }
        connection->m_owned = std::make_unique<ReplayLink>(log.Bytes);
    } else {
#ifdef ZORVAT_HAVE_USB
        connection->m_owned = std::make_unique<UsbLink>();
#else
        // A build without USB cannot open a "usb" spec at all, so this fails and returns nothing.
        if (error)
            *error = Message(Msg::NoUsbTransport);
        return nullptr;
#endif
    }
    // Every successful kind ends here, with `m_inner` pointing at the owned link.
    connection->SetUp(*connection->m_owned, trace, traceOut);
    return connection;
}

std::unique_ptr<DeviceConnection> DeviceConnection::Borrow(DeviceLink& link, bool trace,
                                                           std::ostream& traceOut)
{
    std::unique_ptr<DeviceConnection> connection(new DeviceConnection);
    // `m_owned` stays null here, so the caller's link must outlive the connection.
    connection->SetUp(link, trace, traceOut);
    return connection;
}

// Members are destroyed in reverse order, so `m_tracer`, which refers to the inner link, goes
// before `m_owned`.
DeviceConnection::~DeviceConnection() = default;

void DeviceConnection::SetUp(DeviceLink& inner, bool trace, std::ostream& traceOut)
{
    m_inner = &inner;
    // The tracer holds references to `inner` and `traceOut`, so the stream must outlive the
    // connection.
    if (trace)
        m_tracer = std::make_unique<TracingLink>(inner, traceOut);
}

DeviceLink& DeviceConnection::Link()
{
    // Flows get the traced link whenever tracing was asked for, so every report they exchange is
    // logged.
    return m_tracer ? *m_tracer : *m_inner;
}

ConverterProbe* DeviceConnection::Probe()
{
    // The cast is made on the untraced link, so the probe's own steps are never traced. It gives
    // null when the inner link's type does not derive from ConverterProbe.
    return dynamic_cast<ConverterProbe*>(m_inner);
}

std::unique_ptr<ChangeWatch> DeviceConnection::WatchChanges(std::uint16_t vendorId, std::uint16_t productId)
{
    return m_inner->WatchChanges(vendorId, productId);
}

bool DeviceConnection::HoldsStateFile() const
{
    // This is false for Borrow and for USB or replay links, where `m_emulator` stays null.
    return m_emulator && m_emulator->HoldsStateFile();
}

} // namespace zorvat
