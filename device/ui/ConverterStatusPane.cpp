// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
#include "device/ui/ConverterStatusPane.h"

#include "device/MemoryRecords.h"
#include "device/connect/DeviceConnection.h"
#include "device/ui/DiagnosisDialog.h"
#include "qtutils/QtText.h"

#include <QEvent>
#include <QMetaObject>
#include <QMouseEvent>
#include <QPointer>

namespace zorvat {

ConverterStatusPane::ConverterStatusPane(ConnectionFactory factory, QWidget* parent, std::uint32_t intervalMs,
                                         bool startNow)
    : QLabel(parent), m_factory(std::move(factory)), m_intervalMs(intervalMs)
{
    setObjectName(QStringLiteral("converterStatus"));
    setCursor(Qt::PointingHandCursor);
    // With the default status this only sets the text and tooltip: the status equals itself, so no
    // StatusChanged is emitted at start.
    Show(m_status);
    if (startNow)
        StartMonitor();
}

void ConverterStatusPane::StartMonitor()
{
    if (m_monitor)
        return;
    // A guarded pointer, because the report callback runs on the monitor's thread and its queued
    // call may run after the pane is gone; the other callbacks use `this`, which the destructor
    // keeps valid by ending the monitor first.
    QPointer<ConverterStatusPane> self(this);
    m_monitor = std::make_unique<ConverterMonitor>(
        [this] {
            Message why;
            // Each probe makes a new connection; with no factory or no connection the probe gives
            // a default ConverterStatus, and `why` is dropped.
            std::unique_ptr<DeviceConnection> connection = m_factory ? m_factory(m_clock, &why) : nullptr;
            if (!connection)
                return ConverterStatus{};
            return ProbeConverter(connection->Link());
        },
        [self](const ConverterStatus& status) {
            // Carried to the GUI thread; dropped when the pane has gone.
            QMetaObject::invokeMethod(
                self.data(),
                [self, status] {
                    // Checked again on the GUI thread, since the pane may be destroyed between
                    // posting and running.
                    if (self)
                        self->Show(status);
                },
                Qt::QueuedConnection);
        },
        m_intervalMs,
        [this]() -> std::unique_ptr<ChangeWatch> {
            Message why;
            std::unique_ptr<DeviceConnection> connection = m_factory ? m_factory(m_clock, &why) : nullptr;
            // A change watch on the converter's vendor and product ids, or null when no connection
            // can be made.
            return connection ? connection->WatchChanges(kConverterVendorId, kConverterProductId) : nullptr;
        });
}

ConverterStatusPane::~ConverterStatusPane()
{
    m_monitor.reset(); // the thread ends before the pane goes
}

void ConverterStatusPane::Show(const ConverterStatus& status)
{
    // Worked out before m_status is overwritten, so identical probe results, one per interval,
    // emit nothing.
    const bool changed = !(status == m_status);
    m_status = status;
    switch (status.Now) {
    case ConverterStatus::State::Connected:
        setText(ToQString(Message(Msg::StatusPaneConnected).Render()));
        setToolTip(ToQString(status.Path));
        break;
    case ConverterStatus::State::NotAccessible:
        setText(ToQString(Message(Msg::StatusPaneNotAccessible).Render()));
        // Missing permission shows the permission hint; every other cause shows its cause line
        // with the detail.
        setToolTip(status.Cause == LinkCause::PermissionDenied
                       ? ToQString(PermissionHint().Render())
                       : ToQString(CauseLine(status.Cause, status.Detail).Render()));
        break;
    case ConverterStatus::State::Absent:
        setText(ToQString(Message(Msg::StatusPaneAbsent).Render()));
        setToolTip(QString());
        break;
    }
    // The status's own part is kept apart so FullTip can add the memory lines to it again without
    // repeating them.
    m_tip = toolTip();
    setToolTip(FullTip());
    if (changed)
        emit StatusChanged(status);
}

QString ConverterStatusPane::FullTip() const
{
    QString tip = m_tip;
    // What each memory holds, read again each time: a send or a sync may have
    // changed the record while the converter stayed as it was.
    if (m_status.Now != ConverterStatus::State::Absent) {
        // The record file in the default folder is read on each call, keyed by the converter's
        // identity.
        const MemoryRecords memories = MemoryRecordFile(DefaultRecordFolder()).Read(m_status.Identity);
        tip += (tip.isEmpty() ? QString() : QStringLiteral("\n")) +
               ToQString(DescribeMemories(memories).Render());
    }
    return DiagnosisTip(m_status, tip);
}

bool ConverterStatusPane::event(QEvent* event)
{
    // Rebuilt just before Qt shows the tooltip, so records changed since the last status appear.
    if (event->type() == QEvent::ToolTip)
        setToolTip(FullTip());
    return QLabel::event(event);
}

void ConverterStatusPane::mousePressEvent(QMouseEvent* event)
{
    // Only a left press emits Clicked; every press still reaches QLabel.
    if (event->button() == Qt::LeftButton)
        emit Clicked();
    QLabel::mousePressEvent(event);
}

} // namespace zorvat
