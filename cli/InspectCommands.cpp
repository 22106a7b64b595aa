// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
// The inspection commands of zorvatctl: keytable, show, check, reports,
// bin-reports.
// None of them touches the converter.
#include "cli/Commands.h"
#include "cli/Output.h"

#include "base/FileIo.h"
#include "base/Text.h"
#include "device/DeviceReport.h"
#include "keymap/KeyMap.h"
#include "keymap/KeyMapCheck.h"
#include "keymap/KeyMapFile.h"
#include "keytable/KeyNames.h"
#include "keytable/KeyTable.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace zorvat::cli {
namespace {

// "0x0A"; a negative value with a minus in front.
std::string HexNumber(std::int64_t value, int digits)
{
    const auto magnitude =
        value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    return (value < 0 ? "-0x" : "0x") + Hex(magnitude, digits);
}

// --- keytable ------------------------------------------------------------------

void PrintKeyTableText(const KeyTable& table, std::ostream& out)
{
    std::size_t nameWidth = DisplayWidth("name");
    for (std::size_t i = 0; i < table.Count(); ++i)
        nameWidth =
            std::max(nameWidth, DisplayWidth(KeyDisplayName(table.Entry(i).KeyCode, table.Entry(i).Name)));

    out << PadLeft("index", 5) << "  " << PadRight("name", nameWidth) << "  " << PadLeft("code", 7) << "  "
        << PadLeft("(dec)", 6) << "  " << PadLeft("b1", 4) << "  " << PadLeft("b2", 4) << '\n';
    for (std::size_t i = 0; i < table.Count(); ++i) {
        const KeyTableEntry& row = table.Entry(i);
        out << PadLeft(std::to_string(i), 5) << "  "
            << PadRight(KeyDisplayName(row.KeyCode, row.Name), nameWidth) << "  "
            << PadLeft(HexNumber(row.KeyCode, 2), 7) << "  " << PadLeft(std::to_string(row.KeyCode), 6)
            << "  " << PadLeft(HexNumber(row.DeviceByte1, 2), 4) << "  "
            << PadLeft(HexNumber(row.DeviceByte2, 2), 4) << '\n';
    }
}

int RunKeyTable(const GlobalOptions& opts)
{
    // A table that cannot be read at all (missing, a FIFO, a device) is a
    // failure here, not an empty table: listing it is the whole command.
    if (const FileReadResult probe = CheckRegularFile(KeyTablePathFor(opts)); !probe.Ok()) {
        Say(std::cerr, probe.Error);
        return kExitFailure;
    }
    KeyTable table;
    const bool complete = LoadKeyTableFor(opts, table, std::cerr);
    if (opts.Json) {
        nlohmann::ordered_json rows = nlohmann::ordered_json::array();
        for (std::size_t i = 0; i < table.Count(); ++i) {
            const KeyTableEntry& row = table.Entry(i);
            rows.push_back({{"index", i},
                            {"name", row.Name},
                            {"code", row.KeyCode},
                            {"b1", row.DeviceByte1},
                            {"b2", row.DeviceByte2}});
        }
        std::cout << JsonText({{"complete", complete}, {"rows", std::move(rows)}}) << '\n';
    } else {
        PrintKeyTableText(table, std::cout);
    }
    return FinishOutput(std::cout, std::cerr) ? kExitOk : kExitFailure;
}

// --- show ----------------------------------------------------------------------

// The text table of a key map. The column names ("slot", "input", "key",
// "index", "mouse", "range", "group 1", "group 2") and "duplicates" are the
// same in every language, as scripts read them; in Chinese each heading is
// given before them in Chinese too, as are the inputs beside their English
// names (which `set` takes).
void PrintKeyMapText(const KeyMap& map, const KeyTable& table, std::ostream& out)
{
    const bool chinese = ProgramLanguage() == Language::Chinese;
    const auto words = [](Msg id) { return Message(id).Render(Language::Chinese); };
    const std::string inputHeading = words(Msg::ShowInput);
    const std::string keyHeading = chinese ? words(Msg::ShowKey) + " key" : std::string("key");
    std::vector<std::string> names;
    std::size_t inputWidth = DisplayWidth(inputHeading);
    std::size_t inputEnWidth = DisplayWidth("input");
    std::size_t nameWidth = DisplayWidth(keyHeading);
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const SlotInfo& info = Slots()[static_cast<std::size_t>(slot)];
        names.push_back(ShownSlotName(map, table, slot));
        inputWidth = std::max(inputWidth, DisplayWidth(info.Input));
        inputEnWidth = std::max(inputEnWidth, DisplayWidth(info.InputEn));
        nameWidth = std::max(nameWidth, DisplayWidth(names.back()));
    }

    out << PadLeft("slot", 4) << "  ";
    if (chinese)
        out << PadRight(inputHeading, inputWidth) << "  ";
    out << PadRight("input", inputEnWidth) << "  " << PadRight(keyHeading, nameWidth) << "  "
        << PadLeft("index", 5) << '\n';
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const auto i = static_cast<std::size_t>(slot);
        out << PadLeft(std::to_string(slot), 4) << "  ";
        if (chinese)
            out << PadRight(Slots()[i].Input, inputWidth) << "  ";
        out << PadRight(Slots()[i].InputEn, inputEnWidth) << "  " << PadRight(names[i], nameWidth) << "  "
            << PadLeft(std::to_string(map.Slots[i]), 5) << '\n';
    }

    // Keys on several inputs are allowed (some players want them), but worth a look.
    const std::vector<SharedKey> shared = FindSharedKeys(map, table);
    if (!shared.empty()) {
        out << '\n' << (chinese ? words(Msg::ShowDuplicates) + " " : std::string()) << "duplicates\n";
        for (const SharedKey& key : shared)
            out << SharedKeyText(key, table).Render() << '\n';
    }

    // The two mouse groups side by side, as the form shows them: group 1 (look
    // mode) on the left, group 2 (sniper mode) on the right.
    const std::string mouseHeading = words(Msg::PageMouseSettings);
    std::size_t labelWidth = DisplayWidth(chinese ? mouseHeading : std::string("mouse"));
    for (int f = 0; f < kMouseFieldCount; ++f)
        labelWidth = std::max(labelWidth, DisplayWidth(MouseFieldName(f)));
    constexpr std::size_t kRangeWidth = 8;
    constexpr std::size_t kValueWidth = 12;
    out << '\n';
    if (chinese)
        out << PadRight(mouseHeading, labelWidth) << "  " << PadLeft(words(Msg::ShowRange), kRangeWidth)
            << "  " << PadLeft(words(Msg::PageLookMode), kValueWidth) << "  "
            << PadLeft(words(Msg::PageSniperMode), kValueWidth) << '\n';
    out << PadRight("mouse", labelWidth) << "  " << PadLeft("range", kRangeWidth) << "  "
        << PadLeft("group 1", kValueWidth) << "  " << PadLeft("group 2", kValueWidth) << '\n';
    for (int f = 0; f < kMouseFieldCount; ++f) {
        const MouseFieldInfo& field = MouseFields()[static_cast<std::size_t>(f)];
        out << PadRight(MouseFieldName(f), labelWidth) << "  "
            << PadLeft(std::to_string(field.Min) + ".." + std::to_string(field.Max), kRangeWidth) << "  "
            << PadLeft(std::to_string(map.Mouse1[f]), kValueWidth) << "  "
            << PadLeft(std::to_string(map.Mouse2[f]), kValueWidth) << '\n';
    }
}

nlohmann::ordered_json KeyMapJson(const KeyMap& map, const KeyTable& table)
{
    nlohmann::ordered_json names = nlohmann::ordered_json::array();
    for (int slot = 0; slot < kSlotCount; ++slot)
        names.push_back(SlotName(map, table, slot));
    return {{"slots", map.Slots},
            {"names", std::move(names)},
            {"b1", map.DeviceBytes1},
            {"b2", map.DeviceBytes2},
            {"mouse1", map.Mouse1.Values},
            {"mouse2", map.Mouse2.Values},
            {"duplicates", SharedKeysJson(FindSharedKeys(map, table), table)}};
}

struct FileArgs {
    std::string File;
    int Map = 0;
};

int RunShow(const GlobalOptions& opts, const FileArgs& args)
{
    KeyTable table;
    // An incomplete table is used as far as it goes, as in the editor.
    LoadKeyTableFor(opts, table, std::cerr);
    KeyMap map;
    if (!ReadKeyMapForCommand(args.File, table, map, std::cerr))
        return kExitFailure;
    if (opts.Json)
        std::cout << JsonText(KeyMapJson(map, table)) << '\n';
    else
        PrintKeyMapText(map, table, std::cout);
    return FinishOutput(std::cout, std::cerr) ? kExitOk : kExitFailure;
}

// --- check -----------------------------------------------------------------------

// One thing check finds wrong: its text (without the file name) and its JSON.
struct CheckProblem {
    Message Text;
    nlohmann::ordered_json Json;
};

// The file is read as it stands, without the slot refresh of show: a negative
// index is a problem here, where Open would quietly make it 0.
int RunCheck(const GlobalOptions& opts, const FileArgs& args)
{
    KeyTable table;
    const bool tableComplete = LoadKeyTableFor(opts, table, std::cerr);
    KeyMap map;
    if (!ReadKeyMapFileFor(args.File, map, std::cerr))
        return kExitFailure;

    std::vector<CheckProblem> problems;
    if (!tableComplete) {
        problems.push_back({Message(Msg::CtlCheckTableIncomplete, {RowCount(table.Count())}),
                            {{"kind", "keytable"}, {"rows", table.Count()}}});
    }
    for (const SettingProblem& problem : CheckSettings(map)) {
        problems.push_back({SettingProblemMessage(problem),
                            {{"kind", "setting"},
                             {"key", problem.KeyName},
                             {"value", problem.Value},
                             {"min", problem.Min},
                             {"max", problem.Max}}});
    }
    for (const int slot : SlotsOutsideTable(map, table)) {
        const auto i = static_cast<std::size_t>(slot);
        problems.push_back(
            {Message(Msg::CtlSlotNotInTable, {slot, InputArg(slot), map.Slots[i], RowCount(table.Count())}),
             {{"kind", "slot"}, {"slot", slot}, {"input", Slots()[i].InputEn}, {"index", map.Slots[i]}}});
    }
    const std::vector<SharedKey> shared = FindSharedKeys(map, table);

    if (opts.Json) {
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        for (CheckProblem& problem : problems) {
            problem.Json["message"] = problem.Text.Render();
            list.push_back(std::move(problem.Json));
        }
        std::cout << JsonText({{"file", args.File},
                               {"ok", problems.empty()},
                               {"problems", std::move(list)},
                               {"duplicates", SharedKeysJson(shared, table)}})
                  << '\n';
    } else {
        for (const CheckProblem& problem : problems)
            std::cout << Message(Msg::About, {args.File, problem.Text}).Render() << '\n';
        for (const SharedKey& key : shared)
            std::cout << Message(Msg::CtlWarning, {args.File, SharedKeyText(key, table)}).Render() << '\n';
        if (problems.empty()) {
            const Message ok = shared.empty()       ? Message(Msg::CtlOk, {args.File})
                               : shared.size() == 1 ? Message(Msg::CtlOkWarningOne, {args.File})
                                                    : Message(Msg::CtlOkWarnings, {args.File, shared.size()});
            std::cout << ok.Render() << '\n';
        }
    }
    if (!FinishOutput(std::cout, std::cerr))
        return kExitFailure;
    if (problems.empty())
        return kExitOk;
    Say(std::cerr, problems.size() == 1 ? Message(Msg::CtlProblemOne, {args.File})
                                        : Message(Msg::CtlProblems, {args.File, problems.size()}));
    return kExitFailure;
}

// --- reports ---------------------------------------------------------------------

int RunReports(const GlobalOptions& opts, const FileArgs& args)
{
    KeyTable table;
    LoadKeyTableFor(opts, table, std::cerr);
    KeyMap map;
    if (!ReadKeyMapForCommand(args.File, table, map, std::cerr))
        return kExitFailure;
    const WriteReports reports =
        BuildWriteReports(args.Map, map.DeviceBytes1, map.DeviceBytes2, map.MouseValues());
    WriteReportLine(std::cout, reports.First);
    WriteReportLine(std::cout, reports.Second);
    return FinishOutput(std::cout, std::cerr) ? kExitOk : kExitFailure;
}

// --- bin-reports -----------------------------------------------------------------

// The file is read a block at a time, so a file of any size costs one block of
// memory. A block is a whole number of 47-byte pieces: every piece of a full
// block is a data report, and the block after it goes on where it ended. The
// last (short or empty) block brings the last data report and the end report.
int RunBinReports(const FileArgs& args)
{
    if (!CheckReadableFile(args.File, std::cerr))
        return kExitFailure;
    std::FILE* file = std::fopen(args.File.c_str(), "rb");
    if (file == nullptr) {
        Say(std::cerr, Message(Msg::CtlCannotOpen, {args.File, ErrnoReason(errno)}));
        return kExitFailure;
    }
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> closer(file, &std::fclose);

    constexpr std::size_t kBlockSize = kPayloadSize * 1024;
    std::vector<std::uint8_t> block(kBlockSize);
    for (;;) {
        const std::size_t got = std::fread(block.data(), 1, block.size(), file);
        if (std::ferror(file)) {
            Say(std::cerr, Message(Msg::CtlReadError, {args.File, ErrnoReason(errno)}));
            return kExitFailure;
        }
        const std::vector<DeviceReport> reports =
            CutBinaryFile(std::span<const std::uint8_t>(block.data(), got));
        if (got == block.size()) {
            // A full block: only its data reports; the file goes on (or ends with an empty block).
            for (std::size_t k = 0; k + 2 < reports.size(); ++k)
                WriteReportLine(std::cout, reports[k]);
            if (!std::cout)
                break;
            continue;
        }
        for (const DeviceReport& report : reports)
            WriteReportLine(std::cout, report);
        break;
    }
    return FinishOutput(std::cout, std::cerr) ? kExitOk : kExitFailure;
}

} // namespace

void AddInspectCommands(CLI::App& app, GlobalOptions& opts, CommandAction& selected)
{
    CLI::App* keytable = app.add_subcommand(
        "keytable", "List the rows of the key table (index, name, key code, device bytes)");
    BindAction(keytable, selected, [&opts] { return RunKeyTable(opts); });

    auto showArgs = std::make_shared<FileArgs>();
    CLI::App* show = app.add_subcommand(
        "show", "Show a key map file (.km) as the editor reads it: slots, key names, mouse settings");
    show->add_option("FILE", showArgs->File, "Key map file (.km)")->required()->type_name("");
    BindAction(show, selected, [&opts, showArgs] { return RunShow(opts, *showArgs); });

    auto checkArgs = std::make_shared<FileArgs>();
    CLI::App* check = app.add_subcommand(
        "check", "Check a key map file (.km): every setting in its range, every slot in the key table; "
                 "keys on several inputs are warnings");
    check->add_option("FILE", checkArgs->File, "Key map file (.km)")->required()->type_name("");
    BindAction(check, selected, [&opts, checkArgs] { return RunCheck(opts, *checkArgs); });

    auto reportArgs = std::make_shared<FileArgs>();
    CLI::App* reports = app.add_subcommand(
        "reports",
        "Print the two write reports that sending a key map file into converter memory 1 or 2 produces");
    reports->add_option("FILE", reportArgs->File, "Key map file (.km)")->required()->type_name("");
    reports->add_option("--map", reportArgs->Map, "Converter key map memory: 1 or 2")
        ->required()
        ->check(MapNumber());
    BindAction(reports, selected, [&opts, reportArgs] { return RunReports(opts, *reportArgs); });

    auto binArgs = std::make_shared<FileArgs>();
    CLI::App* binReports = app.add_subcommand(
        "bin-reports", "Print every report that sending a binary file to the converter produces");
    binReports->add_option("FILE", binArgs->File, "Binary file")->required()->type_name("");
    BindAction(binReports, selected, [binArgs] { return RunBinReports(*binArgs); });
}

} // namespace zorvat::cli
