// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
// The udev rule that lets the desktop user open the converter
// (res/udev/70-zorvat-converter.rules, built into the program so that a build
// tree installs the same rule as the package), where udev reads rules from,
// and `zorvatctl install-udev-rule`: the rule written with the one atomic
// write, then udev told to reload its rules and apply them to the converter.
// Programs are run with an argument list, never through a shell.
#pragma once

#include "base/FileIo.h"
#include "base/Language.h"
#include "base/Message.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace zorvat {

class HostSystem;

inline constexpr const char* kRuleFileName = "70-zorvat-converter.rules";

// The rule's text as the package installs it.
std::string_view ShippedRule();

// The folders udev reads rules from, the administrator's first:
// /etc/udev/rules.d, /usr/lib/udev/rules.d, /lib/udev/rules.d.
std::vector<std::filesystem::path> RuleFolders();

// The files of the rule present in those folders, in their order.
std::vector<std::filesystem::path> InstalledRules(HostSystem& host);

// Finds and runs other programs: udevadm, pkexec.
class ProgramRunner {
public:
    virtual ~ProgramRunner() = default;
    // The program's full path (from PATH, then /usr/sbin, /usr/bin, /sbin and
    // /bin); empty when there is none.
    virtual std::filesystem::path Find(std::string_view name) = 0;
    // Runs `argv` (argv[0] a full path) with an argument list, the output going
    // where this program's goes, and waits at most `maxMs`. Its exit status;
    // -1 when it could not start, did not end in time (it is killed then) or
    // was ended by a signal.
    virtual int Run(const std::vector<std::string>& argv, std::uint32_t maxMs) = 0;
};

// The real one: posix_spawn with the environment of this program.
class SystemProgramRunner final : public ProgramRunner {
public:
    std::filesystem::path Find(std::string_view name) override;
    int Run(const std::vector<std::string>& argv, std::uint32_t maxMs) override;
};

inline constexpr std::uint32_t kUdevadmMs = 10000; // each call of udevadm

struct RuleInstallResult {
    enum class Outcome {
        Installed, // written (or already the same), udev told where it could be
        NeedsRoot, // this user may not write the rule's folder: run again as root
        Failed,    // the rule was not written (Text says why)
    };
    Outcome Result = Outcome::Failed;
    std::filesystem::path File; // the rule's file under the root
    Message Text;               // what to show, a line each
};

// Writes the shipped rule to ROOT/etc/udev/rules.d/70-zorvat-converter.rules,
// making the folders below `root` that are missing. A file that already holds
// the rule is left as it is. Nothing is written outside `root`: a folder on
// the way, or the rule's file, that is a symbolic link fails the install, and
// so does a folder on the way that is no folder; each folder is opened from the
// one above it without following links, and the rule is written in the last. When
// `root` is "/", udev then reloads its rules and is asked to apply them to the
// converter (`udevadm control --reload`, `udevadm trigger` for 054c:0268),
// when `runner` finds udevadm. A user who may not write the folder gets
// NeedsRoot (the caller runs the install again through pkexec, or names the
// sudo command).
RuleInstallResult InstallUdevRule(const std::filesystem::path& root, ProgramRunner& runner,
                                  FileSystemCalls& calls = SystemCalls());

// The command line that runs the install as root through `pkexec`:
// pkexec ZORVATCTL --lang LANG install-udev-rule (pkexec clears the
// environment, so the language goes on the command line).
std::vector<std::string> ElevatedInstallCommand(const std::filesystem::path& pkexec,
                                                const std::filesystem::path& zorvatctl, Language language);
// How long that command may take, the password prompt included; then it is ended.
inline constexpr std::uint32_t kElevatedInstallLimitMs = 5 * 60 * 1000;

} // namespace zorvat
