#include "device/FlowSteps.h"

#include "device/DeviceFlows.h"

#include "base/Text.h"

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

std::string WithCause(const std::string& text, LinkCause cause, const std::string& detail)
{
    if (cause == LinkCause::None)
        return text;
    return text + "\n" + CauseLine(cause, detail);
}

void ShowPermissionHintIfDenied(FlowUi& ui, const OpenResult& device)
{
    if (device.Error == OpenError::PermissionDenied)
        ui.Message(PermissionHint(), MessageKind::Info);
}

void SetCause(FlowResult& result, LinkCause cause, const std::string& detail)
{
    result.Cause = cause;
    result.CauseDetail = detail;
}

OpenResult OpenConverterForWrite(DeviceLink& link, FlowUi& ui, const char* openFailureText,
                                 FlowResult& result, std::string* pathOut)
{
    const std::string path = FindConverter(link, ui, result.Detail);
    if (path.empty()) {
        SetCause(result, LinkCause::NotFound, {});
        return OpenResult{nullptr, OpenError::NotFound, {}};
    }
    if (pathOut != nullptr)
        *pathOut = path;

    OpenResult device = link.OpenDeviceForWrite(path);
    if (!device) {
        if (openFailureText != nullptr)
            ui.Message(WithCause(openFailureText, device.Error, device.Detail), MessageKind::Failure);
        ShowPermissionHintIfDenied(ui, device);
        result.Detail = OpenForWriteFailure(device);
        SetCause(result, device.Error, device.Detail);
    }
    return device;
}

void ShowDone(DeviceLink& link, FlowUi& ui, const char* doneText, FlowResult& result)
{
    if (const std::string error = link.ClosingError(); !error.empty()) {
        ui.Message(error, MessageKind::Failure);
        result.Ok = false;
        result.Detail = error.substr(error.find('\n') + 1); // the English part
        return;
    }
    ui.Message(doneText, MessageKind::Done);
    result.Ok = true;
}

bool ReadReplies(DeviceLink& link, DeviceHandle& writer, const std::string& path, Clock& clock,
                 std::span<const std::uint8_t> commands, std::span<DeviceReport> replies, FlowResult& result)
{
    for (std::size_t i = 0; i < commands.size(); ++i) {
        if (FlowStop::Requested() != 0) {
            result.Interrupted = true;
            result.Detail = "interrupted before request 0x" + Hex2(commands[i]);
            return false;
        }
        replies[i] = DeviceReport{};
        bool received = false;
        std::string why = "no reply";
        OpenResult reader = link.OpenDeviceForRead(path);
        if (!reader) {
            SetCause(result, reader.Error, reader.Detail);
            result.Detail = "request 0x" + Hex2(commands[i]) +
                            " failed: cannot open the converter for reading: " + OpenErrorName(reader.Error);
            return false;
        }
        // A reply still waiting from an earlier request (a converter that
        // repeats its replies, a sync broken off) must not pass for this one.
        const DrainResult drained = DrainInput(link, *reader.Handle, clock);
        if (drained.Error == ReadStatus::Error) {
            SetCause(result, drained.Error.Cause, drained.Error.Detail);
            result.Detail =
                "request 0x" + Hex2(commands[i]) + " failed: " + OpenErrorName(drained.Error.Cause);
            return false;
        }
        if (!drained.Quiet) {
            // Any reply read after this request could be one of the old ones.
            SetCause(result, LinkCause::Other, kDetailKeepsReplying);
            result.Detail =
                "request 0x" + Hex2(commands[i]) + " not made: the converter keeps sending replies";
            return false;
        }
        // The result of the send is not looked at for a stall-free converter: a
        // request that did not get through ends in a reply that does not come.
        // A cause it gives is kept for the message.
        const TransferResult sent = link.SendReport(writer, BuildReadRequest(commands[i]));
        clock.SleepMs(kReplyPauseMs);

        ReadResult last;
        received = ReadReply(link, *reader.Handle, replies[i], clock, &last);
        LinkCause cause = LinkCause::None;
        std::string causeDetail;
        // Reports that go on arriving without the reply mark until the time is
        // up are the controller's state, not a reply: taking them as one would
        // write garbage as a key map.
        if (received && !HasReplyMark(replies[i])) {
            received = false;
            why = "no reply within 2000 ms";
            cause = LinkCause::TimedOut;
        } else if (!received && HasReplyMark(replies[i])) {
            why = "reply with report id 0";
            cause = LinkCause::Other;
            causeDetail = why;
        } else if (!received) {
            if (last == ReadStatus::Error) {
                cause = last.Cause;
                causeDetail = last.Detail;
                why = std::string("no reply: ") + OpenErrorName(cause);
            } else {
                cause = LinkCause::TimedOut;
                why = "no reply within 2000 ms";
            }
        }
        if (!received && !sent) {
            cause = sent.Cause;
            causeDetail = sent.Detail;
            why = std::string("the request was not taken: ") + OpenErrorName(cause);
        }
        if (!received && FlowStop::Requested() != 0) {
            result.Interrupted = true;
            result.Detail = "interrupted while waiting for the reply to 0x" + Hex2(commands[i]);
            return false;
        }
        if (!received) {
            SetCause(result, cause, causeDetail);
            result.Detail = "request 0x" + Hex2(commands[i]) + " failed: " + why;
            return false;
        }
    }
    return true;
}

} // namespace zorvat
