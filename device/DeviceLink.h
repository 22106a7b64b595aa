// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
// The converter as the device commands see it: a search by vendor and product
// id, handles opened for writing and for reading, 49-byte output reports sent
// and input reports read with a time limit. The libusb transport
// (device/usb/UsbLink.h) and the converter emulator
// (device/emulator/Emulator.h) sit behind it; a hidapi transport (with
// hid_send_output_report, hidapi 0.15 or later) can be added beside them.
//
// A link is used by one thread at a time. Handles belong to the link that
// opened them and release the device when they are destroyed, on every path.
#pragma once

#include "base/Message.h"
#include "device/DeviceReport.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zorvat {

// Why an open, a send, a read or a whole request failed: the one list of link
// failures. Each cause has one machine key (for --json, traces and the
// emulator's state file) and one text of the catalogue (for people); the words
// are chosen only where a message is shown, from the table in DeviceLink.cpp.
enum class LinkCause {
    None,             // "none"
    NotFound,         // "notfound": the device went away since the search
    PermissionDenied, // "permission": the device node is not accessible to this user
    Busy,             // "busy": another program or driver holds the device
    Other,            // "other": the transport's own name for it is in the detail ("LIBUSB_ERROR_IO")
    Unplugged,        // "unplugged": the device was unplugged during the command
    Stalled,          // "stalled": the device answered a transfer with a stall
    TimedOut,         // "timeout": the device did not take or give a report within its time
    KeepsReplying,    // "replying": the converter never stopped sending replies, so no request was made
    ReportIdZero,     // "reportid0": a reply came with the reply mark but report id 0
};
using OpenError = LinkCause;

// The cause's machine key ("busy"), the same in every language.
const char* CauseKey(LinkCause cause);
// The cause of a machine key; nothing for a word that is no key.
std::optional<LinkCause> CauseFromKey(std::string_view key);
// The words for a link cause ("转换器正被其他程序占用"); None and Other give
// "其他错误".
Message CauseText(LinkCause cause);
// The cause's words, then the transport's name of the error in brackets when
// there is one, for the command line and logs: "没有权限打开转换器（LIBUSB_ERROR_ACCESS）".
Message CauseWithDetail(LinkCause cause, const std::string& detail);
// The line a flow shows after its own message: "原因：转换器正被其他程序占用";
// for Other, `detail` (the transport's name of the error, "LIBUSB_ERROR_IO")
// follows in brackets. Empty for LinkCause::None.
Message CauseLine(LinkCause cause, const std::string& detail = {});

// How a send went. Converts to true when the device took the report.
struct TransferResult {
    LinkCause Cause = LinkCause::None;
    std::string Detail; // the transport's name of the error, for Other
    explicit operator bool() const { return Cause == LinkCause::None; }
    static TransferResult Failed(LinkCause cause, std::string detail = {})
    {
        return TransferResult{cause, std::move(detail)};
    }
};

// An open device. Destroying it closes what the open took.
class DeviceHandle {
public:
    virtual ~DeviceHandle() = default;
    DeviceHandle() = default;
    DeviceHandle(const DeviceHandle&) = delete;
    DeviceHandle& operator=(const DeviceHandle&) = delete;
};

struct FindResult {
    std::string Path;        // empty: no converter found
    zorvat::Message Message; // a message the search shows before the caller's own (mostly empty)
    std::string Detail;      // what the transport said, for logs and the command line
};

struct OpenResult {
    std::unique_ptr<DeviceHandle> Handle; // null when the open failed
    OpenError Error = OpenError::None;
    std::string Detail;
    explicit operator bool() const { return Handle != nullptr; }
};

enum class ReadStatus { Report, Timeout, Error };

// How a read went: a report, nothing within the time, or an error and its cause.
struct ReadResult {
    ReadStatus Status = ReadStatus::Error;
    LinkCause Cause = LinkCause::None; // for Error
    std::string Detail;
    ReadResult(ReadStatus status = ReadStatus::Error, LinkCause cause = LinkCause::None,
               std::string detail = {})
        : Status(status), Cause(cause), Detail(std::move(detail))
    {
    }
    bool operator==(ReadStatus status) const { return Status == status; }
};

// Which converter this is, for what this computer keeps about it (the record
// of what each memory holds): its USB serial number where it gives one, and
// the USB port it is plugged into. Converters mostly give no serial number;
// they are then known by their port, so one plugged into another port is
// another converter to the record, and another one plugged into the same port
// is the same.
struct ConverterIdentity {
    std::string Serial;   // empty when the converter gives none (or it could not be read)
    std::string PortPath; // the bus and the port numbers from the root hub: "1-2.4"; empty when unknown
    // The name its records go under: "serial:<serial>", else "port:<bus-ports>";
    // empty when neither is known (then nothing is recorded).
    std::string Key() const
    {
        if (!Serial.empty())
            return "serial:" + Serial;
        return PortPath.empty() ? std::string() : "port:" + PortPath;
    }
    bool operator==(const ConverterIdentity&) const = default;
};

// One converter as `zorvatctl devices` lists it.
struct DeviceInfo {
    std::string Path;
    int Bus = 0;
    int Address = 0;
    std::uint16_t VendorId = 0;
    std::uint16_t ProductId = 0;
    bool Openable = false;
    OpenError Error = OpenError::None;
    std::string Detail;
    ConverterIdentity Identity; // the serial number only where the device could be opened
};

// Says when the converters present may have changed (plugged, unplugged), so
// that a watcher need not look again and again while nothing happens.
class ChangeWatch {
public:
    virtual ~ChangeWatch() = default;
    // Returns true at a change, false when `maxMs` passed without one or
    // Interrupt was called.
    virtual bool Wait(std::uint32_t maxMs) = 0;
    // Ends a Wait on another thread at once (and the next one, if none runs).
    virtual void Interrupt() = 0;
};

class DeviceLink {
public:
    virtual ~DeviceLink() = default;

    // The first present device with these ids, in the platform's order.
    virtual FindResult FindDevicePath(std::uint16_t vendorId, std::uint16_t productId) = 0;

    // A write handle and a read handle of the same path may be open together.
    virtual OpenResult OpenDeviceForWrite(const std::string& path) = 0;
    virtual OpenResult OpenDeviceForRead(const std::string& path) = 0;

    // Sends one output report, report id (byte 0) included. True when the
    // device took it; otherwise why not.
    virtual TransferResult SendReport(DeviceHandle& handle, const DeviceReport& report) = 0;

    // Waits at most `timeoutMs` for one input report. Only a report that
    // arrived is written into `report` (byte 0 is its report id); a short
    // report is padded with zeros.
    virtual ReadResult ReadReport(DeviceHandle& handle, DeviceReport& report, std::uint32_t timeoutMs) = 0;

    // Every present device with these ids, and whether it can be opened.
    virtual std::vector<DeviceInfo> Enumerate(std::uint16_t vendorId, std::uint16_t productId) = 0;

    // Which converter is at `path` (as the search found it), for the record of
    // what its memories hold; nothing known by default (then nothing is
    // recorded). Asked while a command holds the converter open.
    virtual ConverterIdentity IdentityOf(const std::string& path)
    {
        (void)path;
        return {};
    }

    // What went wrong after the last handle closed that makes the command
    // fail (an emulator whose state file could not be saved), as the message
    // shown: a line for the user, then the reason; empty when nothing did. A
    // flow asks before it shows "完成"; this is the one place that says so.
    virtual Message ClosingError() const { return {}; }

    // A watch on devices with these ids that lives on after the link; null
    // when the transport cannot tell of changes (then a watcher looks again
    // now and then).
    virtual std::unique_ptr<ChangeWatch> WatchChanges(std::uint16_t vendorId, std::uint16_t productId)
    {
        (void)vendorId;
        (void)productId;
        return nullptr;
    }
};

// The message shown after an open failed for lack of permission: what is
// wrong and how to fix it (the udev rule, reloading the rules, replugging), as
// one entry of the catalogue.
Message PermissionHint();

} // namespace zorvat
