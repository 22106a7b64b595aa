// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
// Which converter the device commands talk to: "usb" (the real converter, the
// default) or "emulator:STATEFILE" (the converter emulator, its state kept in a
// JSON file between runs; "emulator" alone: a fresh one kept in memory), or
// "replay:TRACEFILE" (a session recorded with --trace played back, see
// device/Replay.h).
#pragma once

#include "base/Message.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace zorvat {

struct DeviceSpec {
    enum class Kind { Usb, Emulator, Replay };
    Kind Type = Kind::Usb;
    std::filesystem::path StateFile; // emulator: empty for in memory; replay: the trace file
};

// Nothing, with `error` set, for a text that names no device.
std::optional<DeviceSpec> ParseDeviceSpec(std::string_view text, Message* error = nullptr);

std::string ToString(const DeviceSpec& spec);

} // namespace zorvat
