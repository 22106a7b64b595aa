#include "device/ui/QtFlowUi.h"

#include "qtutils/GuiThread.h"
#include "qtutils/Prompter.h"
#include "qtutils/QtText.h"

#include <QApplication>
#include <QCoreApplication>
#include <QProgressBar>
#include <QStringList>
#include <QThread>
#include <QWidget>

#include <algorithm>
#include <limits>

namespace zorvat {

namespace {

// The texts the converter flows write, for the translation: each line of a
// message is looked up by its exact Chinese text in the context
// "DeviceMessages"; a line not found (a file name, a cause from libusb) stays.
[[maybe_unused]] constexpr const char* kDeviceMessages[] = {
    QT_TRANSLATE_NOOP("DeviceMessages", "完成"),
    QT_TRANSLATE_NOOP("DeviceMessages", "没有找到设备！"),
    QT_TRANSLATE_NOOP("DeviceMessages", "同步失败"),
    QT_TRANSLATE_NOOP("DeviceMessages", "这不是 Zorvat Bin 文件"),
    QT_TRANSLATE_NOOP("DeviceMessages", "无法找到设备！！"),
    QT_TRANSLATE_NOOP("DeviceMessages", "写入失败"),
    QT_TRANSLATE_NOOP("DeviceMessages", "完成，已校验"),
    QT_TRANSLATE_NOOP("DeviceMessages", "校验失败"),
    QT_TRANSLATE_NOOP("DeviceMessages", "校验失败：转换器中的键映射与发送的不同"),
    QT_TRANSLATE_NOOP("DeviceMessages", "这个 Bin 文件是空的，没有发送。"),
    QT_TRANSLATE_NOOP("DeviceMessages", "文件名必须以小写的“.bin”结尾。"),
    QT_TRANSLATE_NOOP("DeviceMessages", "请重新插拔转换器，然后再次发送这个文件。"),
    QT_TRANSLATE_NOOP("DeviceMessages", "其他错误"),
    QT_TRANSLATE_NOOP("DeviceMessages", "转换器不见了"),
    QT_TRANSLATE_NOOP("DeviceMessages", "没有权限打开转换器"),
    QT_TRANSLATE_NOOP("DeviceMessages", "转换器正被其他程序占用"),
    QT_TRANSLATE_NOOP("DeviceMessages", "转换器已被拔出"),
    QT_TRANSLATE_NOOP("DeviceMessages", "转换器拒绝了这次传输"),
    QT_TRANSLATE_NOOP("DeviceMessages", "转换器没有及时应答"),
    QT_TRANSLATE_NOOP("DeviceMessages", "原因：%1（%2）"),
};

QString TranslateLine(const QString& line)
{
    // "原因：<cause>（<libusb's name>）"
    static const QString causePrefix = QStringLiteral("原因：");
    if (line.startsWith(causePrefix) && line.endsWith(QStringLiteral("）"))) {
        const qsizetype open = line.lastIndexOf(QStringLiteral("（"));
        if (open > causePrefix.size()) {
            const QString cause = line.mid(causePrefix.size(), open - causePrefix.size());
            const QString name = line.mid(open + 1, line.size() - open - 2);
            return QCoreApplication::translate("DeviceMessages", "原因：%1（%2）")
                .arg(QCoreApplication::translate("DeviceMessages", cause.toUtf8().constData()), name);
        }
    }
    return QCoreApplication::translate("DeviceMessages", line.toUtf8().constData());
}

} // namespace

QString TranslateDeviceMessage(const std::string& text)
{
    QStringList lines = ToQString(text).split(QLatin1Char('\n'));
    for (QString& line : lines)
        line = TranslateLine(line);
    return lines.join(QLatin1Char('\n'));
}

QtFlowUi::QtFlowUi(Prompter& prompter, QWidget* messageParent, QWidget* mainWindow)
    : m_prompter(prompter), m_messageParent(messageParent), m_mainWindow(mainWindow)
{
}

QtFlowUi::~QtFlowUi()
{
    delete m_progress.data();
}

void QtFlowUi::Message(const std::string& text, MessageKind kind)
{
    RunOnThreadOf(m_context, [this, text, kind] {
        const MessageIcon icon =
            kind == MessageKind::Failure ? MessageIcon::Exclamation : MessageIcon::Information;
        // The ordinary pointer while the box waits for the user.
        const bool busy = QApplication::overrideCursor() != nullptr;
        if (busy)
            QApplication::setOverrideCursor(Qt::ArrowCursor);
        m_prompter.Message(m_messageParent, TranslateDeviceMessage(text), icon);
        if (busy)
            QApplication::restoreOverrideCursor();
    });
}

void QtFlowUi::ProgressBegin()
{
    RunOnThreadOf(m_context, [this] {
        if (m_progress || !m_mainWindow)
            return;
        auto* bar = new QProgressBar(m_mainWindow);
        bar->setObjectName(QString::fromLatin1(kProgressName));
        bar->setProperty("controlId", kProgressId);
        bar->setTextVisible(false); // a plain smooth bar, no percentage
        bar->setRange(0, 100);      // until the file's length is known
        bar->setValue(0);
        bar->setGeometry(QRect(QPoint(30, 500), QPoint(600 - 1, 540 - 1)));
        bar->setAccessibleName(QCoreApplication::translate("Commands", "加载 Bin"));
        bar->raise();
        bar->show();
        m_progress = bar;
    });
}

void QtFlowUi::ProgressRange(std::size_t max)
{
    RunOnThreadOf(m_context, [this, max] {
        if (!m_progress)
            return;
        // The control takes 16-bit values: beyond that the range means nothing.
        const int top =
            static_cast<int>(std::min<std::size_t>(max, std::numeric_limits<std::uint16_t>::max()));
        m_progress->setRange(0, top);
        m_progress->setValue(0);
        // A range of 0..0 would make Qt's bar a busy indicator; keep it an empty bar.
        if (top == 0)
            m_progress->setMaximum(1);
    });
}

void QtFlowUi::ProgressPosition(std::size_t position)
{
    RunOnThreadOf(m_context, [this, position] {
        if (m_progress)
            m_progress->setValue(static_cast<int>(std::min<std::size_t>(position, m_progress->maximum())));
    });
}

void QtFlowUi::ProgressEnd()
{
    RunOnThreadOf(m_context, [this] { delete m_progress.data(); });
}

void QtFlowUi::SendRunning(bool running)
{
    RunOnThreadOf(m_context, [this, running] {
        if (m_sendBox)
            m_sendBox->setEnabled(!running);
    });
}

} // namespace zorvat
