// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
// doctor: the converter diagnosis, a line per check; install-udev-rule: the
// udev rule that lets the desktop user open the converter.
#include "cli/Commands.h"
#include "cli/Output.h"

#include "base/Language.h"
#include "base/Message.h"
#include "device/Clock.h"
#include "device/DeviceSpec.h"
#include "device/connect/DeviceConnection.h"
#include "device/doctor/ConverterProbe.h"
#include "device/doctor/Diagnosis.h"
#include "device/doctor/HostSystem.h"
#include "device/doctor/UdevRule.h"

#include <nlohmann/json.hpp>

#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

namespace zorvat::cli {
namespace {

// The first line after the mark, the others indented under it.
void PrintCheck(std::ostream& out, const CheckResult& check)
{
    // The rendered report may span several lines: each newline is followed by two spaces, so the
    // lines after the first sit under the text that follows the verdict mark rather than under the
    // mark itself.
    const std::string text = CheckReport(check).Render();
    out << VerdictMark(check.Verdict) << ' ';
    for (const char c : text) {
        out << c;
        if (c == '\n')
            out << "  ";
    }
    out << '\n';
}

// The same check as one JSON object. check.Fix is reported as "fix" for a failed check and as
// "note" for a skipped one, and is null otherwise; for example, a passed check gets null in
// fixKey, noteKey, fix and note alike.
nlohmann::ordered_json CheckJson(const CheckResult& check)
{
    nlohmann::ordered_json out;
    out["name"] = CheckKey(check.Check);
    out["result"] = VerdictKey(check.Verdict);
    out["cause"] =
        check.Cause.empty() ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(check.Cause);
    // For scripts, the same in every language: the catalogue's keys of the
    // messages. For people, in the program's language: their texts.
    const Message text = check.Verdict == CheckVerdict::Skipped ? CheckTitle(check.Check) : check.Text;
    const bool failed = check.Verdict == CheckVerdict::Failed;
    const bool skipped = check.Verdict == CheckVerdict::Skipped;
    // An empty message becomes null rather than a key or text, so scripts can test for its absence
    // directly.
    const auto keyOf = [](const Message& message) {
        return message.Empty() ? nlohmann::ordered_json(nullptr)
                               : nlohmann::ordered_json(MessageKey(message.Id()));
    };
    const auto textOf = [](const Message& message) {
        return message.Empty() ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(message.Render());
    };
    // Both arrays are filled in the same loop, so whyKeys[i] is the catalogue key of the sentence
    // in why[i].
    nlohmann::ordered_json why = nlohmann::ordered_json::array();
    nlohmann::ordered_json whyKeys = nlohmann::ordered_json::array();
    for (const Message::Line& line : check.Why.Lines()) {
        whyKeys.push_back(MessageKey(line.Id));
        why.push_back(Message(line.Id, line.Args).Render());
    }
    out["textKey"] = keyOf(text);
    out["whyKeys"] = std::move(whyKeys);
    out["fixKey"] = failed ? keyOf(check.Fix) : nullptr;
    out["noteKey"] = skipped ? keyOf(check.Fix) : nullptr;
    out["text"] = text.Render();
    out["why"] = std::move(why);
    out["fix"] = failed ? textOf(check.Fix) : nullptr;
    out["note"] = skipped ? textOf(check.Fix) : nullptr;
    out["detail"] = check.Detail;
    return out;
}

// A malformed --device is a usage error and a connection that cannot open is a plain failure;
// neither reaches the diagnosis. The exit code follows diagnosis.Usable(), or is a failure when
// the output cannot be written.
int RunDoctor(const GlobalOptions& opts, bool noExchange)
{
    Message error;
    const auto spec = ParseDeviceSpec(opts.Device, &error);
    if (!spec)
        throw UsageError("--device: " + error.Render());
    SystemClock clock;
    auto connection = DeviceConnection::Open(*spec, clock, opts.Trace, std::cerr, &error);
    if (!connection) {
        std::cerr << "zorvatctl: " << error.Render() << '\n';
        return kExitFailure;
    }
    // When the connection offers no probe of its own, a LinkOnlyProbe over its link takes its
    // place. linkOnly owns that probe so it lives until Diagnose returns; probe may point into the
    // connection, so it is not used after the reset below.
    std::unique_ptr<ConverterProbe> linkOnly;
    ConverterProbe* probe = connection->Probe();
    if (probe == nullptr) {
        linkOnly = std::make_unique<LinkOnlyProbe>(connection->Link());
        probe = linkOnly.get();
    }
    RealHostSystem host;
    DiagnosisOptions options;
    // --no-exchange only turns off the read request exchange; the other checks still run.
    options.Exchange = !noExchange;
    const Diagnosis diagnosis = Diagnose(connection->Link(), *probe, host, clock, options);
    connection.reset(); // the converter (and an emulator's state file) given back before the verdict

    // The count feeds only the human summary, e.g. two failed checks print DoctorUnusable with 2.
    std::size_t failed = 0;
    for (const CheckResult& check : diagnosis.Checks)
        failed += check.Verdict == CheckVerdict::Failed ? 1 : 0;
    if (opts.Json) {
        nlohmann::ordered_json out;
        out["ok"] = diagnosis.Usable();
        nlohmann::ordered_json checks = nlohmann::ordered_json::array();
        for (const CheckResult& check : diagnosis.Checks)
            checks.push_back(CheckJson(check));
        out["checks"] = std::move(checks);
        std::cout << JsonText(out) << '\n';
    } else {
        for (const CheckResult& check : diagnosis.Checks)
            PrintCheck(std::cout, check);
        std::cout
            << (failed == 0 ? Message(Msg::DoctorUsable) : Message(Msg::DoctorUnusable, {failed})).Render()
            << '\n';
    }
    // Output that could not be written turns even a usable diagnosis into a failure.
    if (!FinishOutput(std::cout, std::cerr))
        return kExitFailure;
    return diagnosis.Usable() ? kExitOk : kExitFailure;
}

// `word` as a shell reads it back as one word: as it is when it holds only
// characters no shell treats specially, else in single quotes.
std::string ShellWord(const std::string& word)
{
    // The empty word fails this test and is quoted as '', so it still reads back as one (empty)
    // word. A quote inside closes the quoting, adds an escaped quote and reopens it: it's becomes
    // 'it'\''s'.
    if (!word.empty() &&
        word.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"
                               "/._-+,:@%=") == std::string::npos)
        return word;
    std::string quoted = "'";
    for (const char c : word) {
        if (c == '\'')
            quoted += "'\\''";
        else
            quoted += c;
    }
    return quoted + "'";
}

// This program's own file, for running it again through pkexec.
std::filesystem::path SelfPath()
{
    // On error read_symlink yields an empty path, which the callers take as unknown: no pkexec
    // run, and "zorvatctl" named in the hint.
    std::error_code ec;
    return std::filesystem::read_symlink("/proc/self/exe", ec);
}

// An empty --root means "/". Installed and Failed end here; NeedsRoot goes on to try pkexec and,
// when that is not possible or does not succeed, prints the command to run as root.
int RunInstallRule(const std::string& rootOption)
{
    const std::filesystem::path root =
        rootOption.empty() ? std::filesystem::path("/") : std::filesystem::path(rootOption);
    SystemProgramRunner runner;
    const RuleInstallResult result = InstallUdevRule(root, runner);
    switch (result.Result) {
    case RuleInstallResult::Outcome::Installed:
        std::cout << result.Text.Render() << '\n';
        return FinishOutput(std::cout, std::cerr) ? kExitOk : kExitFailure;
    case RuleInstallResult::Outcome::Failed:
        std::cerr << "zorvatctl: " << result.Text.Render() << '\n';
        return kExitFailure;
    case RuleInstallResult::Outcome::NeedsRoot:
        break;
    }
    // Root is asked for only for the system's own folders, and never by root.
    std::cerr << result.Text.Render() << '\n';
    const std::filesystem::path self = SelfPath();
    // A process already running as root gets no pkexec path, so it never asks for elevation.
    const std::filesystem::path pkexec = ::geteuid() == 0 ? std::filesystem::path() : runner.Find("pkexec");
    std::error_code ec;
    // equivalent() gives false when it fails (ec set), so a root that cannot be compared with "/"
    // is never elevated; pkexec and this program's own path must both be known too.
    if (std::filesystem::equivalent(root, "/", ec) && !pkexec.empty() && !self.empty()) {
        std::cerr << Message(Msg::RuleElevating).Render() << '\n';
        // The elevated run has a time limit; only status 0 counts as installed, and any other
        // status is reported before the sudo hint below.
        const int status =
            runner.Run(ElevatedInstallCommand(pkexec, self, ProgramLanguage()), kElevatedInstallLimitMs);
        if (status == 0)
            return kExitOk;
        std::cerr << "zorvatctl: " << Message(Msg::RuleElevationFailed, {status}).Render() << '\n';
    }
    // The command to run again names the same root: without it, it would
    // write the system's own folder.
    const std::string program = self.empty() ? std::string("zorvatctl") : ShellWord(self.string());
    const Message again = rootOption.empty()
                              ? Message(Msg::RuleUseSudo, {program})
                              : Message(Msg::RuleUseSudoRoot, {program, ShellWord(rootOption)});
    std::cerr << again.Render() << '\n';
    return kExitFailure;
}

} // namespace

void AddDoctorCommands(CLI::App& app, GlobalOptions& opts, CommandAction& selected)
{
    {
        // The flag lives in a shared_ptr so that it outlives this block for the action lambda that
        // reads it.
        auto noExchange = std::make_shared<bool>(false);
        CLI::App* doctor = app.add_subcommand(
            "doctor",
            "Check, one step at a time, whether the converter can be used, naming each cause and its fix");
        doctor->add_flag("--no-exchange", *noExchange,
                         "Do not send the harmless read request (0x81) that checks the converter answers");
        BindAction(doctor, selected, [&opts, noExchange] { return RunDoctor(opts, *noExchange); });
    }
    {
        // CLI11 rejects a --root that is not an existing folder before the action runs.
        auto root = std::make_shared<std::string>();
        CLI::App* install = app.add_subcommand(
            "install-udev-rule",
            "Install the udev rule 70-zorvat-converter.rules that lets the desktop user open the converter");
        install->add_option("--root", *root, "Install under DIR instead of / (udev is then left alone)")
            ->type_name("DIR")
            ->check(CLI::ExistingDirectory);
        // Unlike doctor, the install action takes no global options: only the root is captured.
        BindAction(install, selected, [root] { return RunInstallRule(*root); });
    }
}

} // namespace zorvat::cli
