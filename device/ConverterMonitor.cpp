// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
#include "device/ConverterMonitor.h"

#include "device/DeviceReport.h"

#include <chrono>

namespace zorvat {

ConverterStatus ProbeConverter(DeviceLink& link)
{
    ConverterStatus status;
    const std::vector<DeviceInfo> found = link.Enumerate(kConverterVendorId, kConverterProductId);
    // No converter listed leaves the default status, Absent.
    if (found.empty())
        return status;
    // Only the first converter listed is reported, even when several are found.
    const DeviceInfo& first = found.front();
    status.Path = first.Path;
    status.Identity = first.Identity;
    if (first.Openable) {
        status.Now = ConverterStatus::State::Connected;
    } else {
        status.Now = ConverterStatus::State::NotAccessible;
        status.Cause = first.Error;
        status.Detail = first.Detail;
    }
    return status;
}

Message Describe(const ConverterStatus& status)
{
    switch (status.Now) {
    case ConverterStatus::State::Connected:
        return Message(Msg::StatusConnected, {status.Path});
    case ConverterStatus::State::NotAccessible:
        return Message(Msg::StatusNotAccessible, {status.Path, CauseText(status.Cause)});
    case ConverterStatus::State::Absent:
        break;
    }
    return Message(Msg::StatusAbsent);
}

// m_thread is declared last, so every other member exists before Run starts on the new thread.
ConverterMonitor::ConverterMonitor(Probe probe, Changed changed, std::uint32_t intervalMs, Watch watch)
    : m_probe(std::move(probe)), m_changed(std::move(changed)), m_intervalMs(intervalMs),
      m_watchFactory(std::move(watch)), m_thread([this] { Run(); })
{
}

ConverterMonitor::~ConverterMonitor()
{
    {
        // Setting m_stop and interrupting under the lock means Run either sees m_stop before
        // taking the watch or registers it before this interrupts it.
        std::lock_guard lock(m_mutex);
        m_stop = true;
        if (m_watch)
            m_watch->Interrupt();
    }
    m_wake.notify_all();
    m_thread.join();
}

void ConverterMonitor::Report(std::optional<ConverterStatus>& last)
{
    const ConverterStatus now = m_probe();
    // The first call always reports, since `last` starts empty; after that, only a status that
    // differs is passed on.
    if (!last || *last != now) {
        last = now;
        m_changed(now);
    }
}

bool ConverterMonitor::Sleep(std::uint32_t ms)
{
    std::unique_lock lock(m_mutex);
    // wait_for with a predicate returns that predicate's value, so true here means stopped, and
    // the result is inverted.
    return !m_wake.wait_for(lock, std::chrono::milliseconds(ms), [this] { return m_stop; });
}

void ConverterMonitor::Run()
{
    // The factory runs on the monitor's thread, so a slow watch setup never blocks the
    // constructor.
    std::unique_ptr<ChangeWatch> watch = m_watchFactory ? m_watchFactory() : nullptr;
    {
        std::lock_guard lock(m_mutex);
        // Ended while the watch was being made: nobody could interrupt it yet.
        if (m_stop)
            return;
        m_watch = watch.get();
    }
    std::optional<ConverterStatus> last;
    Report(last);
    while (watch) {
        const bool changed = watch->Wait(kWatchedRecheckMs);
        // Sleep(0) only checks whether a stop was asked for, without waiting.
        if (!Sleep(0))
            break;
        Report(last);
        // udev sets a new device's permissions a moment after it appears.
        if (changed && Sleep(m_intervalMs))
            Report(last);
    }
    {
        std::lock_guard lock(m_mutex);
        m_watch = nullptr;
    }
    // With a watch, the loop above ends only on stop; polling every interval happens only when
    // there is no watch.
    if (watch)
        return;
    while (Sleep(m_intervalMs))
        Report(last);
}

} // namespace zorvat
