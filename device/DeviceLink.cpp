#include "device/DeviceLink.h"

#include "device/DeviceFlows.h"

namespace zorvat {

namespace {
constexpr LinkCause kAllCauses[] = {LinkCause::None,    LinkCause::NotFound, LinkCause::PermissionDenied,
                                    LinkCause::Busy,    LinkCause::Other,    LinkCause::Unplugged,
                                    LinkCause::Stalled, LinkCause::TimedOut};
}

const char* OpenErrorName(LinkCause cause)
{
    switch (cause) {
    case LinkCause::None:
        return "no error";
    case LinkCause::NotFound:
        return "device not found";
    case LinkCause::PermissionDenied:
        return "permission denied";
    case LinkCause::Busy:
        return "device busy";
    case LinkCause::Unplugged:
        return "device unplugged";
    case LinkCause::Stalled:
        return "transfer stalled";
    case LinkCause::TimedOut:
        return "timed out";
    case LinkCause::Other:
        break;
    }
    return "other error";
}

const char* CauseKey(LinkCause cause)
{
    switch (cause) {
    case LinkCause::None:
        return "none";
    case LinkCause::NotFound:
        return "notfound";
    case LinkCause::PermissionDenied:
        return "permission";
    case LinkCause::Busy:
        return "busy";
    case LinkCause::Unplugged:
        return "unplugged";
    case LinkCause::Stalled:
        return "stalled";
    case LinkCause::TimedOut:
        return "timeout";
    case LinkCause::Other:
        break;
    }
    return "other";
}

std::optional<LinkCause> CauseFromKey(std::string_view key)
{
    for (const LinkCause cause : kAllCauses)
        if (key == CauseKey(cause))
            return cause;
    return std::nullopt;
}

Message CauseText(LinkCause cause)
{
    switch (cause) {
    case LinkCause::NotFound:
        return Message(Msg::CauseNotFound);
    case LinkCause::PermissionDenied:
        return Message(Msg::CausePermission);
    case LinkCause::Busy:
        return Message(Msg::CauseBusy);
    case LinkCause::Unplugged:
        return Message(Msg::CauseUnplugged);
    case LinkCause::Stalled:
        return Message(Msg::CauseStalled);
    case LinkCause::TimedOut:
        return Message(Msg::CauseTimedOut);
    case LinkCause::None:
    case LinkCause::Other:
        break;
    }
    return Message(Msg::CauseOther);
}

Message CauseLine(LinkCause cause, const std::string& detail)
{
    if (cause == LinkCause::None)
        return {};
    // The words say it in the user's language; only an error the program has
    // no words for keeps the transport's own name of it, in brackets.
    if (cause == LinkCause::Other && detail == kDetailKeepsReplying)
        return Message(Msg::CauseLineOnly, {Message(Msg::CauseKeepsReplying)});
    if (cause == LinkCause::Other && !detail.empty())
        return Message(Msg::CauseLine, {CauseText(cause), detail});
    return Message(Msg::CauseLineOnly, {CauseText(cause)});
}

Message PermissionHint()
{
    Message hint(Msg::PermissionFound);
    hint.Then(Msg::PermissionInstallRule);
    hint.Then(Message::Verbatim("  sudo udevadm control --reload-rules && sudo udevadm trigger"));
    hint.Then(Msg::PermissionReplug);
    return hint;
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
