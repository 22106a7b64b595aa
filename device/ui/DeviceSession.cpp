#include "device/ui/DeviceSession.h"

#include "app/Prompter.h"
#include "device/LinkFactory.h"
#include "device/Trace.h"
#include "device/ui/FlowRunner.h"
#include "device/ui/QtFlowUi.h"
#include "keymap/ui/QtText.h"

#include <QFile>
#include <QWidget>

#include <iostream>

namespace zorvat {

namespace {

constexpr const char* kSessionName = "DeviceSession";

// Stands in for a link that could not be made (a state file that cannot be
// read, a build without USB): the search finds nothing and says why, so each
// command shows its own failure messages after that reason.
class UnavailableLink final : public DeviceLink {
public:
    explicit UnavailableLink(std::string reason) : m_reason(std::move(reason)) {}

    FindResult FindDevicePath(std::uint16_t, std::uint16_t) override { return {{}, m_reason, m_reason}; }
    OpenResult OpenDeviceForWrite(const std::string&) override { return Fail(); }
    OpenResult OpenDeviceForRead(const std::string&) override { return Fail(); }
    bool SendReport(DeviceHandle&, const DeviceReport&) override { return false; }
    ReadStatus ReadReport(DeviceHandle&, DeviceReport&, std::uint32_t) override { return ReadStatus::Error; }
    std::vector<DeviceInfo> Enumerate(std::uint16_t, std::uint16_t) override { return {}; }

private:
    OpenResult Fail() const
    {
        OpenResult result;
        result.Error = OpenError::NotFound;
        result.Detail = m_reason;
        return result;
    }
    std::string m_reason;
};

} // namespace

DeviceSession::DeviceSession(Prompter& prompter, QWidget* mainWindow)
    : QObject(mainWindow), m_prompter(prompter), m_mainWindow(mainWindow),
      m_systemClock(std::make_unique<SystemClock>()), m_clock(m_systemClock.get()),
      m_guard(&SendGuard::ProcessWide())
{
    setObjectName(QString::fromLatin1(kSessionName));
}

DeviceSession::~DeviceSession() = default;

DeviceSession* DeviceSession::Of(const QWidget* widget)
{
    if (!widget)
        return nullptr;
    return widget->window()->findChild<DeviceSession*>(QString::fromLatin1(kSessionName),
                                                       Qt::FindDirectChildrenOnly);
}

void DeviceSession::SetDeviceSpec(const QString& spec, bool trace)
{
    m_spec = spec;
    // An emulator state file named relative to the folder the editor started in.
    std::string error;
    if (const auto parsed = ParseDeviceSpec(ToUtf8(spec), &error);
        parsed && parsed->Type == DeviceSpec::Kind::Emulator && !parsed->StateFile.empty()) {
        std::error_code ec;
        const auto absolute = std::filesystem::absolute(parsed->StateFile, ec);
        if (!ec)
            m_spec = QStringLiteral("emulator:") + QFile::decodeName(absolute.string().c_str());
    }
    m_trace = trace;
    m_link.reset();
    m_tracer.reset();
}

DeviceLink& DeviceSession::Link()
{
    DeviceLink* inner = m_injected;
    if (!inner) {
        if (!m_link) {
            std::string error;
            if (const auto spec = ParseDeviceSpec(ToUtf8(m_spec), &error))
                m_link = MakeDeviceLink(*spec, *m_clock, &error);
            if (!m_link) {
                // Tried again at the next command (the state file may be mended).
                m_unavailable =
                    std::make_unique<UnavailableLink>("无法使用设备“" + ToUtf8(m_spec) + "”：" + error);
                return *m_unavailable;
            }
        }
        inner = m_link.get();
    }
    if (!m_trace)
        return *inner;
    m_tracer = std::make_unique<TracingLink>(*inner, std::cerr);
    return *m_tracer;
}

template <class Result>
Result DeviceSession::Run(QWidget* messageParent, QWidget* slotBox,
                          const std::function<Result(DeviceLink&, FlowUi&)>& flow)
{
    Result result;
    if (m_busy || FlowRunning()) {
        result.Dropped = true;
        result.Detail = "another device command is running";
        return result;
    }
    m_busy = true;
    DeviceLink& link = Link();
    QtFlowUi ui(m_prompter, messageParent, m_mainWindow);
    ui.SetSendBox(slotBox);
    try {
        RunOffMainThread([&] { result = flow(link, ui); });
    } catch (...) {
        m_busy = false;
        throw;
    }
    m_busy = false;
    return result;
}

FlowResult DeviceSession::SendKeyMap(QWidget* form, QWidget* slotBox, const SendRequest& request)
{
    return Run<FlowResult>(form, slotBox, [this, request](DeviceLink& link, FlowUi& ui) {
        return zorvat::SendKeyMap(link, ui, *m_clock, *m_guard, request);
    });
}

SyncResult DeviceSession::Sync(const KeyTable& table, const std::filesystem::path& dir)
{
    return Run<SyncResult>(m_mainWindow, nullptr, [this, &table, dir](DeviceLink& link, FlowUi& ui) {
        return SyncFromDevice(link, ui, *m_clock, table, dir);
    });
}

FlowResult DeviceSession::LoadBin(const std::filesystem::path& chosenPath)
{
    return Run<FlowResult>(m_mainWindow, nullptr, [chosenPath](DeviceLink& link, FlowUi& ui) {
        return LoadBinFile(link, ui, chosenPath);
    });
}

} // namespace zorvat
