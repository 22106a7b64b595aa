// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
// What several zorvatctl commands read before they work: the key table, a key
// map file, a file that must be readable.
#include "cli/Commands.h"
#include "cli/Output.h"

#include "base/FileIo.h"

#include "keymap/KeyMap.h"
#include "keymap/KeyMapFile.h"
#include "keytable/KeyTable.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <ostream>
#include <system_error>
#include <vector>

namespace zorvat::cli {

// The callback only copies `run` into `selected` and does not run it, so the command runs after
// parsing finishes. `selected` is captured by reference, so it must outlive the parse.
void BindAction(CLI::App* command, CommandAction& selected, CommandAction run)
{
    command->callback([&selected, run = std::move(run)] { selected = run; });
}

CLI::Validator MapNumber()
{
    // CLI11 takes an empty string as acceptance and any other string as the reason for rejecting
    // the value. The comparison is exact, so only the one-character texts pass; "1|2" is the
    // description shown in the help.
    return CLI::Validator(
        [](std::string& text) {
            return text == "1" || text == "2" ? std::string() : Message(Msg::CtlMapNumber, {text}).Render();
        },
        "1|2");
}

std::filesystem::path KeyTablePathFor(const GlobalOptions& opts)
{
    return opts.KeyTablePath.empty() ? LocateKeyTable() : std::filesystem::path(opts.KeyTablePath);
}

bool LoadKeyTableFor(const GlobalOptions& opts, KeyTable& table, std::ostream& err)
{
    const std::filesystem::path path = KeyTablePathFor(opts);
    Message error;
    if (table.LoadFromFile(path, &error))
        return true;
    // A failed load can leave `error` empty, so a generic reason is put in. The row count shows
    // how many rows were read before the fault.
    if (error.Empty())
        error = Message(Msg::CtlKeyTableNotComplete);
    Say(err, Message(Msg::CtlKeyTableNotLoaded, {path.string(), error, RowCount(table.Count())}));
    return false;
}

bool CheckReadableFile(const std::filesystem::path& path, std::ostream& err)
{
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    // A symlink loop also sets `ec`, so it is checked first; otherwise the next check would report
    // it as a missing file.
    if (ec == std::errc::too_many_symbolic_link_levels) {
        Say(err, Message(Msg::CtlLinkLoop, {path.string()}));
        return false;
    }
    // Any other error from status is reported as a missing file.
    if (ec || !std::filesystem::exists(status)) {
        Say(err, Message(Msg::CtlNoSuchFile, {path.string()}));
        return false;
    }
    if (std::filesystem::is_directory(status)) {
        Say(err, Message(Msg::CtlIsFolder, {path.string()}));
        return false;
    }
    // A FIFO or a device is refused, not waited on.
    if (const FileReadResult probe = CheckRegularFile(path); !probe.Ok()) {
        Say(err, Message(Msg::CtlCannotOpen, {path.string(), probe.Reason}));
        return false;
    }
    return true;
}

bool ReadKeyMapFileFor(const std::filesystem::path& path, KeyMap& map, std::ostream& err)
{
    if (!CheckReadableFile(path, err))
        return false;
    // The read starts from a default key map, so the result does not depend on what `map` held
    // before.
    map = KeyMap{};
    Message error;
    ReadKeyMapFile(path, map, &error);
    // Failure is judged only by whether a message was left, since ReadKeyMapFile's result is not
    // used.
    if (!error.Empty()) {
        Say(err, Message(Msg::About, {path.string(), error}));
        return false;
    }
    return true;
}

bool ReadKeyMapForCommand(const std::filesystem::path& path, const KeyTable& table, KeyMap& map,
                          std::ostream& err)
{
    if (!ReadKeyMapFileFor(path, map, err))
        return false;
    const std::vector<int> beyond = RefreshSlots(map, table);
    // With an empty table every listed slot is beyond it, so one message replaces a message per
    // slot. The map still counts as read.
    if (table.Count() == 0 && !beyond.empty()) {
        Say(err, Message(Msg::CtlTableHasNoRows, {path.string()}));
        return true;
    }
    // These are warnings only: each slot RefreshSlots returned is reported with its entry in
    // map.Slots and the table's row count, and the function still returns true.
    for (const int slot : beyond) {
        const auto index = static_cast<std::size_t>(slot);
        Say(err, Message(Msg::CtlSlotBeyondTable,
                         {path.string(), slot, InputArg(slot), map.Slots[index], RowCount(table.Count())}));
    }
    return true;
}

} // namespace zorvat::cli
