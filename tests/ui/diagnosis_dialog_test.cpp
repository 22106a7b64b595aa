// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
// The converter diagnosis in the editor against the emulator: the dialog's
// rows, 安装 udev 规则 and checking again, and the ways to open it.
#include "EditorFixture.h"
#include "qtutils/Announcer.h"

#include "app/CommandTable.h"
#include "device/doctor/HostSystem.h"
#include "device/ui/ConverterStatusPane.h"
#include "device/ui/DeviceSession.h"
#include "device/ui/DiagnosisDialog.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace zorvat::test {
namespace {

// Host stub: the rule file counts as present only once RuleInstalled is set, the user never has an
// ACL grant, and the holder scan finds nothing.
class NoRuleHost final : public HostSystem {
public:
    bool RuleInstalled = false;
    bool IsRegularFile(const std::filesystem::path&) override { return RuleInstalled; }
    std::optional<AclGrant> AclForUser(const std::string&) override { return AclGrant::NotGranted; }
    HolderScan ProcessesHolding(const std::string&, std::uint32_t) override { return {}; }
};

// Truncates the file and writes {"faults": <faults>}; writing {} instead leaves no faults, which
// is how the installer below lets the converter open.
void WriteState(const QString& file, const QByteArray& faults)
{
    QFile state(file);
    ASSERT_TRUE(state.open(QIODevice::WriteOnly | QIODevice::Truncate));
    state.write("{\"faults\": " + faults + "}");
}

// Returns an empty list if the dialog has no "diagnosisChecks" list, so the size check fails
// instead of dereferencing null.
QStringList Rows(const DiagnosisDialog& dialog)
{
    QStringList rows;
    const auto* list = dialog.findChild<QListWidget*>(QStringLiteral("diagnosisChecks"));
    for (int i = 0; list && i < list->count(); ++i)
        rows << list->item(i)->text();
    return rows;
}

TEST_F(EditorTest, DiagnosisInstallsTheMissingRuleAndChecksAgain)
{
    const QString state = Path("converter.json");
    // A permission failure on open, with NoRuleHost reporting no rule file, makes the third row
    // name the missing 70-zorvat-converter.rules.
    WriteState(state, R"({"openError": "permission"})");
    auto host = std::make_shared<NoRuleHost>();
    DiagnosisDialog dialog(ConnectionFromSpec(QStringLiteral("emulator:") + state, false));
    dialog.SetHost(host);
    int installs = 0;
    // The installer a root password would allow: the rule is in place and
    // the converter opens after it.
    dialog.SetRuleInstaller([&](QObject*, std::function<void(int, QString)> done) {
        ++installs;
        host->RuleInstalled = true;
        WriteState(state, "{}");
        done(0, QString());
    });
    dialog.Run();
    // Run returns before the checks finish, so the test polls Running for up to 5 s.
    QTRY_VERIFY_WITH_TIMEOUT(!dialog.Running(), 5000);

    QStringList rows = Rows(dialog);
    // Six rows; the last begins with "- " rather than ✓ or ✗.
    ASSERT_EQ(rows.size(), 6);
    EXPECT_TRUE(rows[0].startsWith(QStringLiteral("✓ emulator"))) << rows[0].toStdString();
    EXPECT_TRUE(rows[2].startsWith(QStringLiteral("✗ 没有权限打开转换器"))) << rows[2].toStdString();
    EXPECT_TRUE(rows[2].contains(QStringLiteral("70-zorvat-converter.rules 没有安装")))
        << rows[2].toStdString();
    EXPECT_TRUE(rows[5].startsWith(QStringLiteral("- "))) << rows[5].toStdString();
    auto* install = dialog.findChild<QPushButton*>(QStringLiteral("installUdevRule"));
    ASSERT_NE(install, nullptr);
    EXPECT_FALSE(install->isHidden());

    QTest::mouseClick(install, Qt::LeftButton);
    // Waiting on Usable as well as Running keeps the test from passing in the moment before the
    // second run starts.
    QTRY_VERIFY_WITH_TIMEOUT(!dialog.Running() && dialog.Result().Usable(), 5000);
    EXPECT_EQ(installs, 1);
    rows = Rows(dialog);
    for (const QString& row : rows)
        EXPECT_TRUE(row.startsWith(QStringLiteral("✓"))) << row.toStdString();
    EXPECT_TRUE(install->isHidden());
    // Once hidden, the install button must not stay in the Tab chain.
    EXPECT_EQ(install->focusPolicy(), Qt::NoFocus); // no stop of Tab
    EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("diagnosisSummary"))->text(),
              QStringLiteral("转换器可以使用。"));
    EXPECT_EQ(LastAnnouncement(&dialog), QStringLiteral("转换器可以使用。")); // the verdict is spoken
}

// The status pane names the check that fails, and a click on it, like 帮助 →
// 转换器诊断…, opens the one diagnosis dialog.
TEST_F(EditorTest, StatusPaneAndHelpMenuOpenTheDiagnosis)
{
    const QString state = Path("converter.json");
    // A busy converter is reported by the status pane as the 认领接口 check, and the dialog's first
    // failure has cause "busy".
    WriteState(state, R"({"openError": "busy"})");
    const QString spec = QStringLiteral("emulator:") + state;
    InstallKeyTable();
    m_app = std::make_unique<Application>(Prompter);
    m_app->SetDevice(ConnectionFromSpec(spec, false));
    // Device and status monitor each get their own connection to the same state file; the
    // monitor's is opened with ConnectionUse::Looks.
    m_app->SetStatusMonitor(ConnectionFromSpec(spec, false, ConnectionUse::Looks));
    ASSERT_TRUE(m_app->InitInstance());
    auto* pane = Frame()->findChild<ConverterStatusPane*>();
    ASSERT_NE(pane, nullptr);
    QTRY_COMPARE_WITH_TIMEOUT(pane->text(), QStringLiteral("转换器：无法访问"), 5000);
    EXPECT_TRUE(pane->toolTip().startsWith(QStringLiteral("没有通过的检查：认领接口")))
        << pane->toolTip().toStdString();

    QTest::mouseClick(pane, Qt::LeftButton);
    auto* dialog = Frame()->findChild<DiagnosisDialog*>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(!dialog->Running(), 5000);
    ASSERT_NE(dialog->Result().FirstFailure(), nullptr);
    EXPECT_EQ(dialog->Result().FirstFailure()->Cause, "busy");

    QAction* menu = Frame()->Action(ID_HELP_DIAGNOSIS);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->text(), QStringLiteral("转换器诊断…"));
    // Triggering the menu while the dialog is open must not create a second one, so the count
    // stays 1 and the same dialog runs again.
    menu->trigger();
    EXPECT_EQ(Frame()->findChildren<DiagnosisDialog*>().size(), 1);
    QTRY_VERIFY_WITH_TIMEOUT(!dialog->Running(), 5000);
}

} // namespace
} // namespace zorvat::test
