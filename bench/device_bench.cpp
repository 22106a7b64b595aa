// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
// The software's own cost of the device commands, through the converter
// emulator on fake time (nothing sleeps): a 64 KiB firmware transfer, a key
// map send with and without its read-back, and a sync. A real USB transfer takes about 1 ms per report; the
// figures here must stay far below that, so that the link is the only limit.
//
//   ./device_bench --benchmark_counters_tabular=true
#include "device/DeviceFlows.h"
#include "device/emulator/Emulator.h"
#include "keytable/KeyTable.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <vector>

namespace {

using namespace zorvat;

class SilentUi final : public FlowUi {
public:
    void Message(const zorvat::Message&, MessageKind) override {}
};

void BM_FirmwareTransfer64KiB(benchmark::State& state)
{
    std::vector<std::uint8_t> firmware(64 * 1024);
    for (std::size_t i = 0; i < firmware.size(); ++i)
        firmware[i] = static_cast<std::uint8_t>(i * 131);
    FakeClock clock;
    Emulator device;
    EmulatorLink link(device, clock);
    SilentUi ui;
    const double reports = static_cast<double>(BinaryReportCount(firmware.size()));
    for (auto _ : state) {
        device.Received.clear();
        const FlowResult result = SendBinaryData(link, ui, firmware);
        benchmark::DoNotOptimize(result.Ok);
    }
    state.counters["reports"] = reports;
    state.counters["per_report"] = benchmark::Counter(reports, benchmark::Counter::kIsIterationInvariantRate |
                                                                   benchmark::Counter::kInvert);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * firmware.size()));
}
BENCHMARK(BM_FirmwareTransfer64KiB)->Unit(benchmark::kMicrosecond);

// A key map send without and with the read-back (Arg 1): the software's cost,
// and in "link_ms" the time the converter link takes on the emulator's clock
// (the 20 ms pauses, the draining reads, the replies): what the read-back adds
// for the user is the difference between the two rows.
void BM_SendKeyMap(benchmark::State& state)
{
    FakeClock clock;
    Emulator device;
    EmulatorLink link(device, clock);
    SilentUi ui;
    SendRequest request;
    request.MapNumber = 1;
    request.MouseValues = KeyMap().MouseValues();
    request.Verify = state.range(0) != 0;
    SendGuard guard;
    std::uint64_t linkMs = 0;
    for (auto _ : state) {
        device.Received.clear();
        clock.Advance(2 * kSendGuardMs); // the guard never waits here
        const std::uint32_t start = clock.TickMs();
        const VerifyResult result = SendKeyMap(link, ui, clock, guard, request);
        linkMs += clock.TickMs() - start;
        if (!result.Ok) {
            const std::string why = result.Detail.Render();
            state.SkipWithError(why.c_str());
        }
    }
    state.counters["link_ms"] = static_cast<double>(linkMs) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SendKeyMap)->ArgName("verify")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A whole sync: four requests and replies, decoding, and writing both files.
void BM_Sync(benchmark::State& state)
{
    KeyTable table;
    table.Append({"", 0, 0, 0});
    for (int i = 1; i < 120; ++i)
        table.Append(
            {"key " + std::to_string(i), i, static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i / 7)});
    const auto dir = std::filesystem::temp_directory_path() / "zorvat-device-bench";
    std::filesystem::create_directories(dir);
    FakeClock clock;
    Emulator device;
    device.Faults.NoiseBeforeReply = static_cast<int>(state.range(0));
    EmulatorLink link(device, clock);
    SilentUi ui;
    // Reports crossing the link per sync: 4 requests, then noise and a reply for each.
    const double reports = 4.0 + 4.0 * (1.0 + static_cast<double>(state.range(0)));
    for (auto _ : state) {
        device.Received.clear();
        const SyncResult result = SyncFromDevice(link, ui, clock, table, dir);
        if (!result.Ok) {
            const std::string why = result.Detail.Render();
            state.SkipWithError(why.c_str());
        }
    }
    state.counters["reports"] = reports;
    state.counters["per_report"] = benchmark::Counter(reports, benchmark::Counter::kIsIterationInvariantRate |
                                                                   benchmark::Counter::kInvert);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_Sync)->Arg(0)->Arg(20)->Unit(benchmark::kMicrosecond);

// The exchange part of a sync alone (four requests, the 20 ms pause on fake
// time, a read handle and the wait for each reply), without decoding and files.
void BM_SyncExchange(benchmark::State& state)
{
    FakeClock clock;
    Emulator device;
    EmulatorLink link(device, clock);
    const std::uint8_t requests[4] = {CMD_READ_MAP1_FIRST, CMD_READ_MAP1_SECOND, CMD_READ_MAP2_FIRST,
                                      CMD_READ_MAP2_SECOND};
    for (auto _ : state) {
        device.Received.clear();
        OpenResult writer = link.OpenDeviceForWrite(EmulatorLink::kPath);
        for (const std::uint8_t request : requests) {
            link.SendReport(*writer.Handle, BuildReadRequest(request));
            clock.SleepMs(kReplyPauseMs);
            OpenResult reader = link.OpenDeviceForRead(EmulatorLink::kPath);
            DeviceReport reply{};
            benchmark::DoNotOptimize(ReadReply(link, *reader.Handle, reply, clock));
        }
    }
    state.counters["reports"] = 8;
    state.counters["per_report"] =
        benchmark::Counter(8, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SyncExchange)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
