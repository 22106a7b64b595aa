// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
// export and import: a key map file as a picture (PNG, SVG, PDF) or as the
// JSON and CSV forms, and those forms (and GIMX configurations) back into a
// key map file.
#include "cli/Commands.h"
#include "cli/Output.h"

#include "base/FileIo.h"
#include "base/Message.h"
#include "keymap/KeyMap.h"
#include "keymap/KeyMapExchange.h"
#include "keymap/KeyMapFile.h"
#include "keymap/gimx/KeyMapGimx.h"
#include "keymap/json/KeyMapJson.h"
#include "keymap/render/KeyMapPage.h"
#include "keytable/KeyTable.h"

#include <QByteArray>
#include <QDate>
#include <QGuiApplication>
#include <QString>

#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>

namespace zorvat::cli {
namespace {

enum class TextForm { Json, Csv, Gimx };

// Returns the extension with its dot, lowering only ASCII capitals: "Map.JSON" gives ".json",
// "a.tar.GZ" gives ".gz", and a name with no extension gives "".
std::string LowerSuffix(const std::filesystem::path& path)
{
    std::string suffix = path.extension().string();
    for (char& c : suffix)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return suffix;
}

// Suffixes are compared after LowerSuffix, so "IN.CSV" counts as CSV; any other suffix gives
// nullopt, which import reports and export then tries as a picture format.
std::optional<TextForm> TextFormFor(const std::filesystem::path& path)
{
    const std::string suffix = LowerSuffix(path);
    if (suffix == ".json")
        return TextForm::Json;
    if (suffix == ".csv")
        return TextForm::Csv;
    if (suffix == ".xml")
        return TextForm::Gimx; // read only
    return std::nullopt;
}

// Draws the page without a display: Qt Gui on its "offscreen" platform,
// made only for the picture formats.
QByteArray RenderWithoutDisplay(const KeyMapPage& page, PageFormat format)
{
    // QGuiApplication keeps referring to argc and argv while it lives, so they are static rather
    // than locals that would be gone before it.
    static int argc = 1;
    static char name[] = "zorvatctl";
    static char* argv[] = {name, nullptr};
    // The platform is picked when QGuiApplication is constructed, so the variable must be set
    // before the next lines.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt's notes on starting without a desktop session (no XDG_RUNTIME_DIR)
    // are no concern of a command that only draws.
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    // The application object lives until the return, so RenderKeyMapPage draws while Qt Gui is up;
    // the old handler is put back at once so later messages are not swallowed.
    const QGuiApplication app(argc, argv);
    qInstallMessageHandler(previous);
    return RenderKeyMapPage(page, format);
}

struct ExportArgs {
    std::string File;
    std::string Out;
};

int RunExport(const GlobalOptions& opts, const ExportArgs& args)
{
    const std::filesystem::path out(args.Out);
    // A GIMX configuration is read, never written.
    const std::optional<TextForm> form = TextFormFor(out);
    // An .xml output gives Gimx here, which is neither json nor text, so it can only pass as a
    // picture suffix.
    const bool json = form == TextForm::Json;
    const bool text = json || form == TextForm::Csv;
    const std::optional<PageFormat> picture = PageFormatFor(QString::fromStdString(out.filename().string()));
    // The suffix is checked before the key table or key map is loaded, so a wrong output name
    // fails as a usage error without reading anything.
    if (!text && !picture)
        throw UsageError(Message(Msg::CtlExportSuffix, {args.Out}).Render());

    KeyTable table;
    LoadKeyTableFor(opts, table, std::cerr);
    KeyMap map;
    if (!ReadKeyMapForCommand(args.File, table, map, std::cerr))
        return kExitFailure;

    std::string bytes;
    if (text) {
        bytes = json ? KeyMapToJson(map, table) : KeyMapToCsv(map, table);
    } else {
        // The page is titled with the input's file name without its directory, and dated today.
        const KeyMapPage page{map, &table,
                              QString::fromStdString(std::filesystem::path(args.File).filename().string()),
                              QDate::currentDate()};
        const QByteArray rendered = RenderWithoutDisplay(page, *picture);
        // An empty drawing counts as failure, and nothing is written to the output.
        if (rendered.isEmpty()) {
            Say(std::cerr, Message(Msg::CtlPictureNotDrawn, {args.Out}));
            return kExitFailure;
        }
        bytes.assign(rendered.constData(), static_cast<std::size_t>(rendered.size()));
    }
    Message error;
    // All bytes are built before this single write, so a failed render or conversion never leaves
    // a partial output.
    if (!WriteFileAtomically(out, bytes, &error)) {
        Say(std::cerr, error);
        return kExitFailure;
    }
    return kExitOk;
}

struct ImportArgs {
    std::string In;
    std::string Out;
};

// Whether `a` and `b` name the same file (through links or other spellings
// too); false when either does not exist.
bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b)
{
    // The error_code form does not throw; a missing file sets ec, and the call then yields false.
    std::error_code ec;
    return std::filesystem::equivalent(a, b, ec) && !ec;
}

int RunImport(const GlobalOptions& opts, const ImportArgs& args)
{
    const std::optional<TextForm> form = TextFormFor(args.In);
    if (!form) {
        Say(std::cerr, Message(Msg::About, {args.In, Message(Msg::ImportOnlyJsonCsv)}));
        return kExitFailure;
    }
    // The output name is checked without regard to case: "OUT.KM" passes, "out.kmx" is a usage
    // error.
    if (LowerSuffix(args.Out) != ".km")
        throw UsageError(Message(Msg::ImportOutputSuffix, {args.Out}).Render());
    // This only catches an output that already exists; a new output name can never equal the
    // input.
    if (SameFile(args.In, args.Out))
        throw UsageError(Message(Msg::ImportOutputIsInput, {args.Out}).Render());
    if (!CheckReadableFile(args.In, std::cerr))
        return kExitFailure;
    // Reading stops at kExchangeMaxBytes, and a larger or unreadable file fails with the error
    // from the read.
    const FileReadResult read = ReadRegularFile(args.In, kExchangeMaxBytes);
    if (!read.Ok()) {
        Say(std::cerr, read.Error);
        return kExitFailure;
    }

    KeyTable table;
    LoadKeyTableFor(opts, table, std::cerr);
    GimxResult result;
    if (*form == TextForm::Gimx) {
        result = KeyMapFromGimx(read.Bytes, table);
    } else {
        // JSON and CSV results are assigned through an ExchangeResult reference, so only that part
        // of result is replaced, and the GIMX part keeps its default.
        ExchangeResult& text = result;
        text = *form == TextForm::Json ? KeyMapFromJson(read.Bytes, table) : KeyMapFromCsv(read.Bytes, table);
    }
    // Every problem is printed with the input's name in front, then one line saying the output was
    // not written.
    if (!result.Ok()) {
        const Message problems = result.ErrorText();
        for (const Message::Line& line : problems.Lines())
            Say(std::cerr, Message(Msg::About, {args.In, Message(line.Id, line.Args)}));
        Say(std::cerr, Message(Msg::About, {args.Out, Message(Msg::NothingWritten)}));
        return kExitFailure;
    }
    Message error;
    if (!WriteKeyMapFile(args.Out, result.Map, &error)) {
        Say(std::cerr, error);
        return kExitFailure;
    }
    // What a GIMX configuration held that the key map has no place for.
    const Message report = result.ReportText();
    if (!report.Empty()) {
        std::cout << Message(Msg::About, {args.In, Message(Msg::GimxNotCarried)}).Render() << '\n';
        for (const Message::Line& line : report.Lines())
            std::cout << "  " << Message(line.Id, line.Args).Render() << '\n';
    }
    // Even after a successful write, a failure to flush or finish standard output makes the exit
    // status a failure.
    return FinishOutput(std::cout, std::cerr) ? kExitOk : kExitFailure;
}

} // namespace

void AddExchangeCommands(CLI::App& app, GlobalOptions& opts, CommandAction& selected)
{
    // The argument structs are held by shared_ptr and captured by the actions, so they outlive
    // this function; opts is captured by reference and must outlive the app.
    auto exportArgs = std::make_shared<ExportArgs>();
    CLI::App* exportCommand = app.add_subcommand(
        "export",
        "Write a key map file (.km) as a picture (.png, .svg, .pdf) or as JSON or CSV (.json, .csv)");
    exportCommand->add_option("FILE", exportArgs->File, "Key map file (.km)")->required()->type_name("");
    exportCommand->add_option("-o,--output", exportArgs->Out, "File to write; its suffix chooses the form")
        ->required()
        ->type_name("OUT");
    // The action stored in selected runs only after parsing has filled exportArgs.
    BindAction(exportCommand, selected, [&opts, exportArgs] { return RunExport(opts, *exportArgs); });

    auto importArgs = std::make_shared<ImportArgs>();
    CLI::App* importCommand = app.add_subcommand(
        "import", "Write a key map file (.km) from its JSON or CSV form or a GIMX configuration; "
                  "nothing is written when an entry is wrong");
    importCommand
        ->add_option("IN", importArgs->In, "JSON, CSV or GIMX configuration file (.json, .csv, .xml)")
        ->required()
        ->type_name("");
    importCommand->add_option("-o,--output", importArgs->Out, "Key map file (.km) to write")
        ->required()
        ->type_name("OUT");
    BindAction(importCommand, selected, [&opts, importArgs] { return RunImport(opts, *importArgs); });
}

} // namespace zorvat::cli
