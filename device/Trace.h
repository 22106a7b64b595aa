// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
// --trace: a DeviceLink that passes everything on to another link and writes
// each step, every report sent and received in full, with a millisecond time
// stamp, to a stream (stderr in the editor and zorvatctl), so that a user can
// send the log of a failing exchange.
//
//   14:02:03.517 find 054c:0268 -> usb:1:5
//   14:02:03.519 open write usb:1:5 ok
//   14:02:03.520 send 0181000000...   (98 hex digits)
//   14:02:03.544 recv 0111...
#pragma once

#include "device/DeviceLink.h"

#include <functional>
#include <iosfwd>
#include <mutex>

namespace zorvat {

class TracingLink final : public DeviceLink {
public:
    // `stamp` gives the time stamp of a line; by default the local wall-clock
    // time with milliseconds.
    TracingLink(DeviceLink& inner, std::ostream& out, std::function<std::string()> stamp = {});

    FindResult FindDevicePath(std::uint16_t vendorId, std::uint16_t productId) override;
    OpenResult OpenDeviceForWrite(const std::string& path) override;
    OpenResult OpenDeviceForRead(const std::string& path) override;
    TransferResult SendReport(DeviceHandle& handle, const DeviceReport& report) override;
    ReadResult ReadReport(DeviceHandle& handle, DeviceReport& report, std::uint32_t timeoutMs) override;
    std::vector<DeviceInfo> Enumerate(std::uint16_t vendorId, std::uint16_t productId) override;

    // Not a step with the converter's reports: passed on without a line.
    ConverterIdentity IdentityOf(const std::string& path) override { return m_inner.IdentityOf(path); }
    Message ClosingError() const override { return m_inner.ClosingError(); }

    static std::string WallClockStamp();

private:
    class Handle;
    OpenResult Wrap(OpenResult inner, const char* mode, const std::string& path);
    void Line(const std::string& text);

    DeviceLink& m_inner;
    std::ostream& m_out;
    std::function<std::string()> m_stamp;
    std::mutex m_mutex;
};

} // namespace zorvat
