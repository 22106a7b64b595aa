// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
// The real converter over USB with libusb-1.0.
//
// Why not hidraw: on Linux the hid-sony driver binds 054C:0268; through hidraw
// our output reports would go out without their report id byte and the input
// reports would come back with bytes 41..48 swapped in pairs. So the link
// detaches the kernel driver from the HID interface for the time of a command,
// sends each 49-byte report, report id included, as a HID SET_REPORT (Output,
// report id 1) control transfer, and reads input reports from the interrupt IN
// endpoint. The kernel driver gets the interface back when the last handle of
// the device is closed.
//
// Paths look like "usb:BUS:ADDRESS". A write handle and a read handle of one
// path share one opened and claimed device.
#pragma once

#include "device/DeviceLink.h"
#include "device/doctor/ConverterProbe.h"

#include <map>
#include <memory>
#include <string>

struct libusb_context;

namespace zorvat {

class UsbLink final : public DeviceLink, public ConverterProbe {
public:
    // Starts a libusb context. When that fails the link finds nothing and says
    // why in FindResult::Detail.
    //
    // Test programs set the environment variable ZORVAT_FORBID_USB: then making
    // a UsbLink stops the program at once with a message, so that no test can
    // reach real hardware by mistake.
    UsbLink();
    ~UsbLink() override;

    FindResult FindDevicePath(std::uint16_t vendorId, std::uint16_t productId) override;
    OpenResult OpenDeviceForWrite(const std::string& path) override;
    OpenResult OpenDeviceForRead(const std::string& path) override;
    TransferResult SendReport(DeviceHandle& handle, const DeviceReport& report) override;
    ReadResult ReadReport(DeviceHandle& handle, DeviceReport& report, std::uint32_t timeoutMs) override;
    std::vector<DeviceInfo> Enumerate(std::uint16_t vendorId, std::uint16_t productId) override;
    // The serial number (when the device has one) and the port path ("1-2.4").
    ConverterIdentity IdentityOf(const std::string& path) override;
    // libusb's hotplug events, where this libusb has them.
    std::unique_ptr<ChangeWatch> WatchChanges(std::uint16_t vendorId, std::uint16_t productId) override;

    // The converter diagnosis. TryAccess opens the device once to look at the
    // kernel driver, then as a command does (detach, claim) and closes it.
    std::string TransportName() const override { return "libusb"; }
    bool TransportStarted(std::string* error) override;
    std::vector<ProbedConverter> ListConverters() override;
    ConverterAccess TryAccess(const ProbedConverter& converter) override;

    static constexpr const char* kForbidVariable = "ZORVAT_FORBID_USB";

    struct HidInterface;

private:
    struct Session;
    class Handle;
    OpenResult Open(const std::string& path);

    std::shared_ptr<libusb_context> m_context;
    std::string m_initError;
    std::map<std::string, std::weak_ptr<Session>> m_sessions;
};

} // namespace zorvat
