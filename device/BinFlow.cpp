// Sending a binary file to the converter in 47-byte pieces.
#include "device/DeviceFlows.h"
#include "device/FlowSteps.h"

#include "keymap/KeyMapFile.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <vector>

namespace zorvat {

namespace {

bool ReadWholeFile(const std::filesystem::path& path, std::vector<std::uint8_t>& bytes, std::string& error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = std::strerror(errno);
        return false;
    }
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) {
        error = "read error";
        return false;
    }
    return true;
}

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
    std::vector<std::uint8_t> bytes;
    std::string error;
    if (!ReadWholeFile(chosenPath, bytes, error)) {
        ui.Message("无法读取文件 " + chosenPath.string() + "\n" + error, MessageKind::Failure);
        ui.ProgressEnd();
        result.Detail = "cannot read " + chosenPath.string() + ": " + error;
        return result;
    }
    ui.ProgressRange(bytes.size() / kPayloadSize);

    result = SendBinaryData(link, ui, bytes);
    ui.ProgressEnd();
    return result;
}

} // namespace zorvat
