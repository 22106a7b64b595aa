// zorvatkey: the Zorvat key map editor.
#include "app/AppSettings.h"
#include "app/CMainFrame.h"
#include "app/CZorvatkey15App.h"
#include "app/QtPrompter.h"
#include "app/StartupClock.h"
#include "keymap/ui/PictureCache.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QIcon>
#include <QPixmap>
#include <QStandardPaths>
#include <QTimer>

#include <cstdio>
#include <functional>

#ifndef ZORVAT_VERSION
#define ZORVAT_VERSION "3.0.0"
#endif

namespace {

// Runs `then` once, after the first paint of `window` has been handled.
class FirstPaint : public QObject {
public:
    FirstPaint(QWidget* window, std::function<void()> then) : QObject(window), m_then(std::move(then))
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && m_then) {
            auto then = std::move(m_then);
            m_then = nullptr;
            watched->removeEventFilter(this);
            QTimer::singleShot(0, watched, then);
        }
        return false;
    }

private:
    std::function<void()> m_then;
};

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

} // namespace

int main(int argc, char* argv[])
{
    zorvat::StartupClock::MarkMainEntered();
    QApplication application(argc, argv);
    QCoreApplication::setOrganizationName(QString::fromUtf8(zorvat::settings::kOrganisation));
    QCoreApplication::setApplicationName(QString::fromUtf8(zorvat::settings::kApplication));
    QCoreApplication::setApplicationVersion(QStringLiteral(ZORVAT_VERSION));
    QApplication::setWindowIcon(zorvat::ApplicationIcon());

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Zorvat key map editor"));
    parser.addHelpOption();
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Print the version and exit."));
    const QCommandLineOption screenshot(
        QStringLiteral("screenshot"),
        QStringLiteral("Start, save a picture of the main window to FILE once it is painted, and exit."),
        QStringLiteral("FILE"));
    const QCommandLineOption device(
        QStringLiteral("device"),
        QStringLiteral("The converter to talk to: usb (default) or emulator:STATEFILE."),
        QStringLiteral("SPEC"), QStringLiteral("usb"));
    const QCommandLineOption trace(QStringLiteral("trace"),
                                   QStringLiteral("Print every report sent and received on stderr."));
    const QCommandLineOption measure(
        QStringLiteral("measure-startup"),
        QStringLiteral(
            "Print the milliseconds from process start to the first paint of the main window, and exit."));
    const QCommandLineOption windows(
        QStringLiteral("open-windows"),
        QStringLiteral("Open N empty key map windows at start (for measurements)."), QStringLiteral("N"),
        QStringLiteral("1"));
    const QCommandLineOption userDataDir(
        QStringLiteral("user-data-dir"),
        QStringLiteral("Work in the per-user data folder (~/.local/share/zorvatkey): the folders Save and "
                       "TemporaryFiles are made there. The desktop menu entry starts the editor so."));
    parser.addOptions({version, screenshot, device, trace, measure, windows, userDataDir});
    parser.addPositionalArgument(QStringLiteral("files"),
                                 QStringLiteral("Ignored: key map files are opened with 文件 → 打开."),
                                 QStringLiteral("[files...]"));
    parser.process(application);

    if (parser.isSet(version)) {
        std::printf("zorvatkey %s\n", ZORVAT_VERSION);
        return 0;
    }

    if (parser.isSet(userDataDir))
        EnterUserDataFolder();

    const bool unattended = parser.isSet(screenshot) || parser.isSet(measure);
    zorvat::QtPrompter prompter(!unattended);
    CZorvatkey15App app(prompter);
    app.SetDevice(zorvat::ConnectionFromSpec(parser.value(device), parser.isSet(trace)));

    if (!app.InitInstance(false))
        return 1;
    for (int i = 1; i < parser.value(windows).toInt(); ++i)
        app.OnFileNew();

    CMainFrame* frame = app.MainFrame();
    if (parser.isSet(screenshot) || parser.isSet(measure)) {
        const QString file = parser.value(screenshot);
        const bool report = parser.isSet(measure);
        new FirstPaint(frame, [frame, file, report] {
            if (report)
                std::printf("startup_ms %.1f\n", zorvat::StartupClock::MillisecondsSinceProcessStart());
            if (!file.isEmpty()) {
                if (!frame->grab().save(file)) {
                    std::fprintf(stderr, "zorvatkey: cannot write %s\n", file.toLocal8Bit().constData());
                    QCoreApplication::exit(1);
                    return;
                }
            }
            QCoreApplication::exit(0);
        });
    }
    frame->show();
    const int code = application.exec();
    app.ExitInstance();
    return code;
}
