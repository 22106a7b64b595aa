// The emulator's JSON state file:
//
//   {
//     "received": ["0111000000...", ...],        every report taken in, 98 hex digits each
//     "memory": {"map1": {"first": "...", "second": "..."},
//                "map2": {"first": "...", "second": "..."}},
//     "faults": {"absent": false, "openError": "none",   (or "permission", "busy", "other")
//                "sendError": "none",   (or "stalled", "timeout", "unplugged", "other")
//                "silentOn": [], "noiseBeforeReply": 0, "zeroIdOn": [],
//                "unplugAfter": null, "quiet": false, "repeatReplies": 0,
//                "ignoreWrites": false, "driverUnbound": false},
//     "reportIntervalMs": 4
//   }
//
// Every key may be left out (a fresh converter's value is taken). Request
// numbers in "silentOn" and "zeroIdOn" are numbers (131) or texts ("0x83").
// Numbers out of their range (noiseBeforeReply 0..100000, repeatReplies
// 0..1000, reportIntervalMs 0..60000, unplugAfter not negative) are refused
// with a message naming the member.
#include "device/emulator/Emulator.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string_view>

namespace zorvat {

using nlohmann::json;

namespace {

// An integer member in [min, max]; `fallback` when it is missing. A number
// out of range, a fraction or anything else is refused, naming the member.
std::int64_t Integer(const json& object, const char* member, std::int64_t min, std::int64_t max,
                     std::int64_t fallback)
{
    if (!object.contains(member))
        return fallback;
    const json& value = object.at(member);
    const auto refuse = [&] {
        return std::invalid_argument(std::string("\"") + member + "\" must be a whole number from " +
                                     std::to_string(min) + " to " + std::to_string(max) + ", not " +
                                     value.dump());
    };
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(max))
            throw refuse();
        return static_cast<std::int64_t>(number);
    }
    if (!value.is_number_integer())
        throw refuse();
    const auto number = value.get<std::int64_t>();
    if (number < min || number > max)
        throw refuse();
    return number;
}

LinkCause CauseMember(const json& object, const char* member)
{
    if (!object.contains(member))
        return LinkCause::None;
    const json& value = object.at(member);
    const auto parsed = value.is_string() ? CauseFromKey(value.get<std::string>()) : std::nullopt;
    if (!parsed)
        throw std::invalid_argument(
            std::string("unknown \"") + member + "\" " + value.dump() +
            " (none, permission, busy, notfound, unplugged, stalled, timeout, other)");
    return *parsed;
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
    if (!value.is_number_integer() || value.get<std::int64_t>() < 0 || value.get<std::int64_t>() > 0xFF)
        throw std::invalid_argument("not a request number: " + value.dump());
    return static_cast<std::uint8_t>(value.get<std::int64_t>());
}

std::vector<std::uint8_t> CommandsFromJson(const json& list, const char* member)
{
    if (!list.is_array())
        throw std::invalid_argument(std::string("\"") + member + "\" must be a list of request numbers");
    std::vector<std::uint8_t> commands;
    try {
        for (const json& value : list)
            commands.push_back(CommandFromJson(value));
    } catch (const std::exception& e) {
        throw std::invalid_argument(std::string("\"") + member + "\": " + e.what());
    }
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
    faults["openError"] = CauseKey(Faults.OpenFails);
    faults["sendError"] = CauseKey(Faults.SendFails);
    faults["repeatReplies"] = Faults.RepeatReplies;
    faults["ignoreWrites"] = Faults.IgnoreWrites;
    faults["silentOn"] = Faults.SilentOn;
    faults["noiseBeforeReply"] = Faults.NoiseBeforeReply;
    faults["zeroIdOn"] = Faults.ZeroIdOn;
    faults["unplugAfter"] = Faults.UnplugAfter ? json(*Faults.UnplugAfter) : json(nullptr);
    faults["quiet"] = Faults.Quiet;
    faults["driverUnbound"] = Faults.DriverUnbound;
    state["faults"] = std::move(faults);
    state["reportIntervalMs"] = ReportIntervalMs;
    state["kernelDriver"] = DriverDetached ? "detached" : "attached";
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
            f.OpenFails = CauseMember(faults, "openError");
            f.SendFails = CauseMember(faults, "sendError");
            if (faults.contains("silentOn"))
                f.SilentOn = CommandsFromJson(faults.at("silentOn"), "silentOn");
            // Bounds that keep every emulated wait and count within what a test needs.
            f.NoiseBeforeReply = static_cast<int>(Integer(faults, "noiseBeforeReply", 0, 100000, 0));
            f.RepeatReplies = static_cast<int>(Integer(faults, "repeatReplies", 0, 1000, 0));
            if (faults.contains("zeroIdOn"))
                f.ZeroIdOn = CommandsFromJson(faults.at("zeroIdOn"), "zeroIdOn");
            if (faults.contains("unplugAfter") && !faults.at("unplugAfter").is_null())
                f.UnplugAfter = static_cast<std::size_t>(
                    Integer(faults, "unplugAfter", 0, std::numeric_limits<std::int64_t>::max(), 0));
            f.Quiet = faults.value("quiet", false);
            f.IgnoreWrites = faults.value("ignoreWrites", false);
            f.DriverUnbound = faults.value("driverUnbound", false);
        }
        emulator.ReportIntervalMs = static_cast<std::uint32_t>(
            Integer(state, "reportIntervalMs", 0, 60000, emulator.ReportIntervalMs));
        if (state.contains("kernelDriver")) {
            const json& driver = state.at("kernelDriver");
            if (driver != "attached" && driver != "detached")
                throw std::invalid_argument("\"kernelDriver\" must be \"attached\" or \"detached\", not " +
                                            driver.dump());
            emulator.DriverDetached = driver == "detached";
        }
        return emulator;
    } catch (const std::exception& e) {
        if (error)
            *error = e.what();
        return std::nullopt;
    }
}

} // namespace zorvat
