// Whether a converter is there, kept current: connected, connected but not
// accessible (no permission, busy), or absent. A probe asks the link once; the
// monitor asks every second on a thread of its own and reports each change,
// so a window's status bar or `zorvatctl devices --watch` can follow plugging
// and unplugging without ever blocking.
#pragma once

#include "device/DeviceLink.h"

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace zorvat {

struct ConverterStatus {
    enum class State { Absent, Connected, NotAccessible };
    State Now = State::Absent;
    std::string Path;                  // the first converter found
    LinkCause Cause = LinkCause::None; // NotAccessible: why (permission, busy, ...)
    std::string Detail;
    bool operator==(const ConverterStatus&) const = default;
};

// The status as the link lists the converters now.
ConverterStatus ProbeConverter(DeviceLink& link);

// One line for people: "connected usb:1:5", "not accessible usb:1:5: permission denied", "absent".
std::string Describe(const ConverterStatus& status);

class ConverterMonitor {
public:
    using Probe = std::function<ConverterStatus()>;
    using Changed = std::function<void(const ConverterStatus&)>;

    // Starts polling at once: `changed` gets the first status and then every
    // change, on the monitor's thread. `probe` makes its own link each time
    // (a link is used by one thread at a time, and an emulator's state file
    // stays free between probes).
    ConverterMonitor(Probe probe, Changed changed, std::uint32_t intervalMs = 1000);
    ~ConverterMonitor(); // stops and joins the thread
    ConverterMonitor(const ConverterMonitor&) = delete;
    ConverterMonitor& operator=(const ConverterMonitor&) = delete;

private:
    void Run();

    Probe m_probe;
    Changed m_changed;
    std::uint32_t m_intervalMs;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stop = false;
    std::thread m_thread;
};

} // namespace zorvat
