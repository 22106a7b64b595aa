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
    std::string error;
    const auto emulator = zorvat::Emulator::FromJson(text, &error);
    if (!emulator) {
        if (error.empty())
            std::abort(); // a refusal always says why
        return 0;
    }
    const auto again = zorvat::Emulator::FromJson(emulator->ToJson(), &error);
    if (!again || again->Faults != emulator->Faults || again->Memory != emulator->Memory ||
        again->Received != emulator->Received || again->ReportIntervalMs != emulator->ReportIntervalMs ||
        again->DriverDetached != emulator->DriverDetached)
        std::abort();
    return 0;
}
