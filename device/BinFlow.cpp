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
    OpenResult device = OpenConverterForWrite(link, ui, kTextCannotOpenDevice, result.Detail);
    if (!device)
        return result;

    const std::size_t dataReports = data.size() / kPayloadSize;
    const std::vector<DeviceReport> reports = CutBinaryFile(data);
    for (std::size_t k = 0; k < reports.size(); ++k) {
        if (!link.SendReport(*device.Handle, reports[k])) {
            // A report the converter did not take ends the transfer: no "完成".
            device.Handle.reset();
            ui.Message(kTextWriteFailed, MessageKind::Failure);
            result.Detail = "the converter did not take report " + std::to_string(k + 1) + " of " +
                            std::to_string(reports.size());
            return result;
        }
        if (k < dataReports)
            ui.ProgressPosition(k);
    }
    ui.Message(kTextDone, MessageKind::Done);
    device.Handle.reset();
    result.Ok = true;
    return result;
}

FlowResult LoadBinFile(DeviceLink& link, FlowUi& ui, const std::filesystem::path& chosenPath)
{
    FlowResult result;
    // The last four characters of the full path, letter case counting.
    if (!EndsWith(chosenPath.string(), ".bin")) {
        ui.Message(kTextNotBinFile, MessageKind::Failure);
        result.Detail = "not a .bin file: " + chosenPath.string();
        return result;
    }

    ui.ProgressBegin();
    // The file is opened by the chosen full path, so the current directory
    // does not matter; it is read whole before the converter is searched.
    const FileReadResult file = ReadRegularFile(chosenPath, kBinFileLimit);
    if (!file.Ok()) {
        ui.Message("无法读取文件 " + chosenPath.string() + "\n" + file.Reason, MessageKind::Failure);
        ui.ProgressEnd();
        result.Detail = file.Error;
        return result;
    }
    const auto* data = reinterpret_cast<const std::uint8_t*>(file.Bytes.data());
    ui.ProgressRange(file.Bytes.size() / kPayloadSize);

    result = SendBinaryData(link, ui, std::span(data, file.Bytes.size()));
    ui.ProgressEnd();
    return result;
}

} // namespace zorvat
