// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
#include "device/DeviceSpec.h"

namespace zorvat {

// Tries the forms in a fixed order: exactly "usb", exactly "emulator", "emulator:" with a file,
// then "replay:" with a file. Any other text fails with DeviceSpecUnknown and the text itself. The
// comparison is case-sensitive, so "USB" is unknown.
std::optional<DeviceSpec> ParseDeviceSpec(std::string_view text, Message* error)
{
    constexpr std::string_view emulator = "emulator";
    DeviceSpec spec;
    if (text == "usb")
        return spec;
    if (text == emulator) {
        spec.Type = DeviceSpec::Kind::Emulator;
        return spec;
    }
    // The colon test keeps a text such as "emulators" from passing as the emulator. A bare
    // "emulator:" gets past it and fails below with the missing-file message, not the unknown one.
    if (text.starts_with(emulator) && text.size() > emulator.size() && text[emulator.size()] == ':') {
        const std::string_view file = text.substr(emulator.size() + 1);
        if (file.empty()) {
            if (error)
                *error = Message(Msg::DeviceSpecNeedsFile);
            return std::nullopt;
        }
        spec.Type = DeviceSpec::Kind::Emulator;
        spec.StateFile = std::filesystem::path(std::string(file));
        return spec;
    }
    constexpr std::string_view replay = "replay:";
    // A bare "replay:" fails the length test and ends as an unknown device rather than a missing
    // file.
    if (text.starts_with(replay) && text.size() > replay.size()) {
        spec.Type = DeviceSpec::Kind::Replay;
        spec.StateFile = std::filesystem::path(std::string(text.substr(replay.size())));
        return spec;
    }
    if (error)
        *error = Message(Msg::DeviceSpecUnknown, {std::string(text)});
    return std::nullopt;
}

std::string ToString(const DeviceSpec& spec)
{
    if (spec.Type == DeviceSpec::Kind::Usb)
        return "usb";
    if (spec.Type == DeviceSpec::Kind::Replay)
        return "replay:" + spec.StateFile.string();
    // An empty StateFile prints as bare "emulator", so a parsed "emulator" prints back as the same
    // text.
    return spec.StateFile.empty() ? "emulator" : "emulator:" + spec.StateFile.string();
}

} // namespace zorvat
