// The emulator's JSON state file:
//
//   {
//     "received": ["0111000000...", ...],        every report taken in, 98 hex digits each
//     "memory": {"map1": {"first": "...", "second": "..."},
//                "map2": {"first": "...", "second": "..."}},
//     "faults": {"absent": false, "openError": "none",   (or "permission", "busy", "other")
//                "silentOn": [], "noiseBeforeReply": 0, "zeroIdOn": [],
//                "unplugAfter": null, "quiet": false},
//     "reportIntervalMs": 4
//   }
//
// Every key may be left out (a fresh converter's value is taken). Request
// numbers in "silentOn" and "zeroIdOn" are numbers (131) or texts ("0x83").
#include "device/emulator/Emulator.h"

#include <nlohmann/json.hpp>

#include <string_view>

namespace zorvat {

using nlohmann::json;

namespace {

const char* OpenErrorKey(OpenError error)
{
    switch (error) {
    case OpenError::None:
        return "none";
    case OpenError::NotFound:
        return "notfound";
    case OpenError::PermissionDenied:
        return "permission";
    case OpenError::Busy:
        return "busy";
    case OpenError::Other:
        return "other";
    }
    return "other";
}

std::optional<OpenError> OpenErrorFromKey(std::string_view key)
{
    for (OpenError e : {OpenError::None, OpenError::NotFound, OpenError::PermissionDenied, OpenError::Busy,
                        OpenError::Other})
        if (key == OpenErrorKey(e))
            return e;
    return std::nullopt;
}

std::uint8_t CommandFromJson(const json& value)
{
    if (value.is_string()) {
        const std::string text = value.get<std::string>();
        std::size_t used = 0;
        const unsigned long number = std::stoul(text, &used, 0);
        if (used != text.size() || number > 0xFF)
            throw std::invalid_argument("not a request number: " + text);
        return static_cast<std::uint8_t>(number);
    }
    const int number = value.get<int>();
    if (number < 0 || number > 0xFF)
        throw std::invalid_argument("not a request number: " + std::to_string(number));
    return static_cast<std::uint8_t>(number);
}

std::vector<std::uint8_t> CommandsFromJson(const json& list)
{
    std::vector<std::uint8_t> commands;
    for (const json& value : list)
        commands.push_back(CommandFromJson(value));
    return commands;
}

DeviceReport ReportFromJson(const json& value)
{
    const std::string text = value.get<std::string>();
    const auto report = FromHex(text);
    if (!report)
        throw std::invalid_argument("not a report of 98 hex digits: " + text);
    return *report;
}

} // namespace

std::string Emulator::ToJson() const
{
    json state;
    json received = json::array();
    for (const DeviceReport& report : Received)
        received.push_back(ToHex(report));
    state["received"] = std::move(received);
    state["memory"] = {
        {"map1", {{"first", ToHex(Memory[0])}, {"second", ToHex(Memory[1])}}},
        {"map2", {{"first", ToHex(Memory[2])}, {"second", ToHex(Memory[3])}}},
    };
    json faults;
    faults["absent"] = Faults.Absent;
    faults["openError"] = OpenErrorKey(Faults.OpenFails);
    faults["silentOn"] = Faults.SilentOn;
    faults["noiseBeforeReply"] = Faults.NoiseBeforeReply;
    faults["zeroIdOn"] = Faults.ZeroIdOn;
    faults["unplugAfter"] = Faults.UnplugAfter ? json(*Faults.UnplugAfter) : json(nullptr);
    faults["quiet"] = Faults.Quiet;
    state["faults"] = std::move(faults);
    state["reportIntervalMs"] = ReportIntervalMs;
    return state.dump(2) + "\n";
}

std::optional<Emulator> Emulator::FromJson(const std::string& text, std::string* error)
{
    try {
        const json state = json::parse(text);
        if (!state.is_object())
            throw std::invalid_argument("the state is not a JSON object");
        Emulator emulator;
        if (state.contains("received"))
            for (const json& value : state.at("received"))
                emulator.Received.push_back(ReportFromJson(value));
        if (state.contains("memory")) {
            const json& memory = state.at("memory");
            const char* maps[2] = {"map1", "map2"};
            for (std::size_t m = 0; m < 2; ++m) {
                if (!memory.contains(maps[m]))
                    continue;
                const json& map = memory.at(maps[m]);
                if (map.contains("first"))
                    emulator.Memory[2 * m] = ReportFromJson(map.at("first"));
                if (map.contains("second"))
                    emulator.Memory[2 * m + 1] = ReportFromJson(map.at("second"));
            }
        }
        if (state.contains("faults")) {
            const json& faults = state.at("faults");
            EmulatorFaults& f = emulator.Faults;
            f.Absent = faults.value("absent", false);
            const std::string openError = faults.value("openError", std::string("none"));
            const auto parsed = OpenErrorFromKey(openError);
            if (!parsed)
                throw std::invalid_argument("unknown openError '" + openError +
                                            "' (none, permission, busy, notfound, other)");
            f.OpenFails = *parsed;
            if (faults.contains("silentOn"))
                f.SilentOn = CommandsFromJson(faults.at("silentOn"));
            f.NoiseBeforeReply = faults.value("noiseBeforeReply", 0);
            if (f.NoiseBeforeReply < 0)
                throw std::invalid_argument("noiseBeforeReply must not be negative");
            if (faults.contains("zeroIdOn"))
                f.ZeroIdOn = CommandsFromJson(faults.at("zeroIdOn"));
            if (faults.contains("unplugAfter") && !faults.at("unplugAfter").is_null())
                f.UnplugAfter = faults.at("unplugAfter").get<std::size_t>();
            f.Quiet = faults.value("quiet", false);
        }
        emulator.ReportIntervalMs = state.value("reportIntervalMs", emulator.ReportIntervalMs);
        return emulator;
    } catch (const std::exception& e) {
        if (error)
            *error = e.what();
        return std::nullopt;
    }
}

} // namespace zorvat
