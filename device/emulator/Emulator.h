// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
// An emulated converter behind the DeviceLink interface, for tests, for demos
// without hardware, and for users who want to see what the editor would send.
//
// It behaves like the real converter as far as we know it: two key map
// memories written by the reports 0x11/0x12 and 0x21/0x22; the read requests
// 0x81..0x84 answered with a reply (byte 0 = 0x01, byte 1 = 0x11, the stored
// bytes in the layout of the write reports); controller-state input reports
// without the reply mark streaming between replies; binary file reports taken
// in. A fresh emulator holds two key maps as a new key map writes them.
//
// Faults a test (or a state file) can set make it misbehave the ways a real
// converter can.
#pragma once

#include "base/Digest.h"
#include "base/FileIo.h"
#include "device/Clock.h"
#include "device/DeviceLink.h"
#include "device/doctor/ConverterProbe.h"

#include <array>
#include <cstddef>
#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zorvat {

struct EmulatorFaults {
    bool Absent = false;                    // the search finds nothing
    OpenError OpenFails = OpenError::None;  // found, but every open fails so (permission, busy)
    std::vector<std::uint8_t> SilentOn;     // read requests that get no reply
    int NoiseBeforeReply = 0;               // unmarked reports sent before each reply
    std::vector<std::uint8_t> ZeroIdOn;     // read requests whose reply has 0 in byte 0
    std::optional<std::size_t> UnplugAfter; // gone once this many reports were taken in
    bool Quiet = false;                     // no controller-state stream between replies
    int RepeatReplies = 0;                  // each reply sent this many times more
    bool IgnoreWrites = false;              // write reports taken, the memories kept as they were
    OpenError SendFails = OpenError::None;  // every report sent is refused so (stalled, timeout, ...)
    bool DriverUnbound = false;             // the kernel's driver is not bound (a command crashed holding it)
    bool operator==(const EmulatorFaults&) const = default;
};

// What the state keeps of a binary file transfer instead of its bytes: how
// many payload bytes the data reports carried (the last report's padding
// included) and their 64-bit FNV-1a digest, enough to tell which file was sent.
struct FirmwareSummary {
    std::uint64_t Bytes = 0;
    std::uint64_t Fnv1a64 = kFnv1a64Offset; // base/Digest.h
    bool Complete = false;                  // the end report came
    bool operator==(const FirmwareSummary&) const = default;
};

class Emulator {
public:
    Emulator(); // a fresh converter

    // --- state ---------------------------------------------------------------
    EmulatorFaults Faults;
    std::vector<DeviceReport> Received; // every report taken in, in order
    // Binary file reports (0xCC, 0xCD) taken in that Received does not hold:
    // a state file keeps only their number and the last transfer's summary,
    // so that it does not grow by each file sent. They count for UnplugAfter.
    std::size_t BinaryReportsNotKept = 0;
    std::optional<FirmwareSummary> LastFirmware; // of the last binary file transfer
    // The last write report of each kind: 0x11, 0x12 (key map 1), 0x21, 0x22 (key map 2).
    std::array<DeviceReport, 4> Memory{};
    std::uint32_t ReportIntervalMs = 4; // one input report every so many ms
    // A command holds the converter (as the USB link detaches the kernel's
    // driver); false again once its last handle closed. Saved at both moments,
    // so a state file left with true tells of a command that never gave it back.
    bool DriverDetached = false;
    // Which converter it is (DeviceLink::IdentityOf): no serial number, as
    // most converters give none, and the port its path names.
    std::string Serial;
    std::string PortPath = "1-2";

    bool Present() const;
    bool Unplugged() const;
    // The fault that makes the converter missing, as the state file names it:
    // "faults.absent" or "faults.unplugAfter".
    const char* MissingBecause() const;

    // A report sent to the converter; why not, when it did not take it.
    TransferResult Take(const DeviceReport& report);
    // The next input report, waiting on `clock` at most `timeoutMs`. Reports
    // already waiting (replies and the reports before them) come at once; the
    // controller-state stream comes one report per ReportIntervalMs.
    ReadResult NextInput(DeviceReport& report, std::uint32_t timeoutMs, Clock& clock);

    // What a reply to `request` (0x81..0x84) carries, from the memories.
    DeviceReport ReplyTo(std::uint8_t request) const;

    // --- state file ---------------------------------------------------------------
    std::string ToJson() const;
    // Null, with `error` saying why (naming the member), for a text that is no
    // state file.
    static std::optional<Emulator> FromJson(const std::string& text, Message* error = nullptr);

private:
    void NoteBinaryReport(const DeviceReport& report);

    std::deque<DeviceReport> m_pending; // input reports due before the stream goes on
    std::uint32_t m_noiseCounter = 0;
    std::uint8_t m_lastCommand = 0; // of the last report taken in
};

// The emulator as a DeviceLink. Either it works on an Emulator owned by the
// caller (tests change its faults and look at what it took in), or it owns one
// kept in a JSON state file: loaded when the link is made, saved each time the
// last open handle is closed.
class EmulatorLink final : public DeviceLink, public ConverterProbe {
public:
    EmulatorLink(Emulator& emulator, Clock& clock);
    // How a link made from a state file holds the file.
    enum class StateAccess {
        // For device commands: the file is locked for the life of the link (a
        // command on the same file waits for it, at most kStateLockWaitMs) and
        // saved each time the last handle closes.
        Command,
        // For a look at whether the converter is there: the file is read as it
        // is, without the lock, and never written.
        Look,
    };
    static constexpr std::uint32_t kStateLockWaitMs = 15000;

    // A missing file gives a fresh emulator (the file is made at the first save).
    // Only a regular file is read: a FIFO, a device or a folder is refused at
    // once, and so is a file beyond 64 MiB.
    static std::unique_ptr<EmulatorLink> FromStateFile(const std::filesystem::path& file, Clock& clock,
                                                       Message* error = nullptr,
                                                       StateAccess access = StateAccess::Command);
    ~EmulatorLink() override;

    FindResult FindDevicePath(std::uint16_t vendorId, std::uint16_t productId) override;
    OpenResult OpenDeviceForWrite(const std::string& path) override;
    OpenResult OpenDeviceForRead(const std::string& path) override;
    TransferResult SendReport(DeviceHandle& handle, const DeviceReport& report) override;
    ReadResult ReadReport(DeviceHandle& handle, DeviceReport& report, std::uint32_t timeoutMs) override;
    std::vector<DeviceInfo> Enumerate(std::uint16_t vendorId, std::uint16_t productId) override;
    ConverterIdentity IdentityOf(const std::string& path) override;

    // The converter diagnosis: the faults as the checks meet them on real
    // hardware: "permission" and "other" fail the open, "busy" the claim; the
    // driver is not bound with "driverUnbound", or when a command left the
    // converter detached (a state file saved with "kernelDriver": "detached").
    std::string TransportName() const override { return "emulator"; }
    bool TransportStarted(std::string*) override { return true; }
    std::vector<ProbedConverter> ListConverters() override;
    ConverterAccess TryAccess(const ProbedConverter& converter) override;

    Emulator& State() { return *m_emulator; }
    // Made from a state file for commands: the file is locked while the link lives.
    bool HoldsStateFile() const { return m_lock != nullptr; }
    int OpenHandleCount() const { return m_openHandles; }
    // Writes the state file now (nothing to do without one), in one atomic
    // replace, under the lock the link holds on the file for its life (another
    // command on the same file waits for it). `calls` lets tests make a system
    // call fail.
    bool Save(Message* error = nullptr, FileSystemCalls& calls = SystemCalls());
    // Why the last save after a command failed, as the flows show it before
    // their "完成"; empty when it worked.
    Message ClosingError() const override
    {
        return m_saveError.Empty() ? Message() : Message(Msg::EmulatorCannotSave).Then(m_saveError);
    }

    static constexpr const char* kPath = "emulator:1-2";

private:
    class Handle;
    OpenResult Open();
    void HandleClosed();

    std::unique_ptr<Emulator> m_owned;
    Emulator* m_emulator;
    Clock& m_clock;
    std::filesystem::path m_stateFile;
    int m_openHandles = 0;
    Message m_saveError;
    std::unique_ptr<FileLock> m_lock; // on the state file, for the life of the link
};

} // namespace zorvat
