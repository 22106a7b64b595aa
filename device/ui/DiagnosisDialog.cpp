// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
#include "device/ui/DiagnosisDialog.h"

#include "base/Language.h"
#include "device/Clock.h"
#include "device/MemoryRecords.h"
#include "device/connect/DeviceConnection.h"
#include "device/doctor/ConverterProbe.h"
#include "device/doctor/HostSystem.h"
#include "device/doctor/UdevRule.h"
#include "qtutils/Announcer.h"
#include "qtutils/QtText.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QMetaObject>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <optional>
#include <vector>

namespace zorvat {

namespace {

// The checks through a fresh connection, as `zorvatctl doctor` makes them,
// and what the first converter found holds as far as this computer knows.
struct ChecksDone {
    Diagnosis Checks;
    std::optional<MemoryRecords> Memories; // none without a converter
};

ChecksDone RunChecks(const ConnectionFactory& factory, HostSystem& host)
{
    SystemClock clock;
    Message why = Message::Verbatim("no device");
    std::unique_ptr<DeviceConnection> connection = factory ? factory(clock, &why) : nullptr;
    if (!connection) {
        CheckResult failed;
        failed.Verdict = CheckVerdict::Failed;
        failed.Cause = CauseKey(LinkCause::Other);
        failed.Text = why;
        ChecksDone checked;
        checked.Checks.Checks.push_back(std::move(failed));
        return checked;
    }
    LinkOnlyProbe linkOnly(connection->Link());
    ConverterProbe* probe = connection->Probe() ? connection->Probe() : &linkOnly;
    ChecksDone checked{Diagnose(connection->Link(), *probe, host, clock), std::nullopt};
    const std::vector<DeviceInfo> found =
        connection->Link().Enumerate(kConverterVendorId, kConverterProductId);
    if (!found.empty())
        checked.Memories = MemoryRecordFile(DefaultRecordFolder()).Read(found.front().Identity);
    return checked;
}

// The rule is missing when the access failed for want of it.
bool RuleMissing(const Diagnosis& diagnosis)
{
    for (const CheckResult& check : diagnosis.Checks)
        if (check.Check == DoctorCheck::Access && check.Verdict == CheckVerdict::Failed &&
            check.Why.Has(Msg::DoctorRuleMissing))
            return true;
    return false;
}

} // namespace

DiagnosisDialog::DiagnosisDialog(ConnectionFactory factory, QWidget* parent)
    : QDialog(parent), m_factory(std::move(factory)), m_host(std::make_shared<RealHostSystem>()),
      m_installer(&DiagnosisDialog::InstallThroughPkexec)
{
    setObjectName(QStringLiteral("diagnosisDialog"));
    //: Title of the Converter Diagnosis dialog (Help > Converter Diagnosis).
    setWindowTitle(tr("转换器诊断"));
    resize(680, 440);
    auto* layout = new QVBoxLayout(this);
    m_rows = new QListWidget(this);
    m_rows->setObjectName(QStringLiteral("diagnosisChecks"));
    m_rows->setWordWrap(true);
    m_rows->setSelectionMode(QAbstractItemView::NoSelection);
    layout->addWidget(m_rows);
    m_summary = new QLabel(this);
    m_summary->setObjectName(QStringLiteral("diagnosisSummary"));
    m_summary->setWordWrap(true);
    layout->addWidget(m_summary);
    m_memories = new QLabel(this);
    m_memories->setObjectName(QStringLiteral("diagnosisMemories"));
    m_memories->setWordWrap(true);
    m_memories->setVisible(false);
    layout->addWidget(m_memories);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    //: Button in the Converter Diagnosis dialog that installs the udev rule giving access to the converter.
    m_install = buttons->addButton(tr("安装 udev 规则"), QDialogButtonBox::ActionRole);
    m_install->setObjectName(QStringLiteral("installUdevRule"));
    ShowInstallButton(false);
    //: Button in the Converter Diagnosis dialog that runs the checks again.
    m_again = buttons->addButton(tr("再检查一次"), QDialogButtonBox::ActionRole);
    m_again->setObjectName(QStringLiteral("checkAgain"));
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_install, &QPushButton::clicked, this, &DiagnosisDialog::InstallRule);
    connect(m_again, &QPushButton::clicked, this, &DiagnosisDialog::Run);
}

DiagnosisDialog::~DiagnosisDialog()
{
    if (m_worker.joinable())
        m_worker.join();
}

void DiagnosisDialog::Run()
{
    if (m_running)
        return;
    if (m_worker.joinable())
        m_worker.join();
    m_running = true;
    m_again->setEnabled(false);
    m_install->setEnabled(false);
    //: Converter Diagnosis dialog while the checks run.
    m_summary->setText(tr("正在检查转换器……"));
    // The dialog waits for the thread as it goes, so it outlives the checks;
    // the result comes back through the event loop.
    m_worker = std::thread([this, factory = m_factory, host = m_host] {
        ChecksDone checked = RunChecks(factory, *host);
        QMetaObject::invokeMethod(
            this,
            [this, checked = std::move(checked)] {
                // What each memory of the converter holds, as this computer sent it.
                m_memories->setVisible(checked.Memories.has_value());
                m_memories->setText(
                    checked.Memories ? /*: Converter Diagnosis dialog: what the converter's two key map
                                          memories hold; %1 describes them. */
                        tr("转换器存储：%1").arg(ToQString(DescribeMemories(*checked.Memories).Render()))
                                     : QString());
                Show(checked.Checks);
            },
            Qt::QueuedConnection);
    });
}

void DiagnosisDialog::Show(const Diagnosis& diagnosis)
{
    m_diagnosis = diagnosis;
    m_running = false;
    m_rows->clear();
    std::size_t failed = 0;
    for (const CheckResult& check : diagnosis.Checks) {
        auto* row = new QListWidgetItem(QString::fromUtf8(VerdictMark(check.Verdict)) + QLatin1Char(' ') +
                                            ToQString(CheckReport(check).Render()),
                                        m_rows);
        row->setData(Qt::UserRole, QString::fromLatin1(CheckKey(check.Check)));
        if (check.Verdict == CheckVerdict::Failed) {
            ++failed;
            row->setForeground(QColor(0xB0, 0x00, 0x20));
        } else if (check.Verdict == CheckVerdict::Skipped) {
            row->setForeground(palette().color(QPalette::Disabled, QPalette::Text));
        }
    }
    m_summary->setText(ToQString(
        (failed == 0 ? Message(Msg::DoctorUsable) : Message(Msg::DoctorUnusable, {failed})).Render()));
    // The verdict is spoken as it appears, not only shown.
    Announce(this, m_summary->text());
    ShowInstallButton(RuleMissing(diagnosis));
    m_install->setEnabled(true);
    m_again->setEnabled(true);
    emit Checked();
}

void DiagnosisDialog::ShowInstallButton(bool shown)
{
    // A hidden button is no stop of Tab either.
    m_install->setVisible(shown);
    m_install->setFocusPolicy(shown ? Qt::StrongFocus : Qt::NoFocus);
}

void DiagnosisDialog::InstallRule()
{
    m_install->setEnabled(false);
    m_again->setEnabled(false);
    //: Converter Diagnosis dialog while the udev rule is installed.
    m_summary->setText(tr("正在安装 udev 规则……"));
    m_installer(this, [this](int status, const QString& why) {
        if (status == 0) {
            Run();
            return;
        }
        //: Converter Diagnosis dialog when the udev rule was not installed; %1 is the reason.
        m_summary->setText(tr("udev 规则没有安装：%1").arg(why));
        m_install->setEnabled(true);
        m_again->setEnabled(true);
    });
}

void DiagnosisDialog::InstallThroughPkexec(QObject* context, std::function<void(int, QString)> done)
{
    SystemProgramRunner runner;
    const std::filesystem::path pkexec = runner.Find("pkexec");
    if (pkexec.empty()) {
        //: Converter Diagnosis dialog: reason when pkexec is missing; keep the command as it is.
        done(-1, tr("没有找到 pkexec；请在终端里运行 sudo zorvatctl install-udev-rule"));
        return;
    }
    std::filesystem::path zorvatctl =
        ToFsPath(QCoreApplication::applicationDirPath() + QStringLiteral("/zorvatctl"));
    if (!QFileInfo(ToQString(zorvatctl.string())).isExecutable())
        zorvatctl = runner.Find("zorvatctl");
    if (zorvatctl.empty()) {
        //: Converter Diagnosis dialog: reason when the zorvatctl program is missing.
        done(-1, tr("没有找到 zorvatctl"));
        return;
    }
    const std::vector<std::string> argv = ElevatedInstallCommand(pkexec, zorvatctl, ProgramLanguage());
    QStringList arguments;
    for (std::size_t i = 1; i < argv.size(); ++i)
        arguments << ToQString(argv[i]);
    // An argument list, no shell: QProcess runs the program itself.
    auto* process = new QProcess(context);
    process->setProcessChannelMode(QProcess::MergedChannels);
    // A password prompt nobody answers (no authentication agent) ends in time.
    auto* limit = new QTimer(process);
    limit->setSingleShot(true);
    QObject::connect(limit, &QTimer::timeout, process, &QProcess::kill);
    QObject::connect(process, &QProcess::finished, context,
                     [process, limit, done](int code, QProcess::ExitStatus exit) {
                         QString output = QString::fromUtf8(process->readAll()).trimmed();
                         if (!limit->isActive() && exit != QProcess::NormalExit)
                             output = /*: Converter Diagnosis dialog: reason when pkexec did not finish in
                                         time; %1 is the number of minutes. */
                                 tr("pkexec 在 %1 分钟内没有结束").arg(kElevatedInstallLimitMs / 60000);
                         limit->stop();
                         done(exit == QProcess::NormalExit ? code : -1, output);
                         process->deleteLater();
                     });
    QObject::connect(process, &QProcess::errorOccurred, context,
                     [process, done](QProcess::ProcessError error) {
                         if (error != QProcess::FailedToStart)
                             return;
                         done(-1, process->errorString());
                         process->deleteLater();
                     });
    process->start(ToQString(argv[0]), arguments);
    limit->start(int(kElevatedInstallLimitMs));
}

QString DiagnosisTip(const ConverterStatus& status, const QString& tip)
{
    QStringList lines;
    if (status.Now != ConverterStatus::State::Connected) {
        const DoctorCheck check =
            status.Now == ConverterStatus::State::Absent ? DoctorCheck::Found : CheckForCause(status.Cause);
        //: Tooltip of the converter status in the status bar: the check that failed; %1 is the check's title.
        lines << DiagnosisDialog::tr("没有通过的检查：%1").arg(ToQString(CheckTitle(check).Render()));
    }
    if (!tip.isEmpty())
        lines << tip;
    //: Last line of the tooltip of the converter status in the status bar.
    lines << DiagnosisDialog::tr("单击查看转换器诊断。");
    return lines.join(QLatin1Char('\n'));
}

} // namespace zorvat
