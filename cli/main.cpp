// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
// zorvatctl: inspects key tables, key map files and the reports the converter
// receives, and talks to the converter, on the same core as the editor.
#include "cli/Commands.h"

#include "base/Language.h"
#include "base/Message.h"
#include "device/DeviceFlows.h"

#include <exception>
#include <iostream>
#include <string>
#include <vector>

#ifndef ZORVAT_VERSION
#define ZORVAT_VERSION "0.0.0"
#endif

namespace {

using namespace zorvat::cli;

void AddGlobalOptions(CLI::App& app, GlobalOptions& opts)
{
    app.set_version_flag("--version", std::string("zorvatctl ") + ZORVAT_VERSION,
                         "Print the version and exit");
    app.add_option(
           "--keytable", opts.KeyTablePath,
           "Key table file (default: KeyTable/KeyTable.csv in the current folder, then the installed copy)")
        ->type_name("PATH");
    app.add_flag("--json", opts.Json, "Machine-readable output (JSON)");
    app.add_option(
           "--device", opts.Device,
           "Converter to use: usb, emulator:STATEFILE, or replay:TRACEFILE (a session recorded with --trace)")
        ->type_name("SPEC")
        ->capture_default_str();
    app.add_flag("--trace", opts.Trace, "Print every report sent and received on stderr, with a time stamp");
    app.add_option("--lang", opts.Lang,
                   "Language of the results: zh (Chinese) or en (English); default: from LANGUAGE, LC_ALL, "
                   "LC_MESSAGES or LANG, Chinese for C and POSIX")
        ->type_name("LANG")
        ->check(CLI::IsMember({"zh", "en"}));
}

// "zorvatctl send": the program and the command the command line selected.
std::string CommandPath(const CLI::App& app)
{
    std::string path = "zorvatctl";
    for (const CLI::App* command : app.get_subcommands())
        path += " " + command->get_name();
    return path;
}

// A usage error: the reason in the user's language and where the usage is,
// on stderr; exit 2. (The usage itself is long and in English.)
int SayUsageError(const CLI::App& app, const zorvat::Message& reason)
{
    std::cerr << "zorvatctl: " << reason.Render() << '\n'
              << zorvat::Message(zorvat::Msg::CtlUsageHelp, {CommandPath(app)}).Render() << '\n';
    return kExitUsage;
}

// CLI11's own reason, in the program's words where it has them; the option
// or argument it names stays as given.
zorvat::Message ParseErrorReason(const CLI::App& app, const CLI::ParseError& error)
{
    using zorvat::Message;
    using zorvat::Msg;
    const std::string what = error.what();
    const std::size_t colon = what.find(": ");
    const std::string before = colon == std::string::npos ? std::string() : what.substr(0, colon);
    const std::string after = colon == std::string::npos ? std::string() : what.substr(colon + 2);
    if (dynamic_cast<const CLI::RequiredError*>(&error) != nullptr) {
        if (app.get_subcommands().empty())
            return Message(Msg::CtlNoCommand);
        constexpr std::string_view kRequired = " is required";
        if (what.size() > kRequired.size() && what.ends_with(kRequired))
            return Message(Msg::CtlUsageMissing, {what.substr(0, what.size() - kRequired.size())});
    } else if (dynamic_cast<const CLI::ExtrasError*>(&error) != nullptr && colon != std::string::npos) {
        return Message(Msg::CtlUsageExtra, {after});
    } else if (dynamic_cast<const CLI::ArgumentMismatch*>(&error) != nullptr && colon != std::string::npos) {
        return Message(Msg::CtlUsageNeedsValue, {before});
    } else if ((dynamic_cast<const CLI::ValidationError*>(&error) != nullptr ||
                dynamic_cast<const CLI::ConversionError*>(&error) != nullptr) &&
               colon != std::string::npos && before.starts_with("-")) {
        return Message(Msg::CtlUsageBadValue, {before, after});
    }
    return Message(Msg::CtlUsageWrong, {what});
}

// --help and --version print on stdout and end with 0; every other parse error
// is a usage error.
int AnswerParseError(const CLI::App& app, const CLI::ParseError& error)
{
    if (error.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success))
        return app.exit(error);
    // A word where the command belongs that names none: say so, rather than
    // that a command is missing.
    const std::vector<std::string> rest = app.remaining();
    if (app.get_subcommands().empty() && !rest.empty() && !rest.front().starts_with("-"))
        return SayUsageError(app, zorvat::Message(zorvat::Msg::CtlUnknownCommand, {rest.front()}));
    return SayUsageError(app, ParseErrorReason(app, error));
}

} // namespace

int main(int argc, char** argv)
{
    std::ios::sync_with_stdio(false);

    CLI::App app{
        "zorvatctl: inspect, check and edit key map files, inspect key tables and converter reports, and "
        "talk to the converter.",
        "zorvatctl"};
    app.footer("Global options go before the command.\n"
               "Exit status: 0 success, 1 failure (message on stderr), 2 usage error.");
    app.require_subcommand(1);
    // A global option after the command is taken as well.
    app.fallthrough();

    GlobalOptions opts;
    CommandAction selected;
    AddGlobalOptions(app, opts);
    AddInspectCommands(app, opts, selected);
    AddEditCommands(app, opts, selected);
    AddExchangeCommands(app, opts, selected);
    AddDeviceCommands(app, opts, selected);
    AddDoctorCommands(app, opts, selected);
    AddTemplateCommands(app, opts, selected);

    // The environment's language until --lang is read, for the messages of a
    // command line that does not parse.
    zorvat::SetProgramLanguage(zorvat::LanguageFromEnvironment());
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        return AnswerParseError(app, error);
    }

    zorvat::SetProgramLanguage(zorvat::ParseLanguage(opts.Lang).value_or(zorvat::LanguageFromEnvironment()));

    try {
        if (!selected)
            return SayUsageError(app, zorvat::Message(zorvat::Msg::CtlNoCommand));
        const int exit = selected();
        // A device command that failed after SIGINT, SIGTERM or SIGHUP ended
        // early, with the converter given back: the shell's code for that
        // signal. One whose work was complete when the signal came succeeded.
        if (const int signal = zorvat::FlowStop::Requested(); signal != 0 && exit == kExitFailure)
            return 128 + signal;
        return exit;
    } catch (const UsageError& error) {
        return SayUsageError(app, zorvat::Message::Verbatim(error.what()));
    } catch (const std::exception& error) {
        std::cerr << "zorvatctl: " << error.what() << '\n';
        return kExitFailure;
    }
}
