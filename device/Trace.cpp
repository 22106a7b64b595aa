// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
#include "device/Trace.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <ostream>

namespace zorvat {

// A traced handle holds the inner one and says when it is closed.
class TracingLink::Handle final : public DeviceHandle {
public:
    // `What` is the mode and path, such as "write usb:1:5", and it becomes the text of the "close"
    // line. The handle keeps a reference to `Owner`, so the TracingLink must outlive every handle
    // it hands out.
    Handle(TracingLink& owner, std::unique_ptr<DeviceHandle> inner, std::string what)
        : Owner(owner), Inner(std::move(inner)), What(std::move(what))
    {
    }
    ~Handle() override
    {
        // The inner handle is released before the line is written, so "close" is logged only once
        // the real device handle has been closed.
        Inner.reset();
        Owner.Line("close " + What);
    }
    TracingLink& Owner;
    std::unique_ptr<DeviceHandle> Inner;
    std::string What;
};

// An empty `stamp` falls back to WallClockStamp, so `m_stamp` is never empty when Line calls it.
TracingLink::TracingLink(DeviceLink& inner, std::ostream& out, std::function<std::string()> stamp)
    : m_inner(inner), m_out(out), m_stamp(stamp ? std::move(stamp) : WallClockStamp)
{
}

std::string TracingLink::WallClockStamp()
{
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    // The milliseconds past the whole second: a time of …3517 ms since the epoch gives 517, and
    // the stamp reads "14:02:03.517".
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm local{};
    // localtime_r (POSIX) fills the caller's own `tm` rather than a shared static one, so stamps
    // taken on several threads do not clash.
    localtime_r(&seconds, &local);
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d.%03d", local.tm_hour, local.tm_min, local.tm_sec,
                  static_cast<int>(ms));
    return text;
}

void TracingLink::Line(const std::string& text)
{
    // The lock keeps each line whole when several threads trace at once. The flush after every
    // line means the log holds every step written before a hang or crash.
    std::lock_guard lock(m_mutex);
    m_out << m_stamp() << ' ' << text << '\n';
    m_out.flush();
}

namespace {
} // namespace

FindResult TracingLink::FindDevicePath(std::uint16_t vendorId, std::uint16_t productId)
{
    // The inner search runs first and its result is returned unchanged; an empty path is logged as
    // "none".
    FindResult result = m_inner.FindDevicePath(vendorId, productId);
    std::string line =
        "find " + UsbIds(vendorId, productId) + " -> " + (result.Path.empty() ? "none" : result.Path);
    if (!result.Detail.empty())
        line += " (" + result.Detail + ")";
    Line(line);
    return result;
}

OpenResult TracingLink::Wrap(OpenResult inner, const char* mode, const std::string& path)
{
    // A failed open is logged with its cause key and detail, and the inner result is returned as
    // it is, with no wrapper.
    if (!inner) {
        Line(std::string("open ") + mode + ' ' + path + " failed: " + CauseKey(inner.Error) +
             (inner.Detail.empty() ? "" : " (" + inner.Detail + ")"));
        return inner;
    }
    Line(std::string("open ") + mode + ' ' + path + " ok");
    OpenResult outer;
    // Only a successful open gets a Handle wrapper, so that its close is logged; the outer
    // result's other fields keep their defaults.
    outer.Handle = std::make_unique<Handle>(*this, std::move(inner.Handle), std::string(mode) + ' ' + path);
    return outer;
}

OpenResult TracingLink::OpenDeviceForWrite(const std::string& path)
{
    return Wrap(m_inner.OpenDeviceForWrite(path), "write", path);
}

OpenResult TracingLink::OpenDeviceForRead(const std::string& path)
{
    return Wrap(m_inner.OpenDeviceForRead(path), "read", path);
}

namespace {
// The suffix appended to a failed line: " FAILED: " and the cause key, then the detail in
// parentheses when there is one.
std::string Failure(LinkCause cause, const std::string& detail)
{
    return std::string(" FAILED: ") + CauseKey(cause) + (detail.empty() ? "" : " (" + detail + ")");
}
} // namespace

TransferResult TracingLink::SendReport(DeviceHandle& handle, const DeviceReport& report)
{
    // The cast assumes `handle` came from this link's Wrap; the inner link is given the handle
    // that the wrapper holds. The full report is logged after the send, with the failure suffix
    // when the send failed.
    TransferResult sent = m_inner.SendReport(*static_cast<Handle&>(handle).Inner, report);
    Line("send " + ToHex(report) + (sent ? "" : Failure(sent.Cause, sent.Detail)));
    return sent;
}

ReadResult TracingLink::ReadReport(DeviceHandle& handle, DeviceReport& report, std::uint32_t timeoutMs)
{
    // Each of the three read statuses writes exactly one line; a timeout line repeats the limit
    // that was asked for.
    ReadResult status = m_inner.ReadReport(*static_cast<Handle&>(handle).Inner, report, timeoutMs);
    switch (status.Status) {
    case ReadStatus::Report:
        Line("recv " + ToHex(report));
        break;
    case ReadStatus::Timeout:
        Line("recv timeout (limit " + std::to_string(timeoutMs) + " ms)");
        break;
    case ReadStatus::Error:
        Line("recv" + Failure(status.Cause, status.Detail));
        break;
    }
    return status;
}

std::vector<DeviceInfo> TracingLink::Enumerate(std::uint16_t vendorId, std::uint16_t productId)
{
    // Only the count of devices found is logged, not their paths.
    std::vector<DeviceInfo> devices = m_inner.Enumerate(vendorId, productId);
    Line("enumerate " + UsbIds(vendorId, productId) + ": " + std::to_string(devices.size()) + " found");
    return devices;
}

} // namespace zorvat
