// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
#include "device/Replay.h"

#include <cstdio>
#include <optional>
#include <sstream>

namespace zorvat {

namespace {

// "14:02:03.517 " and what follows it; nothing for other lines.
std::optional<std::string> EventOf(const std::string& line)
{
    // Any index past the end of the line counts as no digit, so the checks below never read
    // outside the string.
    const auto digit = [&](std::size_t i) { return i < line.size() && line[i] >= '0' && line[i] <= '9'; };
    // A trace line is a 12-character stamp, a space and at least one more character; "14:02:03.517
    // send 01" yields "send 01", while a bare stamp or a program message is dropped.
    if (line.size() < 14 || !digit(0) || !digit(1) || line[2] != ':' || !digit(3) || !digit(4) ||
        line[5] != ':' || !digit(6) || !digit(7) || line[8] != '.' || !digit(9) || !digit(10) || !digit(11) ||
        line[12] != ' ')
        return std::nullopt;
    return line.substr(13);
}

bool StartsWith(const std::string& text, const std::string& prefix)
{
    // A text shorter than the prefix compares unequal and gives false; an empty prefix matches any
    // text.
    return text.compare(0, prefix.size(), prefix) == 0;
}

// "busy (detail)" after "FAILED: " (a send, a read) or "failed: " (an open):
// the cause by its key and its detail; Other for a word that is no key.
std::pair<LinkCause, std::string> FailureOf(const std::string& rest)
{
    // Without " (" the whole rest is the key and the detail stays empty.
    std::string key = rest;
    std::string detail;
    if (const auto open = rest.find(" ("); open != std::string::npos) {
        key = rest.substr(0, open);
        // Skips " (" and drops the last character as the closing bracket: "busy (in use)" has open
        // 4, so the detail starts at 6 with length 13 - 4 - 3 = 6, giving "in use".
        detail = rest.substr(open + 2, rest.size() - open - 3);
    }
    return {CauseFromKey(key).value_or(LinkCause::Other), detail};
}

} // namespace

// Closing the handle is itself checked against the log: its destructor takes a "close <mode>
// <path>" line, so handles must be released in the recorded order. It holds its owner by reference
// and must not outlive the ReplayLink.
class ReplayLink::Handle final : public DeviceHandle {
public:
    Handle(ReplayLink& owner, std::string what) : Owner(owner), What(std::move(what)) {}
    ~Handle() override { Owner.Take("close " + What, "closed " + What); }
    ReplayLink& Owner;
    std::string What;
};

ReplayLink::ReplayLink(const std::string& log)
{
    std::istringstream in(log);
    std::string text;
    // Counts every line, skipped ones too, so a mismatch names the line as it stands in the log
    // file.
    std::size_t number = 0;
    while (std::getline(in, text)) {
        ++number;
        // Strips the carriage return of a CRLF log; otherwise outcomes such as "ok" would not
        // compare equal.
        if (!text.empty() && text.back() == '\r')
            text.pop_back();
        if (auto event = EventOf(text))
            m_lines.push_back({number, std::move(*event)});
    }
}

// On a mismatch the position does not move, so the next call is compared with the same line again;
// every mismatch is kept, but ClosingError reports only the first.
const ReplayLink::Line* ReplayLink::Take(const std::string& prefix, const std::string& what)
{
    if (m_next >= m_lines.size()) {
        m_mismatches.push_back("after the end of the log: " + what);
        return nullptr;
    }
    const Line& line = m_lines[m_next];
    if (!StartsWith(line.Event, prefix)) {
        m_mismatches.push_back("line " + std::to_string(line.Number) + ": " + what + ", the log has " +
                               line.Event);
        return nullptr;
    }
    ++m_next;
    return &line;
}

FindResult ReplayLink::FindDevicePath(std::uint16_t vendorId, std::uint16_t productId)
{
    const std::string ids = UsbIds(vendorId, productId);
    const std::string prefix = "find " + ids + " -> ";
    FindResult result;
    const Line* line = Take(prefix, "searched " + ids);
    // Without a matching line no path is set, so the search reads as not found, with a detail.
    if (line == nullptr) {
        result.Detail = "not in the recorded session";
        return result;
    }
    std::string path = line->Event.substr(prefix.size());
    if (const auto space = path.find(' '); space != std::string::npos)
        path.resize(space);
    // "none" in the log means the search found nothing; the path is left unset.
    if (path != "none")
        result.Path = path;
    return result;
}

OpenResult ReplayLink::Open(const char* mode, const std::string& path)
{
    const std::string what = std::string(mode) + ' ' + path;
    OpenResult result;
    // The trailing space keeps "open write /dev/a" from matching a log line for "/dev/a2".
    const Line* line = Take("open " + what + ' ', "opened " + what);
    if (line == nullptr) {
        result.Error = LinkCause::Other;
        result.Detail = "not in the recorded session";
        return result;
    }
    const std::string outcome = line->Event.substr(("open " + what + ' ').size());
    if (outcome == "ok") {
        result.Handle = std::make_unique<Handle>(*this, what);
        return result;
    }
    // "failed: busy (detail)": the cause by its key.
    const std::string failed = "failed: ";
    // An outcome without "failed: " is read as a cause key as it stands.
    auto [cause, detail] = FailureOf(StartsWith(outcome, failed) ? outcome.substr(failed.size()) : outcome);
    // A failed open never carries the None cause, even if the log's key maps to it.
    result.Error = cause == LinkCause::None ? LinkCause::Other : cause;
    result.Detail = std::move(detail);
    return result;
}

OpenResult ReplayLink::OpenDeviceForWrite(const std::string& path)
{
    return Open("write", path);
}

OpenResult ReplayLink::OpenDeviceForRead(const std::string& path)
{
    return Open("read", path);
}

TransferResult ReplayLink::SendReport(DeviceHandle&, const DeviceReport& report)
{
    const std::string hex = ToHex(report);
    // The report must match the log byte for byte through its hex form; the handle is not looked
    // at.
    const Line* line = Take("send " + hex, "sent " + hex);
    if (line == nullptr)
        return TransferResult::Failed(LinkCause::Other, "not in the recorded session");
    const std::string rest = line->Event.substr(("send " + hex).size());
    const std::string failed = " FAILED: ";
    // Nothing after the hex means the report was taken.
    if (StartsWith(rest, failed)) {
        auto [cause, detail] = FailureOf(rest.substr(failed.size()));
        return TransferResult::Failed(cause, detail);
    }
    return {};
}

ReadResult ReplayLink::ReadReport(DeviceHandle&, DeviceReport& report, std::uint32_t)
{
    const Line* line = Take("recv ", "read a report");
    if (line == nullptr)
        return {ReadStatus::Error, LinkCause::Other, "not in the recorded session"};
    // Drops "recv "; the rest is "timeout", "FAILED: cause (detail)" or the report in hex. The
    // timeout argument is not used.
    const std::string rest = line->Event.substr(5);
    if (StartsWith(rest, "timeout"))
        return ReadStatus::Timeout;
    if (StartsWith(rest, "FAILED: ")) {
        auto [cause, detail] = FailureOf(rest.substr(8));
        return {ReadStatus::Error, cause, detail};
    }
    if (const auto recorded = FromHex(rest)) {
        report = *recorded;
        return ReadStatus::Report;
    }
    // A line that cannot be parsed as hex is still taken, and it is also recorded as a mismatch.
    m_mismatches.push_back("line " + std::to_string(line->Number) + ": not a report: " + rest);
    return {ReadStatus::Error, LinkCause::Other, "not a report"};
}

std::vector<DeviceInfo> ReplayLink::Enumerate(std::uint16_t, std::uint16_t)
{
    // Consumes one "enumerate" line whatever it lists, and always answers with no devices.
    Take("enumerate ", "listed the converters");
    return {};
}

} // namespace zorvat
