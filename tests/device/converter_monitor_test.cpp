// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
// The converter monitor: with a change watch it looks only when the watch
// tells of a change (and once more after it); without one it looks every
// interval. Destroying it ends a wait at once.
#include "device/ConverterMonitor.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace zorvat {
namespace {

// What the monitor's thread did, for the test thread to wait on.
struct Record {
    std::mutex Mutex;
    std::condition_variable Moved;
    ConverterStatus Present; // what a probe finds
    int Probes = 0;
    int Waits = 0; // Wait calls begun
    bool Signalled = false;
    bool Interrupted = false;
    std::vector<ConverterStatus::State> Reported;

    template <class Done> void Await(Done done)
    {
        std::unique_lock lock(Mutex);
        Moved.wait(lock, [&] { return done(); });
    }
};

// A watch that blocks until the test signals a change or the monitor stops.
class FakeWatch final : public ChangeWatch {
public:
    explicit FakeWatch(Record& record) : m_record(record) {}
    bool Wait(std::uint32_t) override
    {
        std::unique_lock lock(m_record.Mutex);
        ++m_record.Waits;
        m_record.Moved.notify_all();
        m_record.Moved.wait(lock, [this] { return m_record.Signalled || m_record.Interrupted; });
        const bool changed = m_record.Signalled;
        m_record.Signalled = false;
        return changed;
    }
    void Interrupt() override
    {
        std::lock_guard lock(m_record.Mutex);
        m_record.Interrupted = true;
        m_record.Moved.notify_all();
    }

private:
    Record& m_record;
};

ConverterMonitor MakeMonitor(Record& record, bool watched)
{
    return ConverterMonitor(
        [&record] {
            std::lock_guard lock(record.Mutex);
            ++record.Probes;
            record.Moved.notify_all();
            return record.Present;
        },
        [&record](const ConverterStatus& status) {
            std::lock_guard lock(record.Mutex);
            record.Reported.push_back(status.Now);
            record.Moved.notify_all();
        },
        1,
        [&record, watched]() -> std::unique_ptr<ChangeWatch> {
            return watched ? std::make_unique<FakeWatch>(record) : nullptr;
        });
}

TEST(ConverterMonitorTest, WithAWatchLooksOnlyAtChanges)
{
    Record record;
    {
        const ConverterMonitor monitor = MakeMonitor(record, true);
        record.Await([&] { return record.Waits == 1; });
        EXPECT_EQ(record.Probes, 1); // the first look, then it sleeps in the watch
        {
            std::lock_guard lock(record.Mutex);
            record.Present.Now = ConverterStatus::State::Connected;
            record.Present.Path = "usb:1:5";
            record.Signalled = true;
            record.Moved.notify_all();
        }
        // A look at the change and one more an interval later, then asleep again.
        record.Await([&] { return record.Waits == 2; });
        EXPECT_EQ(record.Probes, 3);
    } // the destructor interrupts the wait
    EXPECT_TRUE(record.Interrupted);
    EXPECT_EQ(record.Reported,
              (std::vector{ConverterStatus::State::Absent, ConverterStatus::State::Connected}));
}

TEST(ConverterMonitorTest, WithoutAWatchLooksEveryInterval)
{
    Record record;
    const ConverterMonitor monitor = MakeMonitor(record, false);
    record.Await([&] { return record.Probes >= 2; });
    {
        std::lock_guard lock(record.Mutex);
        record.Present.Now = ConverterStatus::State::NotAccessible;
    }
    record.Await([&] { return record.Reported.size() == 2; });
    EXPECT_EQ(record.Reported.back(), ConverterStatus::State::NotAccessible);
    EXPECT_EQ(record.Waits, 0);
}

// A monitor destroyed while its watch is still being made (an editor closed at
// once after it started) never begins to wait in that watch.
TEST(ConverterMonitorTest, DestroyedBeforeItsWatchIsMadeEndsAtOnce)
{
    Record record;
    {
        const ConverterMonitor monitor(
            [] { return ConverterStatus{}; }, [](const ConverterStatus&) {}, 1,
            [&record]() -> std::unique_ptr<ChangeWatch> {
                std::this_thread::sleep_for(std::chrono::milliseconds(200)); // the destructor runs meanwhile
                return std::make_unique<FakeWatch>(record);
            });
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    } // would wait in the watch for good, since nobody interrupts it
    EXPECT_EQ(record.Waits, 0);
}

} // namespace
} // namespace zorvat
