// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
// Whether a converter is there, kept current: connected, connected but not
// accessible (no permission, busy), or absent. A probe asks the link once; the
// monitor asks on a thread of its own and reports each change, so a window's
// status bar or `zorvatctl devices --watch` can follow plugging and unplugging
// without ever blocking. With a change watch (libusb's hotplug events) it asks
// when the watch tells of a change, and otherwise sleeps; without one it asks
// every interval.
#pragma once

#include "device/DeviceLink.h"

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace zorvat {

struct ConverterStatus {
    enum class State { Absent, Connected, NotAccessible };
    State Now = State::Absent;
    std::string Path;                  // the first converter found
    LinkCause Cause = LinkCause::None; // NotAccessible: why (permission, busy, ...)
    std::string Detail;
    ConverterIdentity Identity; // of the first converter found (for the record of its memories)
    bool operator==(const ConverterStatus&) const = default;
};

// The status as the link lists the converters now.
ConverterStatus ProbeConverter(DeviceLink& link);

// One line for people: "connected usb:1:5", "not accessible usb:1:5: no permission to open the converter",
// "absent".
Message Describe(const ConverterStatus& status);

class ConverterMonitor {
public:
    using Probe = std::function<ConverterStatus()>;
    using Changed = std::function<void(const ConverterStatus&)>;
    using Watch = std::function<std::unique_ptr<ChangeWatch>()>;

    // Starts at once: `changed` gets the first status and then every change,
    // on the monitor's thread. `probe` makes its own link each time (a link is
    // used by one thread at a time, and an emulator's state file stays free
    // between probes). `watch`, when set, is called once on the monitor's
    // thread; a watch it gives replaces the polling every `intervalMs`: the
    // monitor probes after each change it tells of (and once more an interval
    // later, when udev may have changed the permissions), and every
    // kWatchedRecheckMs besides.
    ConverterMonitor(Probe probe, Changed changed, std::uint32_t intervalMs = 1000, Watch watch = {});
    ~ConverterMonitor(); // stops and joins the thread
    ConverterMonitor(const ConverterMonitor&) = delete;
    ConverterMonitor& operator=(const ConverterMonitor&) = delete;

    static constexpr std::uint32_t kWatchedRecheckMs = 60000;

private:
    void Run();
    void Report(std::optional<ConverterStatus>& last);
    bool Sleep(std::uint32_t ms); // false when stopped

    Probe m_probe;
    Changed m_changed;
    std::uint32_t m_intervalMs;
    Watch m_watchFactory;
    ChangeWatch* m_watch = nullptr; // while Run has one, under m_mutex
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stop = false;
    std::thread m_thread;
};

} // namespace zorvat
