// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
// The commands that talk to the converter: send, verify, sync, load-bin, devices.
// They run the editor's own flows; --device picks the converter (the real one
// over USB, or the emulator) and --trace logs every report on stderr.
#include "cli/Commands.h"
#include "cli/Output.h"

#include "base/Digest.h"
#include "device/ConverterMonitor.h"
#include "device/DeviceFlows.h"
#include "device/DeviceSpec.h"
#include "device/MemoryRecords.h"
#include "device/Trace.h"
#include "device/connect/DeviceConnection.h"
#include "keymap/KeyMap.h"
#include "keymap/KeyMapCheck.h"
#include "keytable/KeyTable.h"

#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <system_error>
#include <thread>

namespace zorvat::cli {
namespace {

// Messages of the flows, in the program's language: "完成" ("Done") on stdout,
// everything else on stderr (all of them on stderr with --json, where stdout
// has the JSON result); the binary transfer's progress as a bar when stderr is
// a terminal.
class CliUi final : public FlowUi {
public:
    explicit CliUi(bool json = false) : m_json(json) {}
    void Message(const zorvat::Message& message, MessageKind kind) override
    {
        EndBarLine();
        (kind == MessageKind::Done && !m_json ? std::cout : std::cerr) << message.Render() << '\n';
        std::cout.flush();
    }
    void ProgressBegin() override { m_bar = ::isatty(STDERR_FILENO) == 1; }
    void ProgressRange(std::size_t max) override { m_max = max; }
    void ProgressPosition(std::size_t position) override
    {
        if (!m_bar || m_max == 0)
            return;
        const std::size_t done = position + 1;
        const std::size_t percent = done * 100 / m_max;
        if (m_drawn && percent == m_percent && done != m_max)
            return; // redraw only when the figure changes
        m_percent = percent;
        constexpr std::size_t width = 40;
        const std::size_t filled = done * width / m_max;
        std::cerr << "\r[" << std::string(filled, '#') << std::string(width - filled, ' ') << "] " << percent
                  << "% " << done << '/' << m_max << std::flush;
        m_drawn = true;
    }
    void ProgressEnd() override { EndBarLine(); }

private:
    void EndBarLine()
    {
        if (m_drawn)
            std::cerr << '\n';
        m_drawn = false;
    }

    bool m_json = false;
    bool m_bar = false;
    bool m_drawn = false;
    std::size_t m_max = 0;
    std::size_t m_percent = 0;
};

// The write end of a pipe that a signal writes a byte into, for a wait that
// blocks until the signal comes (devices --watch); -1 when none waits.
std::atomic<int> g_stopPipe{-1};

// SIGINT, SIGTERM and SIGHUP end a device command at its next safe point
// (between two reports): the flow stops, the connection closes, which releases
// the converter and gives it back to the kernel's driver, and main() exits with
// 128 + the signal. A second signal ends the program at once.
extern "C" void OnStopSignal(int signal)
{
    FlowStop::Request(signal);
    const int saved = errno;
    if (const int fd = g_stopPipe.load(); fd >= 0) {
        const char byte = 0;
        [[maybe_unused]] const ssize_t written = ::write(fd, &byte, 1);
    }
    errno = saved;
}

// Sleeps until a stop signal has come, without waking in between.
void WaitForStopSignal()
{
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) {
        while (FlowStop::Requested() == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        return;
    }
    g_stopPipe.store(fds[1]);
    // A signal before the pipe was there has set the request already.
    while (FlowStop::Requested() == 0) {
        pollfd readable{fds[0], POLLIN, 0};
        ::poll(&readable, 1, -1); // returns at the signal's byte, or early (EINTR)
    }
    g_stopPipe.store(-1);
    ::close(fds[0]);
    ::close(fds[1]);
}

void InstallStopHandlers()
{
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND; // no SA_RESTART: a blocking wait returns early
    for (const int signal : {SIGINT, SIGTERM, SIGHUP})
        sigaction(signal, &action, nullptr);
}

// The connection a command works on, made from --device and --trace.
struct Device {
    SystemClock Clock;
    std::unique_ptr<DeviceConnection> Connection;
    DeviceLink& Link() { return Connection->Link(); }
};

// Nothing (with a message) when the link cannot be made; a spec that names no
// device is a usage error.
std::unique_ptr<Device> OpenDevice(const GlobalOptions& opts, ConnectionUse use = ConnectionUse::Commands)
{
    Message error;
    const auto spec = ParseDeviceSpec(opts.Device, &error);
    if (!spec)
        throw UsageError("--device: " + error.Render());
    InstallStopHandlers();
    auto device = std::make_unique<Device>();
    device->Connection = DeviceConnection::Open(*spec, device->Clock, opts.Trace, std::cerr, &error, use);
    if (!device->Connection) {
        std::cerr << "zorvatctl: " << error.Render() << '\n';
        return nullptr;
    }
    return device;
}

// The JSON result of a device command on stdout (--json): whether it worked,
// the link's cause ("busy", "unplugged", ...; null when there is none) and why,
// in English whatever the language, as all JSON output.
nlohmann::ordered_json JsonResult(const FlowResult& result)
{
    nlohmann::ordered_json out;
    out["ok"] = result.Ok;
    out["cause"] = result.Cause == LinkCause::None ? nlohmann::ordered_json(nullptr)
                                                   : nlohmann::ordered_json(CauseKey(result.Cause));
    out["detail"] = result.Ok ? std::string() : result.Detail.Render(Language::English);
    if (result.Interrupted)
        out["interrupted"] = true;
    return out;
}

// The exit code of a flow; says why on stderr when it failed, with the link's
// cause. (An emulator whose state file could not be saved is a failure the
// flow itself reports, in place of "完成".)
int Finish(const GlobalOptions& opts, const FlowResult& result, nlohmann::ordered_json json = nullptr)
{
    bool ok = result.Ok;
    if (!ok && !result.Detail.Empty())
        std::cerr << "zorvatctl: " << result.Detail.Render() << '\n';
    if (!ok && result.Cause != LinkCause::None && result.Cause != LinkCause::NotFound)
        std::cerr << "zorvatctl: cause: " << CauseKey(result.Cause)
                  << (result.CauseDetail.empty() ? "" : " (" + result.CauseDetail + ")") << '\n';
    if (result.Interrupted)
        std::cerr << "zorvatctl: " << Message(Msg::DetailInterrupted).Render() << '\n';
    if (opts.Json) {
        nlohmann::ordered_json out = JsonResult(result);
        out["ok"] = ok;
        if (json.is_object())
            for (auto& [key, value] : json.items())
                out[key] = value;
        std::cout << JsonText(out) << '\n';
    }
    if (!FinishOutput(std::cout, std::cerr))
        ok = false;
    return ok ? kExitOk : kExitFailure;
}

// --- send ------------------------------------------------------------------------

struct SendArgs {
    std::string File;
    int Map = 0;
    bool Verify = false;
};

// The send request for a key map file, or nothing (with a message) when the
// file cannot be read or, for a write, holds settings out of their ranges:
// the converter would take their low 8 bits as something else.
std::optional<SendRequest> RequestFor(const GlobalOptions& opts, const SendArgs& args, bool writing)
{
    KeyTable table;
    LoadKeyTableFor(opts, table, std::cerr); // as in the editor, a partial table is used as it is
    KeyMap map;
    if (!ReadKeyMapForCommand(args.File, table, map, std::cerr))
        return std::nullopt;
    if (writing) {
        const std::vector<SettingProblem> problems = CheckSettings(map);
        if (!problems.empty()) {
            Say(std::cerr, Message(Msg::CtlSettingsNotSent, {args.File}));
            for (const SettingProblem& p : problems)
                std::cerr << "  " << p.KeyName << " = " << p.Value << " (" << p.Min << ".." << p.Max << ")\n";
            return std::nullopt;
        }
    }
    SendRequest request = MakeSendRequest(map, table, args.Map);
    request.Verify = args.Verify;
    return request;
}

nlohmann::ordered_json DifferencesJson(const VerifyResult& result)
{
    nlohmann::ordered_json out;
    out["verified"] = result.Verified;
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const KeyMapDifference& difference : result.Differences)
        list.push_back(difference.Text.Render());
    out["differences"] = std::move(list);
    return out;
}

// What a memory is known to hold, for JSON output: null when nothing is.
nlohmann::ordered_json MemoryJson(const std::optional<MemoryRecord>& record)
{
    if (!record)
        return nullptr;
    return {{"name", RecordName(*record)},
            {"file",
             record->File.empty() ? nlohmann::ordered_json(nullptr) : nlohmann::ordered_json(record->File)},
            {"title", record->Title},
            {"sentAt", SentAtText(record->SentAt)},
            {"digest", DigestText(record->Digest)}};
}

nlohmann::ordered_json MemoriesJson(const MemoryRecords& records)
{
    return nlohmann::ordered_json::array({MemoryJson(records[0]), MemoryJson(records[1])});
}

// The file a send names, as the record keeps it: absolute, else as given.
std::string RecordedFile(const std::string& file)
{
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(file, ec);
    return ec ? file : absolute.lexically_normal().string();
}

int RunSend(const GlobalOptions& opts, const SendArgs& args, bool write)
{
    const std::optional<SendRequest> request = RequestFor(opts, args, write);
    if (!request)
        return kExitFailure;

    auto device = OpenDevice(opts);
    if (!device)
        return kExitFailure;
    CliUi ui(opts.Json);
    SendGuard guard; // one send per run: the guard never waits
    const VerifyResult result = write ? SendKeyMap(device->Link(), ui, device->Clock, guard, *request)
                                      : VerifyKeyMap(device->Link(), ui, device->Clock, *request);
    // A verified send is kept in the record of what the converter's memories
    // hold; a record that cannot be kept is a warning, the send stays done.
    if (write) {
        MemoryRecordFile records(DefaultRecordFolder());
        const std::string file = RecordedFile(args.File);
        const Message warning = NoteVerifiedSend(records, result, args.Map, file,
                                                 std::filesystem::path(file).filename().string());
        if (!warning.Empty())
            Say(std::cerr, warning);
    }
    return Finish(opts, result,
                  write && !args.Verify ? nlohmann::ordered_json(nullptr) : DifferencesJson(result));
}

// --- sync ------------------------------------------------------------------------

int RunSync(const GlobalOptions& opts, const std::string& dirOption)
{
    std::error_code ec;
    const std::filesystem::path dir =
        dirOption.empty() ? std::filesystem::current_path(ec) : std::filesystem::path(dirOption);
    if (ec) {
        std::cerr << "zorvatctl: " << Message(Msg::CannotTellCurrentFolder, {ErrorCodeReason(ec)}).Render()
                  << '\n';
        return kExitFailure;
    }
    if (!std::filesystem::is_directory(dir, ec)) {
        std::cerr << "zorvatctl: " << Message(Msg::NoSuchFolder, {dir.string()}).Render() << '\n';
        return kExitFailure;
    }
    KeyTable table;
    LoadKeyTableFor(opts, table, std::cerr);

    auto device = OpenDevice(opts);
    if (!device)
        return kExitFailure;
    CliUi ui(opts.Json);
    const SyncResult result = SyncFromDevice(device->Link(), ui, device->Clock, table, dir);
    nlohmann::ordered_json files = nullptr;
    if (result.Ok) {
        // Which file each memory holds, as far as the record of verified sends tells.
        Message warning;
        const MemoryRecords matched = MatchSynced(MemoryRecordFile(DefaultRecordFolder()), result, &warning);
        if (!warning.Empty())
            Say(std::cerr, warning);
        if (opts.Json)
            files = {{"files", {result.KeyMap1File.string(), result.KeyMap2File.string()}},
                     {"memories", MemoriesJson(matched)}};
        else
            std::cout << result.KeyMap1File.string() << '\n'
                      << result.KeyMap2File.string() << '\n'
                      << DescribeMemories(matched).Render() << '\n';
    }
    return Finish(opts, result, files);
}

// --- load-bin ----------------------------------------------------------------------

int RunLoadBin(const GlobalOptions& opts, const std::string& file)
{
    auto device = OpenDevice(opts);
    if (!device)
        return kExitFailure;
    CliUi ui(opts.Json);
    const FlowResult result = LoadBinFile(device->Link(), ui, file);
    return Finish(opts, result);
}

// --- devices -------------------------------------------------------------------------

// devices --watch: a line per change of the converter's status (the first
// status at once), until SIGINT, SIGTERM or SIGHUP. USB plugging is followed
// through libusb's hotplug events where libusb has them; otherwise, and for an
// emulator, the status is looked at every second.
int RunWatch(const GlobalOptions& opts)
{
    Message error;
    const auto spec = ParseDeviceSpec(opts.Device, &error);
    if (!spec)
        throw UsageError("--device: " + error.Render());
    InstallStopHandlers();
    SystemClock clock;
    std::mutex printing;
    bool failed = false;
    Message unusableWhy; // why the last probe could not use the device
    {
        // A fresh connection for each probe, which only looks: an emulator's
        // state file is read without waiting for a command that holds it.
        ConverterMonitor monitor(
            [&] {
                Message why;
                auto connection =
                    DeviceConnection::Open(*spec, clock, opts.Trace, std::cerr, &why, ConnectionUse::Looks);
                if (!connection) {
                    ConverterStatus status;
                    status.Detail = why.Render(Language::English);
                    std::lock_guard lock(printing);
                    unusableWhy = why;
                    return status;
                }
                return ProbeConverter(connection->Link());
            },
            [&](const ConverterStatus& status) {
                std::lock_guard lock(printing);
                // A device that cannot be used (an emulator state file that does
                // not parse) is not an absent converter: say why.
                const bool unusable = status.Now == ConverterStatus::State::Absent && !status.Detail.empty();
                if (opts.Json)
                    std::cout << JsonText({{"state",
                                            unusable                                          ? "error"
                                            : status.Now == ConverterStatus::State::Connected ? "connected"
                                            : status.Now == ConverterStatus::State::Absent    ? "absent"
                                                                                           : "notaccessible"},
                                           {"path", status.Path},
                                           {"cause", status.Cause == LinkCause::None
                                                         ? nlohmann::json(nullptr)
                                                         : nlohmann::json(CauseKey(status.Cause))},
                                           {"detail", status.Detail}})
                              << std::endl;
                else
                    std::cout << TracingLink::WallClockStamp() << ' '
                              << (unusable ? Message(Msg::StatusUnusable, {unusableWhy}) : Describe(status))
                                     .Render()
                              << std::endl;
                failed = failed || !std::cout;
            },
            1000,
            [&]() -> std::unique_ptr<ChangeWatch> {
                // USB plugging is told by libusb's hotplug events where it has them.
                Message why;
                auto connection =
                    DeviceConnection::Open(*spec, clock, false, std::cerr, &why, ConnectionUse::Looks);
                return connection ? connection->WatchChanges(kConverterVendorId, kConverterProductId)
                                  : nullptr;
            });
        WaitForStopSignal();
    }
    // Watching ends only at a signal: the shell's code for it.
    return failed ? kExitFailure : 128 + FlowStop::Requested();
}

int RunDevices(const GlobalOptions& opts, bool watch)
{
    if (watch)
        return RunWatch(opts);
    auto device = OpenDevice(opts, ConnectionUse::Looks);
    if (!device)
        return kExitFailure;
    const std::vector<DeviceInfo> found = device->Link().Enumerate(kConverterVendorId, kConverterProductId);
    bool permission = false;
    // What this computer last sent into each converter's memories (verified).
    const MemoryRecordFile records(DefaultRecordFolder());
    const auto recordsOf = [&records](const DeviceInfo& info) {
        Message warning;
        MemoryRecords kept = records.Read(info.Identity, &warning);
        if (!warning.Empty())
            Say(std::cerr, warning);
        return kept;
    };
    if (opts.Json) {
        nlohmann::json list = nlohmann::json::array();
        for (const DeviceInfo& info : found) {
            list.push_back(
                {{"path", info.Path},
                 {"bus", info.Bus},
                 {"address", info.Address},
                 {"id", UsbIds(info.VendorId, info.ProductId)},
                 {"openable", info.Openable},
                 {"error", info.Openable ? nlohmann::json(nullptr) : nlohmann::json(CauseKey(info.Error))},
                 {"detail", info.Detail},
                 {"serial", info.Identity.Serial.empty() ? nlohmann::json(nullptr)
                                                         : nlohmann::json(info.Identity.Serial)},
                 {"portPath", info.Identity.PortPath.empty() ? nlohmann::json(nullptr)
                                                             : nlohmann::json(info.Identity.PortPath)},
                 {"memories", MemoriesJson(recordsOf(info))}});
        }
        std::cout << JsonText(list) << '\n';
    } else {
        if (found.empty())
            std::cerr << Message(Msg::NoConverterListed).Render() << '\n';
        for (const DeviceInfo& info : found) {
            char line[96];
            std::snprintf(line, sizeof line, "bus %03d address %03d  %s  ", info.Bus, info.Address,
                          UsbIds(info.VendorId, info.ProductId).c_str());
            std::cout << PadRight(info.Path, 14) << "  " << line
                      << (info.Openable
                              ? Message(Msg::DeviceReady)
                              : Message(Msg::DeviceCannotOpen, {CauseWithDetail(info.Error, info.Detail)}))
                             .Render()
                      << '\n'
                      << "  " << DescribeMemories(recordsOf(info)).Render() << '\n';
        }
    }
    for (const DeviceInfo& info : found)
        permission = permission || info.Error == OpenError::PermissionDenied;
    if (permission)
        std::cerr << PermissionHint().Render() << '\n';
    return FinishOutput(std::cout, std::cerr) ? kExitOk : kExitFailure;
}

} // namespace

void AddDeviceCommands(CLI::App& app, GlobalOptions& opts, CommandAction& selected)
{
    {
        auto args = std::make_shared<SendArgs>();
        CLI::App* send = app.add_subcommand("send", "Write a .km file into the converter's key map 1 or 2");
        send->add_option("FILE", args->File, "Key map file (.km)")->required()->type_name("FILE");
        send->add_option("--map", args->Map, "Key map memory to write: 1 or 2")
            ->required()
            ->check(MapNumber());
        send->add_flag("--verify", args->Verify, "Read the key map back after writing it and compare");
        BindAction(send, selected, [&opts, args] { return RunSend(opts, *args, true); });
    }
    {
        auto args = std::make_shared<SendArgs>();
        CLI::App* verify = app.add_subcommand(
            "verify", "Compare a .km file with the converter's key map 1 or 2, writing nothing");
        verify->add_option("FILE", args->File, "Key map file (.km)")->required()->type_name("FILE");
        verify->add_option("--map", args->Map, "Key map memory to compare with: 1 or 2")
            ->required()
            ->check(MapNumber());
        BindAction(verify, selected, [&opts, args] { return RunSend(opts, *args, false); });
    }
    {
        auto dir = std::make_shared<std::string>();
        CLI::App* sync = app.add_subcommand(
            "sync", "Read both key maps back into TemporaryFiles/SynKeymap1.km and SynKeymap2.km under DIR");
        sync->add_option("--dir", *dir, "Folder to write under (default: the current folder)")
            ->type_name("DIR");
        BindAction(sync, selected, [&opts, dir] { return RunSync(opts, *dir); });
    }
    {
        auto file = std::make_shared<std::string>();
        CLI::App* loadBin = app.add_subcommand("load-bin", "Send a .bin file to the converter");
        loadBin->add_option("FILE", *file, "Binary file; its name must end in .bin (lower case)")
            ->required()
            ->type_name("FILE");
        BindAction(loadBin, selected, [&opts, file] { return RunLoadBin(opts, *file); });
    }
    {
        auto watch = std::make_shared<bool>(false);
        CLI::App* devices = app.add_subcommand("devices", "List the converters found, with bus and address");
        devices->add_flag("--watch", *watch,
                          "Print a line each time the converter is plugged in, unplugged or becomes "
                          "(in)accessible, until interrupted");
        BindAction(devices, selected, [&opts, watch] { return RunDevices(opts, *watch); });
    }
}

} // namespace zorvat::cli
