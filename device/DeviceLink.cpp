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

std::string CauseLine(LinkCause cause, const std::string& detail)
{
    const char* text = "其他错误";
    switch (cause) {
    case LinkCause::None:
        return {};
    case LinkCause::NotFound:
        text = "转换器不见了";
        break;
    case LinkCause::PermissionDenied:
        text = "没有权限打开转换器";
        break;
    case LinkCause::Busy:
        text = "转换器正被其他程序占用";
        break;
    case LinkCause::Unplugged:
        text = "转换器已被拔出";
        break;
    case LinkCause::Stalled:
        text = "转换器拒绝了这次传输";
        break;
    case LinkCause::TimedOut:
        text = "转换器没有及时应答";
        break;
    case LinkCause::Other:
        break;
    }
    if (cause == LinkCause::Other && detail == kDetailKeepsReplying)
        text = "转换器一直在发送应答";
    const std::string name = cause == LinkCause::Other && !detail.empty() ? detail : OpenErrorName(cause);
    return std::string("原因：") + text + "（" + name + "）";
}

std::string PermissionHint()
{
    return "找到了转换器，但没有权限打开它。\n"
           "请安装 udev 规则 70-zorvat-converter.rules（复制到 /etc/udev/rules.d/），然后运行\n"
           "  sudo udevadm control --reload-rules && sudo udevadm trigger\n"
           "并重新插拔转换器。";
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
