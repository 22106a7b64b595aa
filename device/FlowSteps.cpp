#include "device/FlowSteps.h"

#include "device/DeviceFlows.h"

#include <utility>

namespace zorvat {

std::string FindConverter(DeviceLink& link, FlowUi& ui, std::string& detail)
{
    FindResult found = link.FindDevicePath(kConverterVendorId, kConverterProductId);
    if (found.Path.empty()) {
        if (!found.Message.empty())
            ui.Message(found.Message, MessageKind::Info);
        ui.Message(kTextNoDevice, MessageKind::Failure);
        detail = "no converter found" + (found.Detail.empty() ? std::string() : ": " + found.Detail);
    }
    return std::move(found.Path);
}

std::string OpenForWriteFailure(const OpenResult& device)
{
    return std::string("cannot open the converter for writing: ") + OpenErrorName(device.Error) +
           (device.Detail.empty() ? std::string() : " (" + device.Detail + ")");
}

void ShowPermissionHintIfDenied(FlowUi& ui, const OpenResult& device)
{
    if (device.Error == OpenError::PermissionDenied)
        ui.Message(PermissionHint(), MessageKind::Info);
}

OpenResult OpenConverterForWrite(DeviceLink& link, FlowUi& ui, const char* openFailureText,
                                 std::string& detail)
{
    const std::string path = FindConverter(link, ui, detail);
    if (path.empty())
        return OpenResult{nullptr, OpenError::NotFound, {}};

    OpenResult device = link.OpenDeviceForWrite(path);
    if (!device) {
        if (openFailureText != nullptr)
            ui.Message(openFailureText, MessageKind::Failure);
        ShowPermissionHintIfDenied(ui, device);
        detail = OpenForWriteFailure(device);
    }
    return device;
}

} // namespace zorvat
