// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
// 帮助 → 转换器诊断…, also opened by a click on the converter status pane: the
// checks of `zorvatctl doctor` in a dialog, a row each with ✓, ✗ or -, the
// cause and the fix, and under them what each memory of the converter holds
// as far as this computer sent it (device/MemoryRecords.h). The checks run on
// a thread of their own (the exchange may wait two seconds for its reply).
// When the udev rule is missing, the button 安装 udev 规则 runs
// `pkexec zorvatctl install-udev-rule` and checks again.
#pragma once

#include "device/ConverterMonitor.h"
#include "device/doctor/Diagnosis.h"
#include "device/ui/DeviceSession.h"

#include <QDialog>
#include <QString>

#include <functional>
#include <memory>
#include <thread>

class QLabel;
class QListWidget;
class QPushButton;

namespace zorvat {

class HostSystem;

class DiagnosisDialog : public QDialog {
    Q_OBJECT
public:
    // Installs the rule and calls `done` (on the GUI thread) with the exit
    // status, 0 when it was installed, and what went wrong otherwise.
    using RuleInstaller =
        std::function<void(QObject* context, std::function<void(int status, QString why)> done)>;

    // `factory` makes the connection the checks use (the device commands' one).
    explicit DiagnosisDialog(ConnectionFactory factory, QWidget* parent = nullptr);
    ~DiagnosisDialog() override; // waits for checks still running

    // What the checks look at on this computer (the real one by default).
    void SetHost(std::shared_ptr<HostSystem> host) { m_host = std::move(host); }
    // How 安装 udev 规则 installs (pkexec and zorvatctl by default).
    void SetRuleInstaller(RuleInstaller installer) { m_installer = std::move(installer); }

    // Runs the checks again; the rows show them when they are done.
    void Run();
    bool Running() const { return m_running; }
    const Diagnosis& Result() const { return m_diagnosis; }

    // The default installer: pkexec, then zorvatctl beside this program (or in
    // PATH), run with an argument list.
    static void InstallThroughPkexec(QObject* context, std::function<void(int status, QString why)> done);

signals:
    void Checked();

private:
    void Show(const Diagnosis& diagnosis);
    void ShowInstallButton(bool shown);
    void InstallRule();

    ConnectionFactory m_factory;
    std::shared_ptr<HostSystem> m_host;
    RuleInstaller m_installer;
    Diagnosis m_diagnosis;
    bool m_running = false;
    std::thread m_worker;
    QListWidget* m_rows = nullptr;
    QLabel* m_summary = nullptr;
    QLabel* m_memories = nullptr; // what each memory of the converter found holds
    QPushButton* m_install = nullptr;
    QPushButton* m_again = nullptr;
};

// The status pane's tooltip `tip` for `status`, with the check that fails
// named first and, last, that a click opens the diagnosis.
QString DiagnosisTip(const ConverterStatus& status, const QString& tip);

} // namespace zorvat
