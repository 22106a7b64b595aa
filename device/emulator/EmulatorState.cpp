// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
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
//     "reportIntervalMs": 4,
//     "serial": "",  "portPath": "1-2"     which converter it is (no serial number:
//                                         known by its port, as most converters)
//   }
//
// Every key may be left out (a fresh converter's value is taken). Request
// numbers in "silentOn" and "zeroIdOn" are numbers (131) or texts ("0x83").
// Numbers out of their range (noiseBeforeReply 0..100000, repeatReplies
// 0..1000, reportIntervalMs 0..60000, unplugAfter not negative) are refused
// with a message naming the member; so is every other value that is not what
// its member takes, and a text that is no JSON.
//
// Binary file reports (0xCC, 0xCD) are not listed in "received": the state
// keeps their number and what tells the last file sent apart,
//     "binaryReports": 65537,
//     "lastFirmware": {"bytes": 3080191, "fnv1a64": "af63bd4c8601b7df", "complete": true}
// (FirmwareSummary). A state file written before that lists them in
// "received" reads as it did, and is written the new way.
#include "device/emulator/Emulator.h"

#include "base/Digest.h"
#include "base/Text.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string_view>

namespace zorvat {

using nlohmann::json;

namespace {

// A value that is not what its member takes: the message says which member
// and why.
struct StateError {
    Message Why;
};

[[noreturn]] void Refuse(std::string_view member, const Message& reason)
{
    throw StateError{Message(Msg::StateMember, {member, reason})};
}

// A value as the message quotes it: its JSON text, cut short.
std::string Quoted(const json& value)
{
    std::string text = value.dump(-1, ' ', false, json::error_handler_t::replace);
    if (text.size() > 60)
        text = text.substr(0, 57) + "...";
    return text;
}

bool IsBinaryReport(const DeviceReport& report)
{
    return report[1] == CMD_BIN_DATA || report[1] == CMD_BIN_END;
}

// An integer member in [min, max]; `fallback` when it is missing. A number
// out of range, a fraction or anything else is refused, naming the member.
std::int64_t Integer(const json& object, const char* member, std::int64_t min, std::int64_t max,
                     std::int64_t fallback)
{
    if (!object.contains(member))
        return fallback;
    const json& value = object.at(member);
    const auto refuse = [&] { Refuse(member, Message(Msg::StateRange, {min, max, Quoted(value)})); };
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(max))
            refuse();
        return static_cast<std::int64_t>(number);
    }
    if (!value.is_number_integer())
        refuse();
    const auto number = value.get<std::int64_t>();
    if (number < min || number > max)
        refuse();
    return number;
}

bool Flag(const json& object, const char* member)
{
    if (!object.contains(member))
        return false;
    const json& value = object.at(member);
    if (!value.is_boolean())
        Refuse(member, Message(Msg::StateOneOf, {"true, false", Quoted(value)}));
    return value.get<bool>();
}

LinkCause CauseMember(const json& object, const char* member)
{
    if (!object.contains(member))
        return LinkCause::None;
    const json& value = object.at(member);
    const auto parsed = value.is_string() ? CauseFromKey(value.get<std::string>()) : std::nullopt;
    // Only what a transport says: the causes a flow finds itself are no fault to set.
    if (!parsed || *parsed == LinkCause::KeepsReplying || *parsed == LinkCause::ReportIdZero)
        Refuse(member, Message(Msg::StateCause, {Quoted(value)}));
    return *parsed;
}

std::optional<std::uint8_t> CommandFromJson(const json& value)
{
    if (value.is_string()) {
        const std::string text = value.get<std::string>();
        std::size_t used = 0;
        unsigned long number = 0;
        try {
            number = std::stoul(text, &used, 0);
        } catch (const std::exception&) {
            return std::nullopt;
        }
        if (used != text.size() || number > 0xFF)
            return std::nullopt;
        return static_cast<std::uint8_t>(number);
    }
    if (!value.is_number_integer() || value.get<std::int64_t>() < 0 || value.get<std::int64_t>() > 0xFF)
        return std::nullopt;
    return static_cast<std::uint8_t>(value.get<std::int64_t>());
}

std::vector<std::uint8_t> CommandsFromJson(const json& object, const char* member)
{
    if (!object.contains(member))
        return {};
    const json& list = object.at(member);
    if (!list.is_array())
        Refuse(member, Message(Msg::StateRequests));
    std::vector<std::uint8_t> commands;
    for (const json& value : list) {
        const std::optional<std::uint8_t> command = CommandFromJson(value);
        if (!command)
            Refuse(member, Message(Msg::StateRequest, {Quoted(value)}));
        commands.push_back(*command);
    }
    return commands;
}

DeviceReport ReportFromJson(const json& value, std::string_view member)
{
    const auto report = value.is_string() ? FromHex(value.get<std::string>()) : std::nullopt;
    if (!report)
        Refuse(member, Message(Msg::StateReport, {Quoted(value)}));
    return *report;
}

const json& ObjectMember(const json& object, const char* member)
{
    const json& value = object.at(member);
    if (!value.is_object())
        Refuse(member, Message(Msg::StateWrongType));
    return value;
}

std::optional<FirmwareSummary> FirmwareFromJson(const json& value)
{
    if (value.is_null())
        return std::nullopt;
    if (!value.is_object())
        Refuse("lastFirmware", Message(Msg::StateWrongType));
    FirmwareSummary firmware;
    firmware.Bytes =
        static_cast<std::uint64_t>(Integer(value, "bytes", 0, std::numeric_limits<std::int64_t>::max(), 0));
    if (value.contains("fnv1a64")) {
        const json& digest = value.at("fnv1a64");
        std::uint64_t number = 0;
        const std::string text = digest.is_string() ? digest.get<std::string>() : std::string();
        bool ok = text.size() == 16;
        for (const char c : text) {
            const int digit = HexDigitValue(c);
            ok = ok && digit >= 0;
            number = number << 4 | static_cast<std::uint64_t>(digit < 0 ? 0 : digit);
        }
        if (!ok)
            Refuse("fnv1a64", Message(Msg::StateOneOf, {"16 hex digits", Quoted(digest)}));
        firmware.Fnv1a64 = number;
    }
    firmware.Complete = Flag(value, "complete");
    return firmware;
}

// Where the parser stopped: "第 3 行第 7 个字符".
Message SyntaxAt(std::string_view text, std::size_t position)
{
    std::size_t line = 1;
    std::size_t column = 0;
    for (std::size_t i = 0; i < std::min(position, text.size()); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '\n') {
            ++line;
            column = 0;
        } else if ((c & 0xC0) != 0x80) {
            ++column;
        }
    }
    if (position > text.size())
        column += position - text.size(); // past the end of the text
    return Message(Msg::ImportSyntaxAt, {line, std::max<std::size_t>(column, 1)});
}

} // namespace

std::string Emulator::ToJson() const
{
    json state;
    json received = json::array();
    std::size_t binary = BinaryReportsNotKept;
    for (const DeviceReport& report : Received) {
        if (IsBinaryReport(report))
            ++binary;
        else
            received.push_back(ToHex(report));
    }
    state["received"] = std::move(received);
    state["binaryReports"] = binary;
    state["lastFirmware"] = LastFirmware ? json{{"bytes", LastFirmware->Bytes},
                                                {"fnv1a64", DigestText(LastFirmware->Fnv1a64)},
                                                {"complete", LastFirmware->Complete}}
                                         : json(nullptr);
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
    state["serial"] = Serial;
    state["portPath"] = PortPath;
    return state.dump(2) + "\n";
}

std::optional<Emulator> Emulator::FromJson(const std::string& text, Message* error)
{
    const auto fail = [&](const Message& why) -> std::optional<Emulator> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    json state;
    try {
        state = json::parse(text);
    } catch (const json::parse_error& e) {
        return fail(Message(Msg::StateNotJson, {SyntaxAt(text, e.byte)}));
    } catch (const json::exception&) {
        // A number beyond what a double holds.
        return fail(Message(Msg::StateNotJson, {Message(Msg::ImportNumberTooLarge)}));
    }
    // The member being read, for a value the library itself refuses.
    const char* member = "";
    try {
        if (!state.is_object())
            return fail(Message(Msg::StateNotObject));
        Emulator emulator;
        member = "lastFirmware";
        if (state.contains(member))
            emulator.LastFirmware = FirmwareFromJson(state.at(member));
        member = "binaryReports";
        emulator.BinaryReportsNotKept =
            static_cast<std::size_t>(Integer(state, member, 0, std::numeric_limits<std::int64_t>::max(), 0));
        member = "received";
        if (state.contains(member)) {
            const json& received = state.at(member);
            if (!received.is_array())
                Refuse(member, Message(Msg::StateWrongType));
            for (const json& value : received) {
                // A state file of an earlier version lists binary reports too:
                // they go into the summary as they did into the converter.
                const DeviceReport report = ReportFromJson(value, member);
                emulator.NoteBinaryReport(report);
                emulator.Received.push_back(report);
            }
        }
        member = "memory";
        if (state.contains(member)) {
            const json& memory = ObjectMember(state, member);
            const char* maps[2] = {"map1", "map2"};
            for (std::size_t m = 0; m < 2; ++m) {
                if (!memory.contains(maps[m]))
                    continue;
                member = maps[m];
                const json& map = ObjectMember(memory, maps[m]);
                if (map.contains("first"))
                    emulator.Memory[2 * m] = ReportFromJson(map.at("first"), "first");
                if (map.contains("second"))
                    emulator.Memory[2 * m + 1] = ReportFromJson(map.at("second"), "second");
            }
        }
        member = "faults";
        if (state.contains(member)) {
            const json& faults = ObjectMember(state, member);
            EmulatorFaults& f = emulator.Faults;
            f.Absent = Flag(faults, "absent");
            f.OpenFails = CauseMember(faults, "openError");
            f.SendFails = CauseMember(faults, "sendError");
            f.SilentOn = CommandsFromJson(faults, "silentOn");
            // Bounds that keep every emulated wait and count within what a test needs.
            f.NoiseBeforeReply = static_cast<int>(Integer(faults, "noiseBeforeReply", 0, 100000, 0));
            f.RepeatReplies = static_cast<int>(Integer(faults, "repeatReplies", 0, 1000, 0));
            f.ZeroIdOn = CommandsFromJson(faults, "zeroIdOn");
            if (faults.contains("unplugAfter") && !faults.at("unplugAfter").is_null())
                f.UnplugAfter = static_cast<std::size_t>(
                    Integer(faults, "unplugAfter", 0, std::numeric_limits<std::int64_t>::max(), 0));
            f.Quiet = Flag(faults, "quiet");
            f.IgnoreWrites = Flag(faults, "ignoreWrites");
            f.DriverUnbound = Flag(faults, "driverUnbound");
        }
        member = "reportIntervalMs";
        emulator.ReportIntervalMs =
            static_cast<std::uint32_t>(Integer(state, member, 0, 60000, emulator.ReportIntervalMs));
        member = "kernelDriver";
        if (state.contains(member)) {
            const json& driver = state.at(member);
            if (driver != "attached" && driver != "detached")
                Refuse(member, Message(Msg::StateOneOf, {"\"attached\", \"detached\"", Quoted(driver)}));
            emulator.DriverDetached = driver == "detached";
        }
        for (const auto& [name, target] :
             {std::pair{"serial", &emulator.Serial}, {"portPath", &emulator.PortPath}}) {
            member = name;
            if (!state.contains(member))
                continue;
            const json& value = state.at(member);
            if (!value.is_string() || value.get<std::string>().size() > 126)
                Refuse(member, Message(Msg::StateOneOf, {Message(Msg::StateShortText), Quoted(value)}));
            *target = value.get<std::string>();
        }
        return emulator;
    } catch (const StateError& refused) {
        return fail(refused.Why);
    } catch (const json::exception&) {
        return fail(Message(Msg::StateMember, {member, Message(Msg::StateWrongType)}));
    }
}

} // namespace zorvat
