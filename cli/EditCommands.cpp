// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
// The editing command of zorvatctl: set, which assigns keys to inputs and
// values to settings in a key map file, as the editor's capture, key list and
// settings boxes do, and saves it as the editor's Save does.
#include "cli/Commands.h"
#include "cli/Output.h"

#include "base/FileIo.h"
#include "base/Text.h"
#include "keymap/InputNames.h"
#include "keymap/KeyCapture.h"
#include "keymap/KeyMap.h"
#include "keymap/KeyMapCheck.h"
#include "keymap/KeyMapFile.h"
#include "keytable/KeyNames.h"
#include "keytable/KeyTable.h"

#include <algorithm>
#include <cstdint>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace zorvat::cli {
namespace {

// How long a set waits for another set on the same file.
constexpr std::uint32_t kSetLockWaitMs = 10000;

// --- names ---------------------------------------------------------------------------

// The characters of UTF-8 text; a byte that starts no character stands for itself.
std::u32string Characters(std::string_view utf8)
{
    std::u32string chars;
    for (std::size_t i = 0; i < utf8.size();) {
        const Utf8Char c = DecodeUtf8At(utf8, i);
        chars.push_back(c.Length ? c.Code : static_cast<unsigned char>(utf8[i]));
        i += c.Length ? c.Length : 1;
    }
    return chars;
}

// Levenshtein distance, counted in characters.
std::size_t EditDistance(const std::u32string& a, const std::u32string& b)
{
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j)
        row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

// Up to three of `names` (as they are to be shown) closest to `typed`: within a
// few edits of it, or holding it; nearest first, ties in the order given.
std::vector<std::string> ClosestNames(std::string_view typed, const std::vector<std::string>& names)
{
    const std::string wanted = FoldName(typed);
    const std::u32string wantedChars = Characters(wanted);
    const std::size_t allowed = std::max<std::size_t>(2, wantedChars.size() / 3);
    struct Candidate {
        std::size_t Distance;
        std::size_t Order;
    };
    std::vector<Candidate> close;
    for (std::size_t k = 0; k < names.size(); ++k) {
        const std::string folded = FoldName(names[k]);
        const std::size_t distance = EditDistance(wantedChars, Characters(folded));
        const bool holds = wantedChars.size() >= 2 && folded.find(wanted) != std::string::npos;
        if (distance <= allowed || holds)
            close.push_back({distance, k});
    }
    std::stable_sort(close.begin(), close.end(),
                     [](const Candidate& a, const Candidate& b) { return a.Distance < b.Distance; });
    std::vector<std::string> result;
    for (const Candidate& candidate : close) {
        if (result.size() == 3)
            break;
        result.push_back(names[candidate.Order]);
    }
    return result;
}

Message Listed(const std::vector<std::string>& names)
{
    Message list;
    for (const std::string& name : names)
        list = list.Empty() ? Message::Verbatim(name) : Message(Msg::CtlListMore, {list, name});
    return Message(Msg::CtlClosest, {list});
}

// --- assignments -----------------------------------------------------------------------

struct Assignment {
    std::string Text; // as given, for messages
    std::string Left;
    std::string Right;
    // Resolved:
    int Slot = -1;                       // an input, or -1 for a setting
    std::optional<std::int32_t> KeyCode; // the key to capture; nothing: clear the slot
    int Position = -1;                   // a setting's exchange position 0..17
    std::int32_t Value = 0;
};

// INPUT=KEY or SETTING=VALUE, split at the first "=" (so "l1==" assigns the key "=").
Assignment Split(const std::string& text)
{
    const std::size_t equals = text.find('=');
    if (equals == std::string::npos || equals == 0 || equals + 1 == text.size())
        throw UsageError(Message(Msg::CtlNotAssignment, {text}).Render());
    Assignment assignment;
    assignment.Text = text;
    assignment.Left = text.substr(0, equals);
    assignment.Right = text.substr(equals + 1);
    return assignment;
}

std::vector<std::string> AssignableKeyNames(const KeyTable& table)
{
    std::vector<std::string> names;
    for (std::size_t row = 1; row < table.Count(); ++row) {
        const KeyTableEntry& entry = table.Entry(row);
        if (entry.Name.empty() || IsReservedKeyCode(entry.KeyCode))
            continue;
        const std::string name = KeyDisplayName(entry.KeyCode, entry.Name);
        if (std::find(names.begin(), names.end(), name) == names.end())
            names.push_back(name);
    }
    return names;
}

Message RangeText(int position)
{
    const MouseFieldInfo& info = MouseFields()[static_cast<std::size_t>(position % kMouseFieldCount)];
    return Message(
        Msg::CtlSettingRange,
        {MouseKeyName(position % kMouseFieldCount, position < kMouseFieldCount ? 1 : 2), info.Min, info.Max});
}

// Resolves the assignment against the key table; on failure returns what is wrong.
std::optional<Message> Resolve(Assignment& assignment, const KeyTable& table)
{
    if (const std::optional<int> slot = FindInput(assignment.Left)) {
        assignment.Slot = *slot;
        if (FoldName(assignment.Right) == "none")
            return std::nullopt;
        const std::optional<std::size_t> row = FindKeyRow(table, assignment.Right);
        if (!row) {
            const std::vector<std::string> closest =
                ClosestNames(assignment.Right, AssignableKeyNames(table));
            return Message(
                Msg::CtlNoKeyNamed,
                {assignment.Right, closest.empty() ? Message(Msg::CtlKeyNamesHint) : Listed(closest)});
        }
        const KeyTableEntry& entry = table.Entry(*row);
        if (IsReservedKeyCode(entry.KeyCode))
            return Message(Msg::CtlKeyReserved, {KeyDisplayName(entry.KeyCode, entry.Name)});
        assignment.KeyCode = entry.KeyCode;
        return std::nullopt;
    }

    if (const std::optional<int> position = FindSetting(assignment.Left)) {
        assignment.Position = *position;
        const std::optional<std::int32_t> value = ParseSettingText(assignment.Right);
        if (!value && !IsIntegerText(assignment.Right))
            return Message(Msg::CtlNotInteger, {RangeText(*position)});
        const MouseFieldInfo& info = MouseFields()[static_cast<std::size_t>(*position % kMouseFieldCount)];
        if (!value || *value < info.Min || *value > info.Max)
            return Message(Msg::CtlOutOfRange, {RangeText(*position)});
        assignment.Value = *value;
        return std::nullopt;
    }

    if (assignment.Left.find_first_not_of("0123456789") == std::string::npos)
        return Message(Msg::CtlNoInputNumber, {assignment.Left, kSlotCount - 1});
    std::vector<std::string> names;
    for (int slot = 0; slot < kSlotCount; ++slot)
        names.push_back(InputWord(slot));
    for (int position = 0; position < kMouseValueCount; ++position)
        names.push_back(MouseKeyName(position % kMouseFieldCount, position < kMouseFieldCount ? 1 : 2));
    const std::vector<std::string> closest = ClosestNames(assignment.Left, names);
    return Message(Msg::CtlNoInputOrSetting,
                   {assignment.Left, closest.empty() ? Message(Msg::CtlInputNamesHint) : Listed(closest)});
}

void Apply(const Assignment& assignment, KeyMap& map, const KeyTable& table)
{
    if (assignment.Position >= 0) {
        auto values = map.MouseValues();
        values[static_cast<std::size_t>(assignment.Position)] = assignment.Value;
        map.SetMouseValues(values);
    } else if (assignment.KeyCode) {
        AssignKeyCode(map, table, *assignment.KeyCode, assignment.Slot);
    } else {
        // Clearing puts the empty row 0 in, as the editor's 清除输入框 does.
        const auto s = static_cast<std::size_t>(assignment.Slot);
        const bool haveRow = table.Count() > 0;
        map.Slots[s] = 0;
        map.DeviceBytes1[s] = haveRow ? table.Entry(0).DeviceByte1 : 0;
        map.DeviceBytes2[s] = haveRow ? table.Entry(0).DeviceByte2 : 0;
    }
}

// --- set -------------------------------------------------------------------------------

struct SetArgs {
    std::string File;
    std::vector<std::string> Assignments;
};

int RunSet(const GlobalOptions& opts, const SetArgs& args)
{
    std::vector<Assignment> assignments;
    for (const std::string& text : args.Assignments)
        assignments.push_back(Split(text)); // a malformed one is a usage error, before anything is read

    KeyTable table;
    LoadKeyTableFor(opts, table, std::cerr); // used as far as it goes, as in the editor

    // Other sets on the same file wait until this one has written, so that each
    // reads what the one before wrote and no edit is lost.
    Message lockError;
    const std::unique_ptr<FileLock> lock = FileLock::Acquire(args.File, kSetLockWaitMs, &lockError);
    if (!lock) {
        Say(std::cerr, Message(Msg::CtlNothingWrittenBecause, {args.File, lockError}));
        return kExitFailure;
    }

    // A missing file starts as a new key map; an existing one is read as Open reads it.
    KeyMap map;
    std::error_code ec;
    const bool exists = std::filesystem::exists(std::filesystem::symlink_status(args.File, ec));
    if (exists) {
        if (!ReadKeyMapFileFor(args.File, map, std::cerr))
            return kExitFailure;
        RefreshSlots(map, table);
    }

    bool failed = false;
    for (Assignment& assignment : assignments) {
        if (const std::optional<Message> problem = Resolve(assignment, table)) {
            Say(std::cerr, Message(Msg::About, {assignment.Text, *problem}));
            failed = true;
        }
    }
    if (failed) {
        Say(std::cerr, Message(Msg::CtlNothingWritten, {args.File}));
        return kExitFailure;
    }

    for (const Assignment& assignment : assignments)
        Apply(assignment, map, table);
    Message error;
    if (!WriteKeyMapFile(args.File, map, &error)) {
        Say(std::cerr, error);
        return kExitFailure;
    }
    // Values the file held before and this set left alone are written back as
    // they were; say so, since the editor would not save them.
    for (const SettingProblem& problem : CheckSettings(map))
        Say(std::cerr, Message(Msg::CtlWarning, {args.File, SettingProblemMessage(problem)}));
    return kExitOk;
}

} // namespace

void AddEditCommands(CLI::App& app, GlobalOptions& opts, CommandAction& selected)
{
    auto setArgs = std::make_shared<SetArgs>();
    CLI::App* set = app.add_subcommand(
        "set", "Assign keys to inputs and values to settings in a key map file (.km), created when missing");
    set->add_option("FILE", setArgs->File, "Key map file (.km)")->required()->type_name("");
    set->add_option("ASSIGNMENT", setArgs->Assignments,
                    "INPUT=KEY (INPUT: slot 0-21 or name such as d-pad-up; KEY: key table name or none) "
                    "or SETTING=VALUE (a .km key such as DeadZone11)")
        ->required()
        ->type_name("");
    BindAction(set, selected, [&opts, setArgs] { return RunSet(opts, *setArgs); });
}

} // namespace zorvat::cli
