// Writing a key map into one of the converter's two key map memories.
#include "device/DeviceFlows.h"
#include "device/FlowSteps.h"
#include "device/Messages.h"

#include "base/Text.h"

#include "keytable/KeyNames.h"

#include <optional>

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

std::uint32_t SendGuard::WaitMs(std::uint32_t now) const
{
    if (Allows(now))
        return 0;
    const auto since = static_cast<std::uint32_t>(now - static_cast<std::uint32_t>(m_last.load()));
    return kSendGuardMs - since + 1;
}

void SendGuard::Arm(std::uint32_t now)
{
    m_last.store(kArmedBit | now);
}

SendRequest MakeSendRequest(const KeyMap& map, const KeyTable& table, int mapNumber)
{
    SendRequest request;
    request.MapNumber = mapNumber;
    request.DeviceBytes1 = map.DeviceBytes1;
    request.DeviceBytes2 = map.DeviceBytes2;
    request.MouseValues = map.MouseValues();
    request.Table = table;
    std::string& problem = request.KeyTableProblem;
    if (table.Count() == 0) {
        problem = table.Complete() ? "键表是空的。" : "键表无法载入。";
        return request;
    }
    if (!table.Complete())
        problem = "键表没有完整载入。";
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const std::int32_t index = map.Slots[static_cast<std::size_t>(slot)];
        if (table.Contains(index))
            continue;
        problem += std::string(problem.empty() ? "" : "\n") + "输入 " +
                   Slots()[static_cast<std::size_t>(slot)].Input + " 的按键在键表第 " +
                   std::to_string(index) + " 行，但键表只有 " + std::to_string(table.Count()) + " 行。";
    }
    return request;
}

namespace {

WriteReports ReportsOf(const SendRequest& request)
{
    return BuildWriteReports(request.MapNumber == 1 ? 1 : 2, request.DeviceBytes1, request.DeviceBytes2,
                             request.MouseValues);
}

// A request whose key table cannot give its device bytes: "KeyTable Error!!"
// and why, and nothing goes to the converter. False when there is no problem.
bool RefusedForKeyTable(FlowUi& ui, const SendRequest& request, const char* nothingDone, FlowResult& result)
{
    if (request.KeyTableProblem.empty())
        return false;
    ui.Message(std::string(kTextKeyTableError) + "\n" + request.KeyTableProblem + "\n" + nothingDone,
               MessageKind::Failure);
    result.Detail = "the key table cannot give the key map's device bytes: " +
                    Translated(request.KeyTableProblem, Language::English);
    for (char& c : result.Detail)
        if (c == '\n')
            c = ' ';
    return true;
}

// Reads map request.MapNumber back on an open writer and compares it with
// `sent`. Shows "校验失败" (with the cause, or the differences) when it does
// not match; shows nothing when it does. `fromFile`: a verify that wrote nothing.
bool ReadBackAndCompare(DeviceLink& link, FlowUi& ui, Clock& clock, DeviceHandle& writer,
                        const std::string& path, const SendRequest& request, bool fromFile,
                        VerifyResult& result)
{
    const std::uint8_t commands[2] = {request.MapNumber == 1 ? CMD_READ_MAP1_FIRST : CMD_READ_MAP2_FIRST,
                                      request.MapNumber == 1 ? CMD_READ_MAP1_SECOND : CMD_READ_MAP2_SECOND};
    std::array<DeviceReport, 2> replies{};
    if (!ReadReplies(link, writer, path, clock, commands, replies, result)) {
        if (!result.Interrupted)
            ui.Message(WithCause(kTextVerifyFailed, result.Cause, result.CauseDetail), MessageKind::Failure);
        result.Detail = "read-back failed: " + result.Detail;
        return false;
    }
    result.Differences = CompareReadBack(request, replies[0], replies[1], fromFile);
    if (!result.Differences.empty()) {
        std::string text = fromFile ? kTextVerifyDiffersFromFile : kTextVerifyDiffers;
        for (const KeyMapDifference& difference : result.Differences)
            text += "\n" + difference.Text;
        if (!fromFile)
            text += std::string("\n") + kTextSendAgain;
        ui.Message(text, MessageKind::Failure);
        result.Detail = "the converter holds another key map: " + std::to_string(result.Differences.size()) +
                        " inputs and settings differ";
        return false;
    }
    result.Verified = true;
    return true;
}

// The part between the guard's check and its arming.
VerifyResult SendToDevice(DeviceLink& link, FlowUi& ui, Clock& clock, const SendRequest& request)
{
    VerifyResult result;
    std::string path;
    OpenResult device = OpenConverterForWrite(link, ui, kTextCannotOpenDevice, result, &path);
    if (!device)
        return result;

    const WriteReports reports = ReportsOf(request);
    if (FlowStop::Requested() != 0) {
        result.Interrupted = true;
        result.Detail = "interrupted before the key map was sent";
        return result;
    }
    // First report, then at once the second. A report the converter does not
    // take is a failed write, not "完成".
    TransferResult sent = link.SendReport(*device.Handle, reports.First);
    if (sent)
        sent = link.SendReport(*device.Handle, reports.Second);
    if (!sent) {
        device.Handle.reset();
        ui.Message(WithCause(kTextWriteFailed, sent.Cause, sent.Detail), MessageKind::Failure);
        result.Detail =
            std::string("the converter did not take the key map reports: ") + OpenErrorName(sent.Cause);
        SetCause(result, sent.Cause, sent.Detail);
        return result;
    }
    if (request.Verify && !ReadBackAndCompare(link, ui, clock, *device.Handle, path, request, false, result))
        return result;
    device.Handle.reset();
    ShowDone(link, ui, request.Verify ? kTextDoneVerified : kTextDone, result);
    return result;
}

} // namespace

namespace {

// A key as a difference shows it: its name in the program's language, "（无）"
// for the empty key, or its two device bytes when no row has them or when
// `other` (the other side's bytes) has the same name.
std::string KeyText(const KeyTable& table, std::uint8_t byte1, std::uint8_t byte2, std::uint8_t otherByte1,
                    std::uint8_t otherByte2)
{
    const std::string bytes = Hex2(byte1) + " " + Hex2(byte2);
    const auto nameOf = [&table](std::uint8_t b1, std::uint8_t b2) -> std::optional<std::string> {
        const std::optional<std::size_t> row = table.FindFirstByDeviceBytes(b1, b2);
        if (!row)
            return std::nullopt;
        const KeyTableEntry& entry = table.Entry(*row);
        return entry.Name.empty() ? std::string("（无）") : KeyDisplayName(entry.KeyCode, entry.Name);
    };
    const std::optional<std::string> name = nameOf(byte1, byte2);
    if (!name || name == nameOf(otherByte1, otherByte2))
        return bytes;
    return *name;
}

} // namespace

std::vector<KeyMapDifference> CompareReadBack(const SendRequest& request, const DeviceReport& replyFirst,
                                              const DeviceReport& replySecond, bool fromFile)
{
    const WriteReports sent = ReportsOf(request);
    const std::string ours = fromFile ? "：文件 " : "：发送 ";
    std::vector<KeyMapDifference> differences;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const std::size_t at = 2 + static_cast<std::size_t>(slot);
        // Device byte 1 travels in the second report, device byte 2 in the first.
        if (sent.Second[at] == replySecond[at] && sent.First[at] == replyFirst[at])
            continue;
        const SlotInfo& info = Slots()[static_cast<std::size_t>(slot)];
        differences.push_back(
            {info.Input + ours +
             KeyText(request.Table, sent.Second[at], sent.First[at], replySecond[at], replyFirst[at]) +
             "，读回 " +
             KeyText(request.Table, replySecond[at], replyFirst[at], sent.Second[at], sent.First[at])});
    }
    for (int position = 0; position < kMouseValueCount; ++position) {
        const std::size_t at = 24 + static_cast<std::size_t>(position);
        if (sent.Second[at] == replySecond[at])
            continue;
        const MouseFieldInfo& field = MouseFields()[static_cast<std::size_t>(position % kMouseFieldCount)];
        differences.push_back({std::string(position < kMouseFieldCount ? "查看模式 " : "狙击模式 ") +
                               field.Label + ours +
                               std::to_string(request.MouseValues[static_cast<std::size_t>(position)]) +
                               "，读回 " + std::to_string(static_cast<std::int8_t>(replySecond[at]))});
    }
    return differences;
}

VerifyResult SendKeyMap(DeviceLink& link, FlowUi& ui, Clock& clock, SendGuard& guard,
                        const SendRequest& request)
{
    VerifyResult refused;
    if (RefusedForKeyTable(ui, request, kTextNothingSent, refused))
        return refused;
    // Too soon after the previous send: wait out the rest of the 1000 ms.
    if (const std::uint32_t wait = guard.WaitMs(clock.TickMs()); wait > 0)
        clock.SleepMs(wait);
    ui.SendRunning(true);
    VerifyResult result = SendToDevice(link, ui, clock, request);
    ui.SendRunning(false);
    guard.Arm(clock.TickMs());
    return result;
}

VerifyResult VerifyKeyMap(DeviceLink& link, FlowUi& ui, Clock& clock, const SendRequest& request)
{
    VerifyResult result;
    if (RefusedForKeyTable(ui, request, kTextNothingVerified, result))
        return result;
    std::string path;
    OpenResult device = OpenConverterForWrite(link, ui, kTextCannotOpenDevice, result, &path);
    if (!device)
        return result;
    if (!ReadBackAndCompare(link, ui, clock, *device.Handle, path, request, true, result))
        return result;
    device.Handle.reset();
    ShowDone(link, ui, kTextDoneVerified, result);
    return result;
}

} // namespace zorvat
