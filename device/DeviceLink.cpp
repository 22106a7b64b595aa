#include "device/DeviceLink.h"

#include "device/DeviceFlows.h"

namespace zorvat {

const char* OpenErrorName(OpenError error)
{
    switch (error) {
    case OpenError::None:
        return "no error";
    case OpenError::NotFound:
        return "device not found";
    case OpenError::PermissionDenied:
        return "permission denied";
    case OpenError::Busy:
        return "device busy";
    case OpenError::Other:
        break;
    }
    return "cannot open the device";
}

std::string PermissionHint()
{
    return "找到了转换器，但没有权限打开它。\n"
           "请安装 udev 规则 70-zorvat-converter.rules（复制到 /etc/udev/rules.d/），然后运行\n"
           "  sudo udevadm control --reload-rules && sudo udevadm trigger\n"
           "并重新插拔转换器。\n\n"
           "The converter was found but this user may not open it. Install the udev rule "
           "70-zorvat-converter.rules (copy it to /etc/udev/rules.d/), run\n"
           "  sudo udevadm control --reload-rules && sudo udevadm trigger\n"
           "and plug the converter in again.";
}

bool ReadReply(DeviceLink& link, DeviceHandle& handle, DeviceReport& reply, Clock& clock)
{
    const std::uint32_t start = clock.TickMs();
    std::uint32_t spent = 0;
    for (;;) {
        if (HasReplyMark(reply))
            break;
        if (spent >= kReplyTimeoutMs)
            break;
        // A single read may not wait past the 2000 ms either.
        if (link.ReadReport(handle, reply, kReplyTimeoutMs - spent) != ReadStatus::Report)
            break;
        spent = clock.TickMs() - start; // modulo 2^32: a wrapping tick count does not end the loop
    }
    return IsReceived(reply);
}

} // namespace zorvat
