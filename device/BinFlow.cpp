// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
// Sending a binary file to the converter in 47-byte pieces.
#include "device/DeviceFlows.h"
#include "device/FlowSteps.h"

#include "base/FileIo.h"
#include "keymap/KeyMapFile.h"

#include <vector>

namespace zorvat {

namespace {

// The largest .bin file sent: 65536 reports of 47 bytes, less one byte. The
// progress bar's range, one step per whole 47-byte piece, is a 16-bit value, and
// ⌊L/47⌋ stays within 65535 up to this size. A firmware image for the converter
// is far smaller, so a larger file is not one; nor is a FIFO, a device or a
// folder, which are refused at once.
constexpr std::size_t kBinFileLimit = 65536 * 47 - 1;

} // namespace

FlowResult SendBinaryData(DeviceLink& link, FlowUi& ui, std::span<const std::uint8_t> data)
{
    FlowResult result;
    OpenResult device = OpenConverterForWrite(link, ui, Msg::CannotOpenDevice, result);
    if (!device)
        return result;

    const std::size_t dataReports = data.size() / kPayloadSize;
    const std::vector<DeviceReport> reports = CutBinaryFile(data);
    for (std::size_t k = 0; k < reports.size(); ++k) {
        // A stop request ends the transfer between two reports, never inside one.
        if (FlowStop::Requested() != 0) {
            device.Handle.reset();
            ui.Message(Message(Msg::ReplugAndResend), MessageKind::Info);
            result.Interrupted = true;
            result.Detail = Message(Msg::DetailInterruptedAfterReport, {k, reports.size()});
            return result;
        }
        if (const TransferResult sent = link.SendReport(*device.Handle, reports[k]); !sent) {
            // A report the converter did not take ends the transfer: no "完成".
            // What it holds now is half a file: it wants the whole file again.
            device.Handle.reset();
            ui.Message(
                WithCause(Message(Msg::WriteFailed), sent.Cause, sent.Detail).Then(Msg::ReplugAndResend),
                MessageKind::Failure);
            result.Detail =
                Message(Msg::DetailReportNotTaken, {k + 1, reports.size(), CauseText(sent.Cause)});
            SetCause(result, sent.Cause, sent.Detail);
            return result;
        }
        if (k < dataReports)
            ui.ProgressPosition(k);
    }
    device.Handle.reset();
    ui.ProgressPosition(dataReports); // the whole file is there: a full bar under "完成"
    ShowDone(link, ui, Msg::Done, result);
    return result;
}

FlowResult LoadBinFile(DeviceLink& link, FlowUi& ui, const std::filesystem::path& chosenPath)
{
    FlowResult result;
    // The last four characters of the full path, letter case counting.
    if (!EndsWith(chosenPath.string(), ".bin")) {
        const std::string name = chosenPath.string();
        std::string ending = name.size() >= 4 ? name.substr(name.size() - 4) : std::string();
        for (char& c : ending)
            c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        // ".BIN", ".Bin": the same refusal, and what the ending must be.
        Message refusal(Msg::NotBinFile);
        if (ending == ".bin")
            refusal.Then(Msg::BinLowerCase);
        ui.Message(refusal, MessageKind::Failure);
        result.Detail = Message(ending == ".bin" ? Msg::DetailBinLowerCase : Msg::DetailNotBin, {name});
        return result;
    }

    ui.ProgressBegin();
    // The file is opened by the chosen full path, so the current directory
    // does not matter; it is read whole before the converter is searched.
    const FileReadResult file = ReadRegularFile(chosenPath, kBinFileLimit);
    if (!file.Ok()) {
        ui.Message(Message(Msg::CannotReadFileNamed, {chosenPath.string()}).Then(file.Reason),
                   MessageKind::Failure);
        ui.ProgressEnd();
        result.Detail = file.Error;
        return result;
    }
    if (file.Bytes.empty()) {
        // Refused before any transfer starts: no bar behind the message.
        ui.ProgressEnd();
        ui.Message(Message(Msg::EmptyBin), MessageKind::Failure);
        result.Detail = Message(Msg::DetailFileEmpty, {chosenPath.string()});
        return result;
    }
    const auto* data = reinterpret_cast<const std::uint8_t*>(file.Bytes.data());
    ui.ProgressRange(file.Bytes.size() / kPayloadSize);

    result = SendBinaryData(link, ui, std::span(data, file.Bytes.size()));
    ui.ProgressEnd();
    return result;
}

} // namespace zorvat
