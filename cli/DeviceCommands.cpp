// The commands that talk to the converter: send, sync, load-bin, devices.
// They run the editor's own flows; --device picks the converter (the real one
// over USB, or the emulator) and --trace logs every report on stderr.
#include "cli/Commands.h"
#include "cli/Output.h"

#include "device/DeviceFlows.h"
#include "device/DeviceSpec.h"
#include "device/connect/DeviceConnection.h"
#include "keymap/KeyMap.h"
#include "keytable/KeyTable.h"

#include <nlohmann/json.hpp>

#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include <system_error>

namespace zorvat::cli {
namespace {

// Messages of the flows: "完成" on stdout, everything else on stderr; the
// binary transfer's progress as a bar when stderr is a terminal.
class CliUi final : public FlowUi {
public:
    void Message(const std::string& text, MessageKind kind) override
    {
        EndBarLine();
        (kind == MessageKind::Done ? std::cout : std::cerr) << text << '\n';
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

    bool m_bar = false;
    bool m_drawn = false;
    std::size_t m_max = 0;
    std::size_t m_percent = 0;
};

// The connection a command works on, made from --device and --trace.
struct Device {
    SystemClock Clock;
    std::unique_ptr<DeviceConnection> Connection;
    DeviceLink& Link() { return Connection->Link(); }
};

// Nothing (with a message) when the link cannot be made; a spec that names no
// device is a usage error.
std::unique_ptr<Device> OpenDevice(const GlobalOptions& opts)
{
    std::string error;
    const auto spec = ParseDeviceSpec(opts.Device, &error);
    if (!spec)
        throw UsageError("--device: " + error);
    auto device = std::make_unique<Device>();
    device->Connection = DeviceConnection::Open(*spec, device->Clock, opts.Trace, std::cerr, &error);
    if (!device->Connection) {
        std::cerr << "zorvatctl: " << error << '\n';
        return nullptr;
    }
    return device;
}

// The exit code of a flow; says why on stderr when it failed. An emulator
// whose state file could not be saved fails the command too.
int Finish(Device& device, const FlowResult& result)
{
    bool ok = result.Ok;
    if (!ok && !result.Detail.empty())
        std::cerr << "zorvatctl: " << result.Detail << '\n';
    if (const std::string saveError = device.Connection->SaveError(); !saveError.empty()) {
        std::cerr << "zorvatctl: " << saveError << '\n';
        ok = false;
    }
    if (!FinishOutput(std::cout, std::cerr))
        ok = false;
    return ok ? kExitOk : kExitFailure;
}

// --- send ------------------------------------------------------------------------

struct SendArgs {
    std::string File;
    int Map = 0;
};

int RunSend(const GlobalOptions& opts, const SendArgs& args)
{
    KeyTable table;
    LoadKeyTableFor(opts, table, std::cerr); // as in the editor, a partial table is used as it is
    KeyMap map;
    if (!ReadKeyMapForCommand(args.File, table, map, std::cerr))
        return kExitFailure;

    // The mouse values as the form's boxes would show them after Open.
    const SendRequest request = MakeSendRequest(map, MouseValueTexts(map), args.Map);

    auto device = OpenDevice(opts);
    if (!device)
        return kExitFailure;
    CliUi ui;
    SendGuard guard; // one send per run: the guard never drops it
    const FlowResult result = SendKeyMap(device->Link(), ui, device->Clock, guard, request);
    return Finish(*device, result);
}

// --- sync ------------------------------------------------------------------------

int RunSync(const GlobalOptions& opts, const std::string& dirOption)
{
    std::error_code ec;
    const std::filesystem::path dir =
        dirOption.empty() ? std::filesystem::current_path(ec) : std::filesystem::path(dirOption);
    if (ec) {
        std::cerr << "zorvatctl: cannot tell the current folder: " << ec.message() << '\n';
        return kExitFailure;
    }
    if (!std::filesystem::is_directory(dir, ec)) {
        std::cerr << "zorvatctl: " << dir.string() << ": no such folder\n";
        return kExitFailure;
    }
    KeyTable table;
    LoadKeyTableFor(opts, table, std::cerr);

    auto device = OpenDevice(opts);
    if (!device)
        return kExitFailure;
    CliUi ui;
    const SyncResult result = SyncFromDevice(device->Link(), ui, device->Clock, table, dir);
    if (result.Ok) {
        if (opts.Json)
            std::cout << JsonText({{"files", {result.KeyMap1File.string(), result.KeyMap2File.string()}}})
                      << '\n';
        else
            std::cout << result.KeyMap1File.string() << '\n' << result.KeyMap2File.string() << '\n';
    }
    return Finish(*device, result);
}

// --- load-bin ----------------------------------------------------------------------

int RunLoadBin(const GlobalOptions& opts, const std::string& file)
{
    auto device = OpenDevice(opts);
    if (!device)
        return kExitFailure;
    CliUi ui;
    const FlowResult result = LoadBinFile(device->Link(), ui, file);
    return Finish(*device, result);
}

// --- devices -------------------------------------------------------------------------

int RunDevices(const GlobalOptions& opts)
{
    auto device = OpenDevice(opts);
    if (!device)
        return kExitFailure;
    const std::vector<DeviceInfo> found = device->Link().Enumerate(kConverterVendorId, kConverterProductId);
    bool permission = false;
    if (opts.Json) {
        nlohmann::json list = nlohmann::json::array();
        for (const DeviceInfo& info : found) {
            char ids[16];
            std::snprintf(ids, sizeof ids, "%04x:%04x", info.VendorId, info.ProductId);
            list.push_back({{"path", info.Path},
                            {"bus", info.Bus},
                            {"address", info.Address},
                            {"id", ids},
                            {"openable", info.Openable},
                            {"error", info.Openable ? nlohmann::json(nullptr)
                                                    : nlohmann::json(OpenErrorName(info.Error))},
                            {"detail", info.Detail}});
        }
        std::cout << JsonText(list) << '\n';
    } else {
        if (found.empty())
            std::cerr << "no converter (054c:0268) found\n";
        for (const DeviceInfo& info : found) {
            char line[96];
            std::snprintf(line, sizeof line, "bus %03d address %03d  %04x:%04x  ", info.Bus, info.Address,
                          info.VendorId, info.ProductId);
            std::cout << PadRight(info.Path, 14) << "  " << line
                      << (info.Openable ? std::string("ready")
                                        : std::string("cannot be opened: ") + OpenErrorName(info.Error) +
                                              (info.Detail.empty() ? "" : " (" + info.Detail + ")"))
                      << '\n';
        }
    }
    for (const DeviceInfo& info : found)
        permission = permission || info.Error == OpenError::PermissionDenied;
    if (permission)
        std::cerr << PermissionHint() << '\n';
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
            ->check(CLI::IsMember({1, 2}));
        BindAction(send, selected, [&opts, args] { return RunSend(opts, *args); });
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
        CLI::App* devices = app.add_subcommand("devices", "List the converters found, with bus and address");
        BindAction(devices, selected, [&opts] { return RunDevices(opts); });
    }
}

} // namespace zorvat::cli
