// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
// Reading both key maps back from the converter into the two sync files.
#include "device/DeviceFlows.h"
#include "device/FlowSteps.h"

#include "keymap/KeyMapFile.h"
#include "keytable/KeyTable.h"

#include <system_error>

namespace zorvat {

std::filesystem::path SyncFilePath(const std::filesystem::path& dir, int mapNumber)
{
    return dir / "TemporaryFiles" / (mapNumber == 1 ? kSyncFileName1 : kSyncFileName2);
}

SyncWindows PickSyncWindows(std::span<const int> memories)
{
    SyncWindows windows;
    for (std::size_t i = 0; i < memories.size(); ++i) {
        if (memories[i] == 1)
            windows.KeyMap1 = i;
        else if (memories[i] == 2)
            windows.KeyMap2 = i;
    }
    return windows;
}

namespace {

SyncResult Fail(FlowUi& ui, FlowResult failure)
{
    if (!failure.Interrupted)
        ui.Message(WithCause(Message(Msg::SyncFailed),
                             failure.Cause == LinkCause::NotFound ? LinkCause::None : failure.Cause,
                             failure.CauseDetail),
                   MessageKind::Failure);
    SyncResult result;
    static_cast<FlowResult&>(result) = std::move(failure);
    result.Ok = false;
    return result;
}

SyncResult Fail(FlowUi& ui, Message detail)
{
    FlowResult failure;
    failure.Detail = std::move(detail);
    return Fail(ui, std::move(failure));
}

} // namespace

SyncResult SyncFromDevice(DeviceLink& link, FlowUi& ui, Clock& clock, const KeyTable& table,
                          const std::filesystem::path& dir)
{
    FlowResult failure;
    const std::string path = FindConverter(link, ui, failure.Detail);
    if (path.empty())
        return Fail(ui, std::move(failure));

    std::array<DeviceReport, 4> replies{};
    ConverterIdentity converter;
    {
        OpenResult writer = link.OpenDeviceForWrite(path);
        if (!writer) {
            failure.Detail = OpenForWriteFailure(writer);
            SetCause(failure, writer.Error, writer.Detail);
            SyncResult failed = Fail(ui, std::move(failure));
            ShowPermissionHintIfDenied(ui, writer);
            return failed;
        }

        const std::uint8_t commands[4] = {CMD_READ_MAP1_FIRST, CMD_READ_MAP1_SECOND, CMD_READ_MAP2_FIRST,
                                          CMD_READ_MAP2_SECOND};
        if (!ReadReplies(link, *writer.Handle, path, clock, commands, replies, failure))
            return Fail(ui, std::move(failure));
        converter = link.IdentityOf(path);
    }

    // An emulator that could not keep its state: the sync fails before any file is written.
    if (const Message error = link.ClosingError(); !error.Empty()) {
        ui.Message(error, MessageKind::Failure);
        return Fail(ui, error);
    }

    // Decode both pairs before anything is written.
    const auto map1 = DecodeReplyPair(replies[0], replies[1], table);
    const auto map2 = DecodeReplyPair(replies[2], replies[3], table);
    if (!map1 || !map2) {
        ui.Message(Message(Msg::KeyTableError), MessageKind::Failure);
        return Fail(ui, Message(Msg::KeyTableEmpty));
    }

    SyncResult result;
    result.KeyMap1File = SyncFilePath(dir, 1);
    result.KeyMap2File = SyncFilePath(dir, 2);
    // The folder is made at start-up; make it again should it have gone since.
    const std::filesystem::path folder = result.KeyMap1File.parent_path();
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        // Not the files' fault: the folder they go in cannot be made.
        const Message error(Msg::DetailCannotMakeFolder, {folder.string(), ErrorCodeReason(ec)});
        ui.Message(Message(Msg::CannotWriteFolderNamed, {folder.string()}).Then(error), MessageKind::Failure);
        return Fail(ui, error);
    }

    const DecodedKeyMap* maps[2] = {&*map1, &*map2};
    const std::filesystem::path* paths[2] = {&result.KeyMap1File, &result.KeyMap2File};
    for (int m = 0; m < 2; ++m) {
        Message why;
        if (!WriteKeyMapFile(*paths[m], maps[m]->Slots, maps[m]->Mouse1, maps[m]->Mouse2, &why)) {
            // A sync file that cannot be written is reported, not passed over.
            if (why.Empty())
                why = Message(Msg::CannotWriteFileNamed, {paths[m]->string()});
            ui.Message(Message(Msg::CannotWriteFileNamed, {paths[m]->string()}).Then(why),
                       MessageKind::Failure);
            return Fail(ui, why);
        }
    }
    result.Converter = converter;
    result.Digests = {KeyMapDigest(replies[0], replies[1]), KeyMapDigest(replies[2], replies[3])};
    result.Ok = true;
    return result;
}

} // namespace zorvat
