// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
// new and templates: a key map file started empty or from a starting layout,
// and the list of the starting layouts (the program's and the user's own).
#include "cli/Commands.h"
#include "cli/Output.h"

#include "base/Message.h"
#include "keymap/KeyMap.h"
#include "keymap/KeyMapFile.h"
#include "keymap/KeyMapTemplates.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <iostream>
#include <memory>
#include <string>
#include <system_error>

namespace zorvat::cli {
namespace {

// A template that could not be read, as a warning: the rest are listed.
void WarnBroken(const TemplateList& list)
{
    // The stem, the file name without its extension, names the template the way the listing and
    // --template do.
    for (const BrokenTemplate& broken : list.Broken)
        Say(std::cerr, Message(Msg::CtlTemplateSkipped, {broken.Path.stem().string(), broken.Reason}));
}

// Warnings about broken templates go to stderr before anything reaches stdout, in JSON and text
// mode alike.
int RunTemplates(const GlobalOptions& opts)
{
    const TemplateList list = ListTemplates(DefaultTemplateFolders());
    WarnBroken(list);
    if (opts.Json) {
        // The JSON output also lists the broken templates, with their reasons rendered in the
        // program's language.
        nlohmann::ordered_json templates = nlohmann::ordered_json::array();
        for (const KeyMapTemplate& entry : list.Templates)
            templates.push_back({{"name", entry.Name},
                                 {"description", entry.Description},
                                 {"description_en", entry.DescriptionEn},
                                 {"user", entry.User},
                                 {"path", entry.Path.string()}});
        nlohmann::ordered_json broken = nlohmann::ordered_json::array();
        for (const BrokenTemplate& entry : list.Broken)
            broken.push_back({{"name", entry.Path.stem().string()},
                              {"path", entry.Path.string()},
                              {"message", entry.Reason.Render()}});
        std::cout << JsonText({{"templates", std::move(templates)}, {"broken", std::move(broken)}}) << '\n';
    } else {
        // Width is the widest name in display columns, so the descriptions line up: with "basic"
        // and "中文" it is 5, and "中文" (4 columns) gets one blank before the two-space gap.
        std::size_t width = 0;
        for (const KeyMapTemplate& entry : list.Templates)
            width = std::max(width, DisplayWidth(entry.Name));
        const std::string mark = Message(Msg::TemplateUserMark).Render();
        for (const KeyMapTemplate& entry : list.Templates) {
            std::string line = PadRight(entry.Name, width) + "  ";
            if (entry.User)
                line += mark + " ";
            line += entry.ShownDescription();
            // A line without a user mark and with an empty description would otherwise end in
            // padding blanks.
            while (!line.empty() && line.back() == ' ')
                line.pop_back();
            std::cout << line << '\n';
        }
    }
    // Even a complete listing fails with kExitFailure when stdout did not take all of it.
    return FinishOutput(std::cout, std::cerr) ? kExitOk : kExitFailure;
}

// The options of new write into these fields while the command line is parsed; RunNew reads them
// afterwards.
struct NewArgs {
    std::string Template;
    std::string Out;
};

int RunNew(const NewArgs& args)
{
    // The suffix test is case-sensitive; the thrown UsageError reaches main, which answers with a
    // usage error.
    if (!EndsWith(args.Out, ".km"))
        throw UsageError(Message(Msg::CtlNewOutputSuffix, {args.Out}).Render());

    // Without --template, the default-constructed KeyMap is what gets written.
    KeyMap map;
    if (!args.Template.empty()) {
        const TemplateList list = ListTemplates(DefaultTemplateFolders());
        const KeyMapTemplate* chosen = list.Find(args.Template);
        if (!chosen) {
            // A template that is there but broken: say why it cannot be used.
            for (const BrokenTemplate& broken : list.Broken)
                if (broken.Path.stem().string() == args.Template)
                    Say(std::cerr, broken.Reason);
            Say(std::cerr, Message(Msg::CtlTemplateNotFound, {args.Template}));
            Say(std::cerr, Message(Msg::About, {args.Out, Message(Msg::NothingWritten)}));
            return kExitFailure;
        }
        Message error;
        if (!ReadTemplate(chosen->Path, map, &error)) {
            Say(std::cerr, error);
            Say(std::cerr, Message(Msg::About, {args.Out, Message(Msg::NothingWritten)}));
            return kExitFailure;
        }
    }

    // A new key map never replaces a file: that is what set and import are for.
    std::error_code ec;
    // symlink_status counts a link itself, even a dangling one, as an existing file; with `ec` a
    // failed status query does not throw.
    if (std::filesystem::exists(std::filesystem::symlink_status(args.Out, ec))) {
        Say(std::cerr, Message(Msg::About, {args.Out, Message(Msg::FileExists)}));
        Say(std::cerr, Message(Msg::About, {args.Out, Message(Msg::NothingWritten)}));
        return kExitFailure;
    }
    Message error;
    // This is the only place the output file is created; every earlier failure returns with
    // nothing written.
    if (!WriteKeyMapFile(args.Out, map, &error)) {
        Say(std::cerr, error);
        return kExitFailure;
    }
    return kExitOk;
}

} // namespace

void AddTemplateCommands(CLI::App& app, GlobalOptions& opts, CommandAction& selected)
{
    // The arguments sit in a shared_ptr so the bound lambda keeps them alive after this function
    // returns.
    auto newArgs = std::make_shared<NewArgs>();
    CLI::App* newCommand = app.add_subcommand(
        "new", "Write a new key map file (.km): empty, or from a starting layout (see templates); "
               "an existing file is not replaced");
    newCommand->add_option("-t,--template", newArgs->Template, "Starting layout, by the name templates lists")
        ->type_name("NAME");
    newCommand->add_option("-o,--output", newArgs->Out, "Key map file (.km) to write")
        ->required()
        ->type_name("FILE");
    BindAction(newCommand, selected, [newArgs] { return RunNew(*newArgs); });

    CLI::App* templates =
        app.add_subcommand("templates", "List the starting layouts for new: the program's own and the user's "
                                        "(~/.local/share/zorvatkey/templates), with their descriptions");
    // `opts` is captured by reference, so it must outlive the selected action's call.
    BindAction(templates, selected, [&opts] { return RunTemplates(opts); });
}

} // namespace zorvat::cli
