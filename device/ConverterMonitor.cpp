#include "device/ConverterMonitor.h"

#include "device/DeviceReport.h"

#include <chrono>
#include <optional>

namespace zorvat {

ConverterStatus ProbeConverter(DeviceLink& link)
{
    ConverterStatus status;
    const std::vector<DeviceInfo> found = link.Enumerate(kConverterVendorId, kConverterProductId);
    if (found.empty())
        return status;
    const DeviceInfo& first = found.front();
    status.Path = first.Path;
    if (first.Openable) {
        status.Now = ConverterStatus::State::Connected;
    } else {
        status.Now = ConverterStatus::State::NotAccessible;
        status.Cause = first.Error;
        status.Detail = first.Detail;
    }
    return status;
}

std::string Describe(const ConverterStatus& status)
{
    switch (status.Now) {
    case ConverterStatus::State::Connected:
        return "connected " + status.Path;
    case ConverterStatus::State::NotAccessible:
        return "not accessible " + status.Path + ": " + OpenErrorName(status.Cause);
    case ConverterStatus::State::Absent:
        break;
    }
    return "absent";
}

ConverterMonitor::ConverterMonitor(Probe probe, Changed changed, std::uint32_t intervalMs)
    : m_probe(std::move(probe)), m_changed(std::move(changed)), m_intervalMs(intervalMs),
      m_thread([this] { Run(); })
{
}

ConverterMonitor::~ConverterMonitor()
{
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

void ConverterMonitor::Run()
{
    std::optional<ConverterStatus> last;
    std::unique_lock lock(m_mutex);
    while (!m_stop) {
        lock.unlock();
        const ConverterStatus now = m_probe();
        if (!last || *last != now) {
            last = now;
            m_changed(now);
        }
        lock.lock();
        m_wake.wait_for(lock, std::chrono::milliseconds(m_intervalMs), [this] { return m_stop; });
    }
}

} // namespace zorvat
