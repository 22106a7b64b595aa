// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
#include "device/DeviceLink.h"

#include "device/DeviceFlows.h"

#include <cstddef>
#include <iterator>

namespace zorvat {

namespace {

// Each cause with its machine key and its words, in the order of the enum. The
// keys are stable: scripts read them from --json and recorded traces are
// played back by them.
struct CauseEntry {
    LinkCause Cause;
    const char* Key;
    Msg Text;
};
constexpr CauseEntry kCauses[] = {
    {LinkCause::None, "none", Msg::CauseOther},
    {LinkCause::NotFound, "notfound", Msg::CauseNotFound},
    {LinkCause::PermissionDenied, "permission", Msg::CausePermission},
    {LinkCause::Busy, "busy", Msg::CauseBusy},
    {LinkCause::Other, "other", Msg::CauseOther},
    {LinkCause::Unplugged, "unplugged", Msg::CauseUnplugged},
    {LinkCause::Stalled, "stalled", Msg::CauseStalled},
    {LinkCause::TimedOut, "timeout", Msg::CauseTimedOut},
    {LinkCause::KeepsReplying, "replying", Msg::CauseKeepsReplying},
    {LinkCause::ReportIdZero, "reportid0", Msg::WhyReportIdZero},
};

constexpr bool InEnumOrder()
{
    for (std::size_t i = 0; i < std::size(kCauses); ++i)
        if (static_cast<std::size_t>(kCauses[i].Cause) != i)
            return false;
    return std::size(kCauses) == static_cast<std::size_t>(LinkCause::ReportIdZero) + 1;
}
static_assert(InEnumOrder(), "one entry per cause, in the order of LinkCause");

const CauseEntry& EntryOf(LinkCause cause)
{
    return kCauses[static_cast<std::size_t>(cause)];
}

} // namespace

const char* CauseKey(LinkCause cause)
{
    return EntryOf(cause).Key;
}

std::optional<LinkCause> CauseFromKey(std::string_view key)
{
    for (const CauseEntry& entry : kCauses)
        if (key == entry.Key)
            return entry.Cause;
    return std::nullopt;
}

Message CauseText(LinkCause cause)
{
    return Message(EntryOf(cause).Text);
}

Message CauseWithDetail(LinkCause cause, const std::string& detail)
{
    if (detail.empty())
        return CauseText(cause);
    return Message(Msg::CauseAndDetail, {CauseText(cause), detail});
}

Message CauseLine(LinkCause cause, const std::string& detail)
{
    if (cause == LinkCause::None)
        return {};
    // The words say it in the user's language; only an error the program has
    // no words for keeps the transport's own name of it, in brackets.
    if (cause == LinkCause::Other && !detail.empty())
        return Message(Msg::CauseLine, {CauseText(cause), detail});
    return Message(Msg::CauseLineOnly, {CauseText(cause)});
}

Message PermissionHint()
{
    return Message(Msg::PermissionHint);
}

bool ReadReply(DeviceLink& link, DeviceHandle& handle, DeviceReport& reply, Clock& clock, ReadResult* last)
{
    const std::uint32_t start = clock.TickMs();
    std::uint32_t spent = 0;
    ReadResult read(ReadStatus::Timeout);
    for (;;) {
        if (HasReplyMark(reply))
            break;
        if (spent >= kReplyTimeoutMs)
            break;
        if (FlowStop::Requested() != 0) // a safe point: between two reads
            break;
        // A single read may not wait past the 2000 ms either.
        read = link.ReadReport(handle, reply, kReplyTimeoutMs - spent);
        if (read != ReadStatus::Report)
            break;
        spent = clock.TickMs() - start; // modulo 2^32: a wrapping tick count does not end the loop
    }
    if (last != nullptr)
        *last = std::move(read);
    return IsReceived(reply);
}

DrainResult DrainInput(DeviceLink& link, DeviceHandle& handle, Clock& clock)
{
    DrainResult result;
    const std::uint32_t start = clock.TickMs();
    std::uint32_t lastReply = start; // when the last report with the reply mark came
    DeviceReport discarded{};
    for (;;) {
        // Unsigned differences: a wrapping tick count does not end the loop.
        const std::uint32_t now = clock.TickMs();
        if (now - lastReply >= kDrainQuietMs)
            break; // only the controller's state for a while: no reply left
        if (now - start >= kDrainMaxMs) {
            result.Quiet = false;
            break;
        }
        ++result.Reads;
        const ReadResult read = link.ReadReport(handle, discarded, kDrainReadMs);
        if (read == ReadStatus::Timeout)
            break;
        if (read == ReadStatus::Error) {
            result.Error = read;
            break;
        }
        ++result.Discarded;
        if (HasReplyMark(discarded))
            lastReply = clock.TickMs();
    }
    return result;
}

} // namespace zorvat
