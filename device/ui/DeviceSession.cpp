// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
#include "device/ui/DeviceSession.h"

#include "device/connect/DeviceConnection.h"
#include "device/ui/QtFlowUi.h"
#include "qtutils/FlowRunner.h"
#include "qtutils/Prompter.h"
#include "qtutils/QtText.h"

#include <QMainWindow>
#include <QProgressBar>
#include <QStatusBar>
#include <QWidget>

#include <iostream>
#include <optional>
#include <system_error>

namespace zorvat {

namespace {

// Stands in for a link that could not be made (a state file that cannot be
// read, a build without USB): the search finds nothing and says why, so each
// command shows its own failure messages after that reason.
class UnavailableLink final : public DeviceLink {
public:
    explicit UnavailableLink(Message reason) : m_reason(std::move(reason)) {}

    FindResult FindDevicePath(std::uint16_t, std::uint16_t) override
    {
        return {{}, m_reason, m_reason.Render(Language::English)};
    }
    OpenResult OpenDeviceForWrite(const std::string&) override { return Fail(); }
    OpenResult OpenDeviceForRead(const std::string&) override { return Fail(); }
    TransferResult SendReport(DeviceHandle&, const DeviceReport&) override
    {
        return TransferResult::Failed(LinkCause::NotFound);
    }
    ReadResult ReadReport(DeviceHandle&, DeviceReport&, std::uint32_t) override
    {
        return {ReadStatus::Error, LinkCause::NotFound};
    }
    std::vector<DeviceInfo> Enumerate(std::uint16_t, std::uint16_t) override { return {}; }

private:
    OpenResult Fail() const
    {
        OpenResult result;
        result.Error = OpenError::NotFound;
        result.Detail = m_reason.Render(Language::English);
        return result;
    }
    Message m_reason;
};

} // namespace

ConnectionFactory ConnectionFromSpec(const QString& specText, bool trace, ConnectionUse use)
{
    Message error;
    std::optional<DeviceSpec> spec = ParseDeviceSpec(ToUtf8(specText), &error);
    // An emulator state file named relative to the folder the editor started in.
    if (spec && spec->Type == DeviceSpec::Kind::Emulator && !spec->StateFile.empty()) {
        std::error_code ec;
        if (auto absolute = std::filesystem::absolute(spec->StateFile, ec); !ec)
            spec->StateFile = std::move(absolute);
    }
    const std::string named = ToUtf8(specText);
    return [spec, error, named, trace, use](Clock& clock, Message* why) -> std::unique_ptr<DeviceConnection> {
        Message reason = error;
        std::unique_ptr<DeviceConnection> connection;
        if (spec)
            connection = DeviceConnection::Open(*spec, clock, trace, std::cerr, &reason, use);
        if (!connection && why)
            *why = Message(Msg::CannotUseDevice, {named, reason});
        return connection;
    };
}

DeviceSession::DeviceSession(Prompter& prompter, QWidget* mainWindow, ConnectionFactory factory, Clock& clock)
    : QObject(mainWindow), m_prompter(prompter), m_mainWindow(mainWindow), m_factory(std::move(factory)),
      m_clock(clock)
{
}

DeviceSession::~DeviceSession() = default;

DeviceLink& DeviceSession::Link()
{
    if (!m_connection) {
        Message error;
        if (m_factory)
            m_connection = m_factory(m_clock, &error);
        if (!m_connection) {
            // Tried again at the next command (the state file may be mended).
            m_unavailable = std::make_unique<UnavailableLink>(error);
            return *m_unavailable;
        }
    }
    return m_connection->Link();
}

template <class Result>
Result DeviceSession::Run(QWidget* messageParent, QWidget* slotBox,
                          const std::function<Result(DeviceLink&, FlowUi&)>& flow)
{
    Result result;
    if (m_busy || FlowRunning()) {
        result.Dropped = true;
        result.Detail = Message(Msg::AnotherCommandRunning);
        return result;
    }
    m_busy = true;
    QtFlowUi ui(m_prompter, messageParent, m_mainWindow);
    ui.SetSendBox(slotBox);
    try {
        // The connection is made on the worker too: an emulator's state file
        // may have to wait for another program's command to end.
        RunOffMainThread([&] { result = flow(Link(), ui); });
    } catch (...) {
        m_busy = false;
        throw;
    }
    m_busy = false;
    // A state file is free again between commands, for other programs and the
    // status pane, and read afresh at the next command. (An emulator that could
    // not keep its state is told by the flow itself, in place of "完成".)
    if (m_connection && m_connection->HoldsStateFile())
        m_connection.reset();
    return result;
}

VerifyResult DeviceSession::SendKeyMap(QWidget* form, QWidget* busyBox, const SendRequest& request,
                                       bool verify)
{
    SendRequest withVerify = request;
    withVerify.Verify = verify;
    return Run<VerifyResult>(form, busyBox, [this, withVerify](DeviceLink& link, FlowUi& ui) {
        return zorvat::SendKeyMap(link, ui, m_clock, m_guard, withVerify);
    });
}

SyncResult DeviceSession::Sync(const KeyTable& table, const std::filesystem::path& dir)
{
    // A sync waits up to 2 s for the converter's answers: a busy bar in the
    // status bar shows that it is at work until it ends.
    std::unique_ptr<QProgressBar> busy;
    auto* window = qobject_cast<QMainWindow*>(m_mainWindow);
    if (window && !m_busy && !FlowRunning()) {
        busy = std::make_unique<QProgressBar>();
        busy->setObjectName(QString::fromLatin1(kSyncBusyName));
        busy->setRange(0, 0); // no steps to count: a busy indicator
        busy->setMaximumWidth(120);
        busy->setTextVisible(false);
        //: Accessible name (for screen readers) of the busy bar in the status bar while key maps are read
        //: from the converter.
        busy->setAccessibleName(tr("正在同步…"));
        //: Tooltip of the busy bar in the status bar while key maps are read from the converter.
        busy->setToolTip(tr("正在同步…"));
        window->statusBar()->addWidget(busy.get());
        busy->show();
    }
    return Run<SyncResult>(m_mainWindow, nullptr, [this, &table, dir](DeviceLink& link, FlowUi& ui) {
        return SyncFromDevice(link, ui, m_clock, table, dir);
    });
}

FlowResult DeviceSession::LoadBin(const std::filesystem::path& chosenPath)
{
    return Run<FlowResult>(m_mainWindow, nullptr, [chosenPath](DeviceLink& link, FlowUi& ui) {
        return LoadBinFile(link, ui, chosenPath);
    });
}

} // namespace zorvat
