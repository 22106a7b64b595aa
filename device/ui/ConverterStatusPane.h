// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
// A status bar pane that says whether a converter is there: "转换器：已连接",
// "转换器：无法访问" (with the udev hint as its tooltip when permission is
// missing) or "转换器：未连接"; the tooltip names the check that fails and what
// each memory of the converter holds ("存储 1：fps.km，12月17日 20:15 发送；存储
// 2：未知"), and a click asks for the converter diagnosis. A ConverterMonitor follows the converter on
// its own thread (libusb's hotplug events for USB where libusb has them, a look
// every interval otherwise); each change reaches the pane through the event
// loop, so the window never waits for USB.
#pragma once

#include "device/ConverterMonitor.h"
#include "device/ui/DeviceSession.h"

#include <QLabel>

#include <memory>

namespace zorvat {

class ConverterStatusPane : public QLabel {
    Q_OBJECT
public:
    // `factory` makes a connection for each probe (as DeviceSession's does).
    // The pane says "未连接" until its monitor, started at once or, without
    // `startNow`, by StartMonitor, tells otherwise.
    ConverterStatusPane(ConnectionFactory factory, QWidget* parent = nullptr, std::uint32_t intervalMs = 1000,
                        bool startNow = true);
    ~ConverterStatusPane() override;

    // Starts following the converter (once; later calls do nothing).
    void StartMonitor();

    const ConverterStatus& Status() const { return m_status; }

signals:
    void StatusChanged(const zorvat::ConverterStatus& status);
    // A left click: the editor opens the converter diagnosis.
    void Clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

private:
    void Show(const ConverterStatus& status);
    // The tooltip: the status's own tip, what each memory holds (the record of
    // verified sends), the failing check and the click.
    QString FullTip() const;

    ConnectionFactory m_factory;
    std::uint32_t m_intervalMs;
    SystemClock m_clock;
    ConverterStatus m_status;
    QString m_tip; // the status's own part of the tooltip
    std::unique_ptr<ConverterMonitor> m_monitor;
};

} // namespace zorvat
