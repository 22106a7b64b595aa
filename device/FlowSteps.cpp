// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
#include "device/FlowSteps.h"

#include "device/DeviceFlows.h"

#include "base/Text.h"

#include <utility>

namespace zorvat {

std::string FindConverter(DeviceLink& link, FlowUi& ui, Message& detail)
{
    FindResult found = link.FindDevicePath(kConverterVendorId, kConverterProductId);
    if (found.Path.empty()) {
        if (!found.Message.Empty())
            ui.Message(found.Message, MessageKind::Info);
        ui.Message(Message(Msg::NoDevice), MessageKind::Failure);
        detail = found.Detail.empty() ? Message(Msg::DetailNoConverter)
                                      : Message(Msg::DetailNoConverterBecause, {found.Detail});
    }
    return std::move(found.Path);
}

Message OpenForWriteFailure(const OpenResult& device)
{
    return Message(Msg::DetailCannotOpenForWrite, {CauseWithDetail(device.Error, device.Detail)});
}

Message WithCause(Message text, LinkCause cause, const std::string& detail)
{
    if (cause != LinkCause::None)
        text.Then(CauseLine(cause, detail));
    return text;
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

OpenResult OpenConverterForWrite(DeviceLink& link, FlowUi& ui, Msg openFailureText, FlowResult& result,
                                 std::string* pathOut)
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
        ui.Message(WithCause(Message(openFailureText), device.Error, device.Detail), MessageKind::Failure);
        ShowPermissionHintIfDenied(ui, device);
        result.Detail = OpenForWriteFailure(device);
        SetCause(result, device.Error, device.Detail);
    }
    return device;
}

void ShowDone(DeviceLink& link, FlowUi& ui, Msg doneText, FlowResult& result)
{
    if (Message error = link.ClosingError(); !error.Empty()) {
        ui.Message(error, MessageKind::Failure);
        result.Ok = false;
        result.Detail = std::move(error);
        return;
    }
    ui.Message(Message(doneText), MessageKind::Done);
    result.Ok = true;
}

bool ReadReplies(DeviceLink& link, DeviceHandle& writer, const std::string& path, Clock& clock,
                 std::span<const std::uint8_t> commands, std::span<DeviceReport> replies, FlowResult& result)
{
    for (std::size_t i = 0; i < commands.size(); ++i) {
        if (FlowStop::Requested() != 0) {
            result.Interrupted = true;
            result.Detail = Message(Msg::DetailInterruptedBeforeRequest, {Hex(commands[i], 2)});
            return false;
        }
        replies[i] = DeviceReport{};
        bool received = false;
        Message why(Msg::WhyNoReply);
        OpenResult reader = link.OpenDeviceForRead(path);
        if (!reader) {
            SetCause(result, reader.Error, reader.Detail);
            result.Detail =
                Message(Msg::DetailCannotOpenForRead, {Hex(commands[i], 2), CauseText(reader.Error)});
            return false;
        }
        // A reply still waiting from an earlier request (a converter that
        // repeats its replies, a sync broken off) must not pass for this one.
        const DrainResult drained = DrainInput(link, *reader.Handle, clock);
        if (drained.Error == ReadStatus::Error) {
            SetCause(result, drained.Error.Cause, drained.Error.Detail);
            result.Detail =
                Message(Msg::DetailRequestFailed, {Hex(commands[i], 2), CauseText(drained.Error.Cause)});
            return false;
        }
        if (!drained.Quiet) {
            // Any reply read after this request could be one of the old ones.
            SetCause(result, LinkCause::KeepsReplying, {});
            result.Detail = Message(Msg::DetailRequestNotMade, {Hex(commands[i], 2)});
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
            why = Message(Msg::WhyNoReplyWithin, {kReplyTimeoutMs});
            cause = LinkCause::TimedOut;
        } else if (!received && HasReplyMark(replies[i])) {
            why = Message(Msg::WhyReportIdZero);
            cause = LinkCause::ReportIdZero;
        } else if (!received) {
            if (last == ReadStatus::Error) {
                cause = last.Cause;
                causeDetail = last.Detail;
                why = Message(Msg::WhyNoReplyBecause, {CauseText(cause)});
            } else {
                cause = LinkCause::TimedOut;
                why = Message(Msg::WhyNoReplyWithin, {kReplyTimeoutMs});
            }
        }
        if (!received && !sent) {
            cause = sent.Cause;
            causeDetail = sent.Detail;
            why = Message(Msg::WhyRequestNotTaken, {CauseText(cause)});
        }
        if (!received && FlowStop::Requested() != 0) {
            result.Interrupted = true;
            result.Detail = Message(Msg::DetailInterruptedWaiting, {Hex(commands[i], 2)});
            return false;
        }
        if (!received) {
            SetCause(result, cause, causeDetail);
            result.Detail = Message(Msg::DetailRequestFailed, {Hex(commands[i], 2), why});
            return false;
        }
    }
    return true;
}

} // namespace zorvat
