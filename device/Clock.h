// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
// Millisecond time for the device commands. The flows and the emulator take a
// Clock, so tests run the 20 ms pause, the 2000 ms reply timeout and the 1000 ms
// send guard on fake time and never sleep for real.
#pragma once

#include <atomic>
#include <cstdint>

namespace zorvat {

class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds since some fixed start, as an unsigned 32-bit value that
    // wraps around; compare two readings by their unsigned difference.
    virtual std::uint32_t TickMs() = 0;
    // Waits `ms` milliseconds (a fake clock moves its time on instead).
    virtual void SleepMs(std::uint32_t ms) = 0;
};

// The machine's monotonic clock; stateless, safe from any thread.
class SystemClock final : public Clock {
public:
    std::uint32_t TickMs() override;
    void SleepMs(std::uint32_t ms) override;
};

// Time that moves only when told to, or when someone sleeps on it.
class FakeClock final : public Clock {
public:
    explicit FakeClock(std::uint32_t start = 100000) : m_now(start) {}
    std::uint32_t TickMs() override { return m_now.load(); }
    void SleepMs(std::uint32_t ms) override { m_now += ms; }
    void Advance(std::uint32_t ms) { m_now += ms; }
    void Set(std::uint32_t now) { m_now = now; }

private:
    std::atomic<std::uint32_t> m_now;
};

} // namespace zorvat
