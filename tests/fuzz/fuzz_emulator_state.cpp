// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
// Feeds arbitrary bytes to the emulator's state file parser. Whatever the
// bytes, it ends with an emulator or a reason, never with undefined behaviour
// (numbers out of range are refused, not converted), and an emulator it gives
// writes a state that reads back to the same emulator.
#include "device/emulator/Emulator.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    zorvat::Message error;
    const auto emulator = zorvat::Emulator::FromJson(text, &error);
    if (!emulator) {
        if (error.Empty())
            std::abort(); // a refusal always says why
        return 0;
    }
    const std::string state = emulator->ToJson();
    const auto again = zorvat::Emulator::FromJson(state, &error);
    if (!again || again->Faults != emulator->Faults || again->Memory != emulator->Memory ||
        again->ReportIntervalMs != emulator->ReportIntervalMs ||
        again->DriverDetached != emulator->DriverDetached || again->ToJson() != state)
        std::abort();
    return 0;
}
