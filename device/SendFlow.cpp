// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
// Writing a key map into one of the converter's two key map memories.
#include "device/DeviceFlows.h"
#include "device/FlowSteps.h"

#include "base/Digest.h"
#include "base/Text.h"

#include "keytable/KeyNames.h"

#include <optional>

namespace zorvat {

namespace {
// Bit 32 sits above any 32-bit tick, so a guard that was never armed (stored 0) differs from one
// armed at tick 0.
constexpr std::uint64_t kArmedBit = std::uint64_t{1} << 32;
}

bool SendGuard::Allows(std::uint32_t now) const
{
    const std::uint64_t last = m_last.load();
    if ((last & kArmedBit) == 0)
        return true;
    // Unsigned subtraction wraps, so a tick counter rollover still gives the right gap: last
    // 0xFFFFFF00 and now 0x00000100 give 512. Sending is allowed only once the gap is strictly
    // greater than kSendGuardMs.
    return static_cast<std::uint32_t>(now - static_cast<std::uint32_t>(last)) > kSendGuardMs;
}

std::uint32_t SendGuard::WaitMs(std::uint32_t now) const
{
    if (Allows(now))
        return 0;
    const auto since = static_cast<std::uint32_t>(now - static_cast<std::uint32_t>(m_last.load()));
    // The +1 matches the strict comparison in Allows: at 400 ms since the last send, waiting
    // kSendGuardMs - 399 brings the gap to kSendGuardMs + 1.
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
    // A reference into the request, so every Then below adds to the request's own problem.
    Message& problem = request.KeyTableProblem;
    // With no rows at all, the table's completeness tells an empty table from one not loaded, and
    // the per-slot check is skipped.
    if (table.Count() == 0) {
        problem = Message(table.Complete() ? Msg::KeyTableEmpty : Msg::KeyTableNotLoaded);
        return request;
    }
    if (!table.Complete())
        problem = Message(Msg::KeyTableIncomplete);
    // Each slot whose index has no row adds one line, so one request can carry several lacking
    // rows after the incomplete-table note.
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const std::int32_t index = map.Slots[static_cast<std::size_t>(slot)];
        if (table.Contains(index))
            continue;
        const SlotInfo& info = Slots()[static_cast<std::size_t>(slot)];
        problem.Then(Msg::KeyTableLacksRow,
                     {MessageArg::Named(info.Input, info.InputEn), index, table.Count()});
    }
    // A request with a problem is still filled in completely; the flows refuse it later through
    // RefusedForKeyTable.
    return request;
}

namespace {

WriteReports ReportsOf(const SendRequest& request)
{
    // Any map number other than 1 writes to map 2.
    return BuildWriteReports(request.MapNumber == 1 ? 1 : 2, request.DeviceBytes1, request.DeviceBytes2,
                             request.MouseValues);
}

// A request whose key table cannot give its device bytes: "KeyTable Error!!"
// and why, and nothing goes to the converter. False when there is no problem.
bool RefusedForKeyTable(FlowUi& ui, const SendRequest& request, Msg nothingDone, FlowResult& result)
{
    if (request.KeyTableProblem.Empty())
        return false;
    // The same problem goes both to the user and into result.Detail.
    ui.Message(Message(Msg::KeyTableError).Then(request.KeyTableProblem).Then(nothingDone),
               MessageKind::Failure);
    result.Detail = Message(Msg::DetailKeyTableCannot).Then(request.KeyTableProblem);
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
    // ReadReplies fills result with the failure and its cause; when the user stopped the flow, no
    // failure message is shown.
    if (!ReadReplies(link, writer, path, clock, commands, replies, result)) {
        if (!result.Interrupted)
            ui.Message(WithCause(Message(Msg::VerifyFailed), result.Cause, result.CauseDetail),
                       MessageKind::Failure);
        // The earlier detail is wrapped, not replaced.
        result.Detail = Message(Msg::DetailReadBackFailed, {result.Detail});
        return false;
    }
    result.Differences = CompareReadBack(request, replies[0], replies[1], fromFile);
    if (!result.Differences.empty()) {
        Message text(fromFile ? Msg::VerifyDiffersFromFile : Msg::VerifyDiffers);
        for (const KeyMapDifference& difference : result.Differences)
            text.Then(difference.Text);
        // Sending again is advised only after a send, not after a verify against a file.
        if (!fromFile)
            text.Then(Msg::SendAgain);
        ui.Message(text, MessageKind::Failure);
        result.Detail = Message(Msg::DetailKeyMapDiffers, {result.Differences.size()});
        return false;
    }
    result.Verified = true;
    result.Converter = link.IdentityOf(path);
    // The digest is taken from the bytes read back from the converter, not from what was sent.
    result.Digest = KeyMapDigest(replies[0], replies[1]);
    return true;
}

// The part between the guard's check and its arming.
VerifyResult SendToDevice(DeviceLink& link, FlowUi& ui, Clock& clock, const SendRequest& request)
{
    VerifyResult result;
    std::string path;
    // On failure, OpenConverterForWrite has already filled result; on success it sets path for the
    // read-back and identity.
    OpenResult device = OpenConverterForWrite(link, ui, Msg::CannotOpenDevice, result, &path);
    if (!device)
        return result;

    const WriteReports reports = ReportsOf(request);
    // The last point where a stop request is honoured; once the first report goes out, both
    // reports and the read-back run to the end.
    if (FlowStop::Requested() != 0) {
        result.Interrupted = true;
        result.Detail = Message(Msg::DetailInterruptedBeforeSend);
        return result;
    }
    // First report, then at once the second. A report the converter does not
    // take is a failed write, not "完成".
    TransferResult sent = link.SendReport(*device.Handle, reports.First);
    // The second report is sent only if the first was taken, so `sent` holds the first failure.
    if (sent)
        sent = link.SendReport(*device.Handle, reports.Second);
    if (!sent) {
        device.Handle.reset();
        ui.Message(WithCause(Message(Msg::WriteFailed), sent.Cause, sent.Detail), MessageKind::Failure);
        result.Detail = Message(Msg::DetailReportsNotTaken, {CauseText(sent.Cause)});
        SetCause(result, sent.Cause, sent.Detail);
        return result;
    }
    // The read-back uses the same open writer, so it must run before the handle is released.
    if (request.Verify && !ReadBackAndCompare(link, ui, clock, *device.Handle, path, request, false, result))
        return result;
    device.Handle.reset();
    ShowDone(link, ui, request.Verify ? Msg::DoneVerified : Msg::Done, result);
    return result;
}

} // namespace

namespace {

// A key as a difference shows it: its name in either language, "（无）" for
// the empty key, or its two device bytes when no row has them or when `other`
// (the other side's bytes) has the same name.
MessageArg KeyText(const KeyTable& table, std::uint8_t byte1, std::uint8_t byte2, std::uint8_t otherByte1,
                   std::uint8_t otherByte2)
{
    // Takes the first row with these bytes; several rows may share them.
    const auto rowOf = [&table](std::uint8_t b1, std::uint8_t b2) -> const KeyTableEntry* {
        const std::optional<std::size_t> row = table.FindFirstByDeviceBytes(b1, b2);
        return row ? &table.Entry(*row) : nullptr;
    };
    const KeyTableEntry* entry = rowOf(byte1, byte2);
    const KeyTableEntry* other = rowOf(otherByte1, otherByte2);
    // Hex is shown when the bytes have no row, or when both sides have the same name, so that a
    // line never shows the same name twice: sent 04 00 and read 04 01, both named "A", show as "04
    // 00" and "04 01".
    if (entry == nullptr || (other != nullptr && other->Name == entry->Name))
        return Hex(byte1, 2) + " " + Hex(byte2, 2);
    // A row with an empty name is the empty key.
    if (entry->Name.empty())
        return Message(Msg::NoKey);
    return MessageArg::Named(KeyDisplayName(entry->KeyCode, entry->Name, Language::Chinese),
                             KeyDisplayName(entry->KeyCode, entry->Name, Language::English));
}

} // namespace

std::uint64_t KeyMapDigest(const DeviceReport& first, const DeviceReport& second)
{
    const std::span<const std::uint8_t> one(first);
    const std::span<const std::uint8_t> two(second);
    // The seeds are chained: slot bytes of the first report, then of the second, then the mouse
    // values that follow the slots in the second report. Changing the order changes every digest
    // already stored.
    std::uint64_t digest = Fnv1a64(one.subspan(2, kSlotCount));
    digest = Fnv1a64(two.subspan(2, kSlotCount), digest);
    return Fnv1a64(two.subspan(2 + kSlotCount, kMouseValueCount), digest);
}

std::vector<KeyMapDifference> CompareReadBack(const SendRequest& request, const DeviceReport& replyFirst,
                                              const DeviceReport& replySecond, bool fromFile)
{
    // The sent reports are rebuilt from the request, so the comparison depends only on the request
    // and the two replies.
    const WriteReports sent = ReportsOf(request);
    const Msg line = fromFile ? Msg::DifferenceFile : Msg::DifferenceSent;
    std::vector<KeyMapDifference> differences;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const std::size_t at = 2 + static_cast<std::size_t>(slot);
        // Device byte 1 travels in the second report, device byte 2 in the first.
        if (sent.Second[at] == replySecond[at] && sent.First[at] == replyFirst[at])
            continue;
        const SlotInfo& info = Slots()[static_cast<std::size_t>(slot)];
        differences.push_back({Message(
            line,
            {MessageArg::Named(info.Input, info.InputEn),
             KeyText(request.Table, sent.Second[at], sent.First[at], replySecond[at], replyFirst[at]),
             KeyText(request.Table, replySecond[at], replyFirst[at], sent.Second[at], sent.First[at])})});
    }
    for (int position = 0; position < kMouseValueCount; ++position) {
        // Mouse values are compared only in the second report, from offset 24.
        const std::size_t at = 24 + static_cast<std::size_t>(position);
        if (sent.Second[at] == replySecond[at])
            continue;
        // The first kMouseFieldCount positions are look settings and the rest are sniper settings,
        // with the same labels; position kMouseFieldCount + 1 uses field 1 as a sniper setting.
        const MouseFieldInfo& field = MouseFields()[static_cast<std::size_t>(position % kMouseFieldCount)];
        const Message setting(position < kMouseFieldCount ? Msg::LookSetting : Msg::SniperSetting,
                              {MessageArg::Named(field.Label, field.LabelEn)});
        differences.push_back(
            {Message(line, {setting, request.MouseValues[static_cast<std::size_t>(position)],
                            static_cast<int>(static_cast<std::int8_t>(replySecond[at]))})});
    }
    return differences;
}

VerifyResult SendKeyMap(DeviceLink& link, FlowUi& ui, Clock& clock, SendGuard& guard,
                        const SendRequest& request)
{
    VerifyResult refused;
    // A refused request neither waits nor arms the guard.
    if (RefusedForKeyTable(ui, request, Msg::NothingSent, refused))
        return refused;
    // Too soon after the previous send: wait out the rest of the 1000 ms.
    if (const std::uint32_t wait = guard.WaitMs(clock.TickMs()); wait > 0)
        clock.SleepMs(wait);
    ui.SendRunning(true);
    VerifyResult result = SendToDevice(link, ui, clock, request);
    ui.SendRunning(false);
    // The guard is armed after every attempt that got past the key table check, failed ones too,
    // and counts from the end of the send, not its start.
    guard.Arm(clock.TickMs());
    return result;
}

// Reads back and compares with no send and no guard, so the differences are worded against the
// file.
VerifyResult VerifyKeyMap(DeviceLink& link, FlowUi& ui, Clock& clock, const SendRequest& request)
{
    VerifyResult result;
    if (RefusedForKeyTable(ui, request, Msg::NothingVerified, result))
        return result;
    std::string path;
    OpenResult device = OpenConverterForWrite(link, ui, Msg::CannotOpenDevice, result, &path);
    if (!device)
        return result;
    if (!ReadBackAndCompare(link, ui, clock, *device.Handle, path, request, true, result))
        return result;
    device.Handle.reset();
    ShowDone(link, ui, Msg::DoneVerified, result);
    return result;
}

} // namespace zorvat
