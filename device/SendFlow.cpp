// Writing a key map into one of the converter's two key map memories.
#include "device/DeviceFlows.h"
#include "device/FlowSteps.h"

namespace zorvat {

namespace {
constexpr std::uint64_t kArmedBit = std::uint64_t{1} << 32;
}

bool SendGuard::Allows(std::uint32_t now) const
{
    const std::uint64_t last = m_last.load();
    if ((last & kArmedBit) == 0)
        return true;
    return static_cast<std::uint32_t>(now - static_cast<std::uint32_t>(last)) > kSendGuardMs;
}

void SendGuard::Arm(std::uint32_t now)
{
    m_last.store(kArmedBit | now);
}

SendRequest MakeSendRequest(const KeyMap& map, const std::array<std::string, kMouseValueCount>& mouseBoxTexts,
                            int mapNumber)
{
    SendRequest request;
    request.MapNumber = mapNumber;
    request.DeviceBytes1 = map.DeviceBytes1;
    request.DeviceBytes2 = map.DeviceBytes2;
    request.MouseBoxTexts = mouseBoxTexts;
    return request;
}

namespace {

// The part between the guard's check and its arming.
FlowResult SendToDevice(DeviceLink& link, FlowUi& ui, const SendRequest& request)
{
    FlowResult result;
    // Nothing is shown for a failed open, except how to fix a missing permission.
    OpenResult device = OpenConverterForWrite(link, ui, nullptr, result.Detail);
    if (!device)
        return result;

    std::array<std::int32_t, kMouseValueCount> mouse{};
    for (std::size_t i = 0; i < mouse.size(); ++i)
        mouse[i] = DlgItemInt(request.MouseBoxTexts[i]);
    const WriteReports reports =
        BuildWriteReports(request.MapNumber == 1 ? 1 : 2, request.DeviceBytes1, request.DeviceBytes2, mouse);

    // First report, then at once the second. A report the converter does not
    // take is a failed write, not "完成".
    if (!link.SendReport(*device.Handle, reports.First) || !link.SendReport(*device.Handle, reports.Second)) {
        device.Handle.reset();
        ui.Message(kTextWriteFailed, MessageKind::Failure);
        result.Detail = "the converter did not take the key map reports";
        return result;
    }
    device.Handle.reset();
    ui.Message(kTextDone, MessageKind::Done);
    result.Ok = true;
    return result;
}

} // namespace

FlowResult SendKeyMap(DeviceLink& link, FlowUi& ui, Clock& clock, SendGuard& guard,
                      const SendRequest& request)
{
    if (!guard.Allows(clock.TickMs())) {
        FlowResult dropped;
        dropped.Dropped = true;
        dropped.Detail = "dropped: the previous key map send ended 1000 ms ago or less";
        return dropped;
    }
    ui.SendRunning(true);
    FlowResult result = SendToDevice(link, ui, request);
    ui.SendRunning(false);
    guard.Arm(clock.TickMs());
    return result;
}

} // namespace zorvat
