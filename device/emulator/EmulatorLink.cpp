// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
#include "device/emulator/Emulator.h"

#include <utility>

namespace zorvat {

namespace {

// The state file keeps every report the emulated converter took in, about 110
// bytes each, but binary file reports only as a count and a digest. 64 MiB
// holds any test's history and the binary reports of state files written
// before (a whole transfer of the largest .bin file took some 7 MiB); a larger
// file is no state file this program wrote.
constexpr std::size_t kStateFileLimit = std::size_t{64} << 20;

} // namespace

class EmulatorLink::Handle final : public DeviceHandle {
public:
    explicit Handle(EmulatorLink& owner) : Owner(owner) {}
    ~Handle() override { Owner.HandleClosed(); }
    EmulatorLink& Owner;
};

EmulatorLink::EmulatorLink(Emulator& emulator, Clock& clock) : m_emulator(&emulator), m_clock(clock) {}

EmulatorLink::~EmulatorLink() = default;

std::unique_ptr<EmulatorLink> EmulatorLink::FromStateFile(const std::filesystem::path& file, Clock& clock,
                                                          Message* error, StateAccess access)
{
    // One command at a time on a state file: the next waits here until this
    // one's link is gone, so no update is lost between two reads and saves.
    std::unique_ptr<FileLock> lock;
    if (!file.empty() && access == StateAccess::Command) {
        Message why;
        lock = FileLock::Acquire(file, kStateLockWaitMs, &why);
        if (!lock) {
            if (error)
                *error = Message(Msg::EmulatorCannotLock, {why});
            return nullptr;
        }
    }

    auto owned = std::make_unique<Emulator>();
    const FileReadResult read = ReadRegularFile(file, kStateFileLimit);
    if (!read.Ok() && read.Result != FileReadResult::Outcome::Missing) {
        if (error)
            *error = Message(Msg::EmulatorCannotRead, {file.string(), read.Reason});
        return nullptr;
    }
    if (read.Ok()) {
        Message why;
        auto loaded = Emulator::FromJson(read.Bytes, &why);
        if (!loaded) {
            if (error)
                *error = Message(Msg::EmulatorBadState, {file.string(), why});
            return nullptr;
        }
        *owned = std::move(*loaded);
    }
    auto link = std::make_unique<EmulatorLink>(*owned, clock);
    link->m_owned = std::move(owned);
    if (access == StateAccess::Command)
        link->m_stateFile = file; // a look never saves
    link->m_lock = std::move(lock);
    return link;
}

bool EmulatorLink::Save(Message* error, FileSystemCalls& calls)
{
    if (m_stateFile.empty())
        return true;
    Message why;
    if (WriteFileAtomically(m_stateFile, m_emulator->ToJson(), &why, calls))
        return true;
    if (error)
        *error = Message(Msg::EmulatorStateFile, {why});
    return false;
}

void EmulatorLink::HandleClosed()
{
    if (--m_openHandles == 0) {
        m_emulator->DriverDetached = false;
        m_saveError = {};
        Save(&m_saveError);
    }
}

FindResult EmulatorLink::FindDevicePath(std::uint16_t vendorId, std::uint16_t productId)
{
    FindResult result;
    if (vendorId == kConverterVendorId && productId == kConverterProductId && m_emulator->Present())
        result.Path = kPath;
    else
        result.Detail = m_emulator->MissingBecause();
    return result;
}

OpenResult EmulatorLink::Open()
{
    OpenResult result;
    if (!m_emulator->Present()) {
        result.Error = OpenError::NotFound;
        result.Detail = m_emulator->MissingBecause();
    } else if (m_emulator->Faults.OpenFails != OpenError::None) {
        result.Error = m_emulator->Faults.OpenFails;
        result.Detail = "emulated fault";
    } else {
        if (m_openHandles++ == 0 && !m_stateFile.empty()) {
            m_emulator->DriverDetached = true;
            m_saveError = {};
            Save(&m_saveError);
        }
        result.Handle = std::make_unique<Handle>(*this);
    }
    return result;
}

OpenResult EmulatorLink::OpenDeviceForWrite(const std::string& path)
{
    if (path != kPath) {
        OpenResult result;
        result.Error = OpenError::NotFound;
        result.Detail = "no emulated device at " + path;
        return result;
    }
    return Open();
}

OpenResult EmulatorLink::OpenDeviceForRead(const std::string& path)
{
    return OpenDeviceForWrite(path);
}

TransferResult EmulatorLink::SendReport(DeviceHandle&, const DeviceReport& report)
{
    return m_emulator->Take(report);
}

ReadResult EmulatorLink::ReadReport(DeviceHandle&, DeviceReport& report, std::uint32_t timeoutMs)
{
    return m_emulator->NextInput(report, timeoutMs, m_clock);
}

std::vector<DeviceInfo> EmulatorLink::Enumerate(std::uint16_t vendorId, std::uint16_t productId)
{
    std::vector<DeviceInfo> devices;
    if (vendorId != kConverterVendorId || productId != kConverterProductId || !m_emulator->Present())
        return devices;
    DeviceInfo info;
    info.Path = kPath;
    info.Bus = 1;
    info.Address = 2;
    info.VendorId = vendorId;
    info.ProductId = productId;
    info.Error = m_emulator->Faults.OpenFails;
    info.Openable = info.Error == OpenError::None;
    if (!info.Openable)
        info.Detail = "emulated fault";
    // As over USB: the serial number is read only from a converter that opens.
    info.Identity = {info.Openable ? m_emulator->Serial : std::string(), m_emulator->PortPath};
    devices.push_back(info);
    return devices;
}

ConverterIdentity EmulatorLink::IdentityOf(const std::string& path)
{
    if (path != kPath || !m_emulator->Present())
        return {};
    return {m_emulator->Serial, m_emulator->PortPath};
}

std::vector<ProbedConverter> EmulatorLink::ListConverters()
{
    std::vector<ProbedConverter> converters;
    for (const DeviceInfo& info : Enumerate(kConverterVendorId, kConverterProductId))
        converters.push_back({info.Path, info.Bus, info.Address, {}}); // no device node
    return converters;
}

ConverterAccess EmulatorLink::TryAccess(const ProbedConverter& converter)
{
    ConverterAccess access;
    if (converter.Path != kPath || !m_emulator->Present()) {
        access.Open = {LinkCause::NotFound,
                       m_emulator->Present() ? "no such converter" : m_emulator->MissingBecause()};
        return access;
    }
    const LinkCause fault = m_emulator->Faults.OpenFails;
    if (fault != LinkCause::None && fault != LinkCause::Busy) {
        access.Open = {fault, "emulated fault"};
        return access;
    }
    const bool leftDetached = m_emulator->DriverDetached && m_openHandles == 0;
    access.Driver =
        m_emulator->Faults.DriverUnbound || leftDetached ? DriverState::NotBound : DriverState::Bound;
    if (fault == LinkCause::Busy)
        access.Claim = {fault, "emulated fault"};
    return access;
}

} // namespace zorvat
