// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
// What the converter diagnosis asks of a transport beyond the DeviceLink: did
// it start, which converters are on which bus and address, and one try at the
// steps an open makes (the device node opened, the kernel's driver looked at,
// the HID interface claimed and given back at once). The libusb transport and
// the emulator implement it; a link without it is looked at through the
// DeviceLink alone (LinkOnlyProbe).
#pragma once

#include "device/DeviceLink.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zorvat {

struct ProbedConverter {
    std::string Path; // the link's path ("usb:1:5", "emulator:1-2")
    int Bus = 0;
    int Address = 0;
    std::string Node; // the device node ("/dev/bus/usb/001/005"); empty when there is none
};

enum class DriverState { Bound, NotBound, Unknown };

// How one step of an access went: None, or the cause and the transport's words.
struct ProbeStep {
    LinkCause Cause = LinkCause::None;
    std::string Detail;
    explicit operator bool() const { return Cause == LinkCause::None; }
};

struct ConverterAccess {
    ProbeStep Open;                            // the device node opened by this user
    DriverState Driver = DriverState::Unknown; // as found, before anything was claimed
    ProbeStep Claim;                           // the HID interface claimed (only tried when the open worked)
};

class ConverterProbe {
public:
    virtual ~ConverterProbe() = default;
    // The transport's name in the diagnosis ("libusb", "emulator").
    virtual std::string TransportName() const = 0;
    // True when the transport started; otherwise why not in `error`.
    virtual bool TransportStarted(std::string* error) = 0;
    // Every converter present, in the order the search takes them.
    virtual std::vector<ProbedConverter> ListConverters() = 0;
    // Opens `converter`, looks at its kernel driver, claims its interface and
    // gives everything back. A converter gone meanwhile fails with NotFound.
    virtual ConverterAccess TryAccess(const ProbedConverter& converter) = 0;
};

// The probe of a link that has none of its own (a recorded session, a test
// double): the converters it enumerates, an open for writing as the access;
// the driver is not known.
class LinkOnlyProbe final : public ConverterProbe {
public:
    explicit LinkOnlyProbe(DeviceLink& link) : m_link(link) {}
    std::string TransportName() const override { return "link"; }
    bool TransportStarted(std::string*) override { return true; }
    std::vector<ProbedConverter> ListConverters() override;
    ConverterAccess TryAccess(const ProbedConverter& converter) override;

private:
    DeviceLink& m_link;
};

} // namespace zorvat
