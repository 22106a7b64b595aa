// Reading both key maps back from the converter into the two sync files.
#include "device/DeviceFlows.h"
#include "device/FlowSteps.h"

#include "keymap/KeyMapFile.h"
#include "keytable/KeyTable.h"

#include <cstdio>
#include <system_error>

namespace zorvat {

std::filesystem::path SyncFilePath(const std::filesystem::path& dir, int mapNumber)
{
    return dir / "TemporaryFiles" / (mapNumber == 1 ? kSyncTitle1 : kSyncTitle2);
}

SyncWindows PickSyncWindows(std::span<const std::string> titles)
{
    SyncWindows windows;
    for (std::size_t i = 0; i < titles.size(); ++i) {
        if (titles[i] == kSyncTitle1)
            windows.KeyMap1 = i;
        else if (titles[i] == kSyncTitle2)
            windows.KeyMap2 = i;
    }
    return windows;
}

namespace {

std::string Hex2(unsigned value)
{
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", value & 0xFFu);
    return text;
}

SyncResult Fail(FlowUi& ui, std::string detail)
{
    ui.Message(kTextSyncFailed, MessageKind::Failure);
    SyncResult result;
    result.Detail = std::move(detail);
    return result;
}

} // namespace

SyncResult SyncFromDevice(DeviceLink& link, FlowUi& ui, Clock& clock, const KeyTable& table,
                          const std::filesystem::path& dir)
{
    std::string notFound;
    const std::string path = FindConverter(link, ui, notFound);
    if (path.empty())
        return Fail(ui, std::move(notFound));

    std::array<DeviceReport, 4> replies{};
    {
        OpenResult writer = link.OpenDeviceForWrite(path);
        if (!writer) {
            SyncResult failed = Fail(ui, OpenForWriteFailure(writer));
            ShowPermissionHintIfDenied(ui, writer);
            return failed;
        }

        const std::uint8_t commands[4] = {CMD_READ_MAP1_FIRST, CMD_READ_MAP1_SECOND, CMD_READ_MAP2_FIRST,
                                          CMD_READ_MAP2_SECOND};
        for (std::size_t i = 0; i < 4; ++i) {
            // The result of the send is not looked at: a request that did not
            // get through ends in a reply that does not come.
            link.SendReport(*writer.Handle, BuildReadRequest(commands[i]));
            clock.SleepMs(kReplyPauseMs);

            bool received = false;
            std::string why = "no reply";
            {
                OpenResult reader = link.OpenDeviceForRead(path);
                if (reader) {
                    received = ReadReply(link, *reader.Handle, replies[i], clock);
                    // Reports that go on arriving without the reply mark until the
                    // time is up are the controller's state, not a reply: taking
                    // them as one would write garbage as a key map.
                    if (received && !HasReplyMark(replies[i])) {
                        received = false;
                        why = "no reply within 2000 ms";
                    } else if (!received && HasReplyMark(replies[i])) {
                        why = "reply with report id 0";
                    }
                } else {
                    why =
                        std::string("cannot open the converter for reading: ") + OpenErrorName(reader.Error);
                }
            }
            if (!received)
                return Fail(ui, "request " + Hex2(commands[i]) + " failed: " + why);
        }
    }

    // Decode both pairs before anything is written.
    const auto map1 = DecodeReplyPair(replies[0], replies[1], table);
    const auto map2 = DecodeReplyPair(replies[2], replies[3], table);
    if (!map1 || !map2) {
        ui.Message(kTextKeyTableError, MessageKind::Failure);
        return Fail(ui, "the key table is empty");
    }

    SyncResult result;
    result.KeyMap1File = SyncFilePath(dir, 1);
    result.KeyMap2File = SyncFilePath(dir, 2);
    // The folder is made at start-up; make it again should it have gone since.
    std::error_code ec;
    std::filesystem::create_directories(result.KeyMap1File.parent_path(), ec);

    const DecodedKeyMap* maps[2] = {&*map1, &*map2};
    const std::filesystem::path* paths[2] = {&result.KeyMap1File, &result.KeyMap2File};
    for (int m = 0; m < 2; ++m) {
        std::string error;
        if (!WriteKeyMapFile(*paths[m], maps[m]->Slots, maps[m]->Mouse1, maps[m]->Mouse2, &error)) {
            // A sync file that cannot be written is reported, not passed over.
            if (error.empty())
                error = "cannot write " + paths[m]->string();
            ui.Message("无法写入文件 " + paths[m]->string() + "\n" + error, MessageKind::Failure);
            return Fail(ui, error);
        }
    }
    result.Ok = true;
    return result;
}

} // namespace zorvat
