// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
// zorvatkey: the Zorvat key map editor.
#include "app/AppSettings.h"
#include "app/Application.h"
#include "app/Language.h"
#include "app/MainWindow.h"
#include "app/QtPrompter.h"
#include "app/SignalQuit.h"
#include "app/StartupClock.h"
#include "keymap/ui/PictureCache.h"
#include "qtutils/FirstPaint.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QIcon>
#include <QPixmap>
#include <QStandardPaths>

#include <cstdio>
#include <optional>
#include <string_view>

using namespace zorvat;

#ifndef ZORVAT_VERSION
#define ZORVAT_VERSION "3.0.0"
#endif

namespace {

// A program started from the desktop menu would otherwise work in the home
// folder and make its folders "Save" and "TemporaryFiles" there.
void EnterUserDataFolder()
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    const QString folder = base + QStringLiteral("/zorvatkey");
    if (base.isEmpty() || !QDir().mkpath(folder) || !QDir::setCurrent(folder))
        std::fprintf(stderr, "zorvatkey: cannot work in %s; staying in the current folder\n",
                     folder.toLocal8Bit().constData());
}

// The command line's options, for the GUI start and for --help and --version
// (which are answered without a display).
struct Options {
    QCommandLineOption Version{QStringList{QStringLiteral("v"), QStringLiteral("version")},
                               QStringLiteral("Print the version and exit.")};
    QCommandLineOption Screenshot{
        QStringLiteral("screenshot"),
        QStringLiteral("Start, save a picture of the main window to FILE once it is painted, and exit."),
        QStringLiteral("FILE")};
    QCommandLineOption Device{
        QStringLiteral("device"),
        QStringLiteral("The converter to talk to: usb (default) or emulator:STATEFILE."),
        QStringLiteral("SPEC"), QStringLiteral("usb")};
    QCommandLineOption Trace{QStringLiteral("trace"),
                             QStringLiteral("Print every report sent and received on stderr.")};
    QCommandLineOption Measure{
        QStringLiteral("measure-startup"),
        QStringLiteral(
            "Print the milliseconds from process start to the first paint of the main window, and exit.")};
    QCommandLineOption Windows{QStringLiteral("open-windows"),
                               QStringLiteral("Open N empty key map windows at start (for measurements)."),
                               QStringLiteral("N"), QStringLiteral("1")};
    QCommandLineOption Lang{
        QStringLiteral("lang"),
        QStringLiteral("The language of the editor: zh (Chinese) or en (English). Without it: "
                       "the one chosen in the Help menu, else the environment's "
                       "(LANGUAGE, LC_ALL, LC_MESSAGES, LANG)."),
        QStringLiteral("LANG")};
    QCommandLineOption UserDataDir{
        QStringLiteral("user-data-dir"),
        QStringLiteral("Work in the per-user data folder (~/.local/share/zorvatkey): the folders Save and "
                       "TemporaryFiles are made there. The desktop menu entry starts the editor so.")};

    void AddTo(QCommandLineParser& parser) const
    {
        parser.setApplicationDescription(QStringLiteral("Zorvat key map editor"));
        parser.addHelpOption();
        parser.addOptions({Version, Screenshot, Device, Trace, Measure, Windows, Lang, UserDataDir});
        parser.addPositionalArgument(QStringLiteral("files"),
                                     QStringLiteral("Key map files (.km) to open, each in its own window."),
                                     QStringLiteral("[files...]"));
    }
};

void SetApplicationNames()
{
    QCoreApplication::setOrganizationName(QString::fromUtf8(zorvat::settings::kOrganisation));
    QCoreApplication::setApplicationName(QString::fromUtf8(zorvat::settings::kApplication));
    QCoreApplication::setApplicationVersion(QStringLiteral(ZORVAT_VERSION));
}

// --help and --version need no display: they are answered before the GUI
// application is made. Returns the exit code, or -1 to go on.
int AnswerWithoutDisplay(int argc, char* argv[])
{
    bool wanted = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg(argv[i]);
        if (arg == "--")
            break;
        wanted = wanted || arg == "-h" || arg == "--help" || arg == "--help-all" || arg == "-?" ||
                 arg == "-v" || arg == "--version";
    }
    if (!wanted)
        return -1;
    QCoreApplication core(argc, argv);
    SetApplicationNames();
    QCommandLineParser parser;
    const Options options;
    options.AddTo(parser);
    parser.process(core); // prints the help and exits for --help
    if (parser.isSet(options.Version)) {
        std::printf("zorvatkey %s\n", ZORVAT_VERSION);
        return 0;
    }
    return -1;
}

// The value of --lang (--lang X or --lang=X) before the command line is
// parsed; nothing when it is absent or not a language (the parser reports that).
std::optional<zorvat::Language> LanguageOption(int argc, char* argv[])
{
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg(argv[i]);
        if (arg == "--")
            break;
        if (arg == "--lang" && i + 1 < argc)
            return zorvat::ParseLanguage(argv[i + 1]);
        if (arg.substr(0, 7) == "--lang=")
            return zorvat::ParseLanguage(arg.substr(7));
    }
    return std::nullopt;
}

} // namespace

int main(int argc, char* argv[])
{
    zorvat::StartupClock::MarkMainEntered();
    if (const int code = AnswerWithoutDisplay(argc, argv); code >= 0)
        return code;
    // Qt's own dialogs take their locale from the process: it follows the
    // editor's language before the application is made.
    zorvat::SetProcessLocale(zorvat::ChooseLanguage(LanguageOption(argc, argv)));
    QApplication application(argc, argv);
    SetApplicationNames();
    QApplication::setWindowIcon(zorvat::ApplicationIcon());

    QCommandLineParser parser;
    const Options options;
    options.AddTo(parser);
    const QCommandLineOption& version = options.Version;
    const QCommandLineOption& screenshot = options.Screenshot;
    const QCommandLineOption& device = options.Device;
    const QCommandLineOption& trace = options.Trace;
    const QCommandLineOption& measure = options.Measure;
    const QCommandLineOption& windows = options.Windows;
    const QCommandLineOption& userDataDir = options.UserDataDir;
    parser.process(application);

    std::optional<zorvat::Language> language;
    if (parser.isSet(options.Lang)) {
        language = zorvat::ParseLanguage(parser.value(options.Lang).toStdString());
        if (!language) {
            std::fprintf(stderr, "zorvatkey: --lang takes zh or en, not %s\n",
                         parser.value(options.Lang).toLocal8Bit().constData());
            return 2;
        }
    }
    zorvat::InstallTranslations(zorvat::ChooseLanguage(language));

    if (parser.isSet(version)) {
        std::printf("zorvatkey %s\n", ZORVAT_VERSION);
        return 0;
    }

    // Files named on the command line, taken from the folder the editor was
    // started in (before it may move to the user data folder).
    QStringList files;
    for (const QString& file : parser.positionalArguments())
        files << QDir().absoluteFilePath(file);

    if (parser.isSet(userDataDir))
        EnterUserDataFolder();

    const bool unattended = parser.isSet(screenshot) || parser.isSet(measure);
    zorvat::QtPrompter prompter(!unattended);
    Application app(prompter);
    app.SetDevice(zorvat::ConnectionFromSpec(parser.value(device), parser.isSet(trace)));
    app.SetStatusMonitor(
        zorvat::ConnectionFromSpec(parser.value(device), false, zorvat::ConnectionUse::Looks), !unattended);

    if (!app.InitInstance(false, files))
        return 1;
    for (int i = 1; i < parser.value(windows).toInt(); ++i)
        app.OnFileNew();

    MainWindow* frame = app.MainFrame();
    if (parser.isSet(screenshot) || parser.isSet(measure)) {
        const QString file = parser.value(screenshot);
        const bool report = parser.isSet(measure);
        new zorvat::FirstPaint(frame, [frame, file, report] {
            if (report)
                std::printf("startup_ms %.1f\n", zorvat::StartupClock::MillisecondsSinceProcessStart());
            if (!file.isEmpty()) {
                if (!zorvat::SaveScreenshot(frame, file)) {
                    std::fprintf(stderr, "zorvatkey: cannot write %s\n", file.toLocal8Bit().constData());
                    QCoreApplication::exit(1);
                    return;
                }
            }
            QCoreApplication::exit(0);
        });
    }
    const SignalQuit signalQuit;
    frame->show();
    const int code = application.exec();
    app.ExitInstance();
    return code;
}
