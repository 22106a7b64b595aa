// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
// A converter played back from a --trace log: each call of the link takes the
// next line of the log and must be what the log says was done then (the same
// search, the same open, the same report byte for byte); reads answer with the
// report, the timeout or the failure the log recorded. A log that a user sends
// from a real converter thus runs the flows again here, and a recorded session
// kept with the tests proves that every report still goes out as it did.
//
// The time stamps are not looked at.
#pragma once

#include "device/DeviceLink.h"

#include <string>
#include <vector>

namespace zorvat {

class ReplayLink final : public DeviceLink {
public:
    // The lines of a --trace log ("HH:MM:SS.mmm event ..."); lines that are
    // not trace lines (the program's own messages) are passed over.
    explicit ReplayLink(const std::string& log);

    FindResult FindDevicePath(std::uint16_t vendorId, std::uint16_t productId) override;
    OpenResult OpenDeviceForWrite(const std::string& path) override;
    OpenResult OpenDeviceForRead(const std::string& path) override;
    TransferResult SendReport(DeviceHandle& handle, const DeviceReport& report) override;
    ReadResult ReadReport(DeviceHandle& handle, DeviceReport& report, std::uint32_t timeoutMs) override;
    std::vector<DeviceInfo> Enumerate(std::uint16_t vendorId, std::uint16_t productId) override;

    // The log lines no call has taken yet.
    std::size_t LinesLeft() const { return m_lines.size() - m_next; }
    // Once every handle is closed: the first mismatch, or the lines the
    // command left out, so that it fails when it did not go as recorded.
    Message ClosingError() const override
    {
        if (!m_mismatches.empty())
            return Message(Msg::ReplayDiffers).Then(Msg::ReplayWentOtherwise, {m_mismatches[0]});
        if (LinesLeft() > 0)
            return Message(Msg::ReplayDiffers).Then(Msg::ReplayGoesOn, {LinesLeft()});
        return {};
    }

private:
    class Handle;
    struct Line {
        std::size_t Number = 0; // in the log, from 1
        std::string Event;      // the line without its time stamp
    };
    // The next line when it starts with `prefix`; a mismatch (and nothing) otherwise.
    const Line* Take(const std::string& prefix, const std::string& what);
    OpenResult Open(const char* mode, const std::string& path);

    std::vector<Line> m_lines;
    std::size_t m_next = 0;
    std::vector<std::string> m_mismatches; // calls that did not follow the log, in order
};

} // namespace zorvat
