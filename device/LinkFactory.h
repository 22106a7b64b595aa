// Makes the DeviceLink that a --device spec names. Header only: a program that
// uses it links zorvat_emulator, and zorvat_usb when it is built with the USB
// transport (ZORVAT_HAVE_USB, set by linking zorvat_usb).
#pragma once

#include "device/Clock.h"
#include "device/DeviceLink.h"
#include "device/DeviceSpec.h"
#include "device/emulator/Emulator.h"
#ifdef ZORVAT_HAVE_USB
#include "device/usb/UsbLink.h"
#endif

#include <memory>
#include <string>

namespace zorvat {

// Nothing, with `error` set, when the emulator's state file cannot be read or
// this build has no USB transport. The emulator runs its time on `clock`.
inline std::unique_ptr<DeviceLink> MakeDeviceLink(const DeviceSpec& spec, Clock& clock,
                                                  std::string* error = nullptr)
{
    if (spec.Type == DeviceSpec::Kind::Emulator) {
        // An empty state file name: a fresh emulator kept in memory for the life of the link.
        return EmulatorLink::FromStateFile(spec.StateFile, clock, error);
    }
#ifdef ZORVAT_HAVE_USB
    return std::make_unique<UsbLink>();
#else
    if (error)
        *error = "this build has no USB transport; use --device emulator:STATEFILE";
    return nullptr;
#endif
}

} // namespace zorvat
