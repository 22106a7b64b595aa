// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
// zorvatctl: the command-line tool on the same core as the editor.
//
// main() builds one CLI::App, lets each group of commands register itself
// (AddInspectCommands, AddEditCommands, AddDeviceCommands), parses, and runs the one command
// that was selected. A command is a function returning the exit code.
#pragma once

#include <CLI/CLI.hpp>

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <stdexcept>
#include <string>

namespace zorvat {
class KeyTable;
struct KeyMap;
} // namespace zorvat

namespace zorvat::cli {

// Exit codes that scripts rely on.
constexpr int kExitOk = 0;
constexpr int kExitFailure = 1; // the command ran and failed (message on stderr)
constexpr int kExitUsage = 2;   // the command line was wrong (message and usage on stderr)

// Options given before the command, shared by every command.
struct GlobalOptions {
    std::string KeyTablePath;   // --keytable; empty: the usual lookup (LocateKeyTable)
    bool Json = false;          // --json: machine-readable output
    std::string Device = "usb"; // --device: "usb" or "emulator:STATEFILE"
    bool Trace = false;         // --trace: every report sent and received, on stderr
    std::string Lang;           // --lang: "zh" or "en"; empty: from the environment
};

// What the selected command runs once parsing is done; returns the exit code.
using CommandAction = std::function<int()>;

// A command that finds its command line wrong only when it runs (a malformed
// --device value, say) throws this; main() answers with the usage and exit 2.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Makes `run` the action of `command`: when `command` is the one given on the
// command line, main() runs `run` after parsing. The values `run` reads must
// outlive main()'s parse (keep them in a shared_ptr captured by `run`).
void BindAction(CLI::App* command, CommandAction& selected, CommandAction run);

// The check of --map: exactly "1" or "2" ("01", "1.0", " 1" and "0x1" are not
// read as 1), with the reason when it is something else.
CLI::Validator MapNumber();

// keytable, show, check, reports, bin-reports.
void AddInspectCommands(CLI::App& app, GlobalOptions& opts, CommandAction& selected);

// set.
void AddEditCommands(CLI::App& app, GlobalOptions& opts, CommandAction& selected);

// export, import.
void AddExchangeCommands(CLI::App& app, GlobalOptions& opts, CommandAction& selected);

// send, sync, load-bin, devices.
void AddDeviceCommands(CLI::App& app, GlobalOptions& opts, CommandAction& selected);

// new, templates.
void AddTemplateCommands(CLI::App& app, GlobalOptions& opts, CommandAction& selected);

// doctor, install-udev-rule.
void AddDoctorCommands(CLI::App& app, GlobalOptions& opts, CommandAction& selected);

// --- inputs shared by the commands ---------------------------------------------

// The key table path the options name: --keytable, or the usual lookup.
std::filesystem::path KeyTablePathFor(const GlobalOptions& opts);

// Loads the key table the options name into `table`. Returns what the load
// returned (true when the whole file was read); on false says on `err` what went
// wrong. Rows read before a fault stay in the table, as in the editor.
bool LoadKeyTableFor(const GlobalOptions& opts, KeyTable& table, std::ostream& err);

// True when `path` names a regular file (or anything else that is not a folder)
// that can be opened for reading; otherwise says why on `err`.
bool CheckReadableFile(const std::filesystem::path& path, std::ostream& err);

// Reads the .km file `path` into a new key map as Open does (slots stay 0 when
// the file has no slot list, a missing mouse value reads as 1), the device
// bytes left as the file has them. False (with a message on `err`) when the
// file does not exist, is a folder or cannot be read.
bool ReadKeyMapFileFor(const std::filesystem::path& path, KeyMap& map, std::ostream& err);

// ReadKeyMapFileFor, then refreshes the slots from `table`. A slot whose index the table does not have keeps
// its index with device bytes 0 and is reported on `err`. False (with a message) when the file does not
// exist, is a folder or cannot be read.
bool ReadKeyMapForCommand(const std::filesystem::path& path, const KeyTable& table, KeyMap& map,
                          std::ostream& err);

} // namespace zorvat::cli
