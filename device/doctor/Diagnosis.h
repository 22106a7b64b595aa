// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
// The converter diagnosis: the checks a first run goes through before the
// converter can be used, in order, each passed, failed or skipped, and for a
// failure the cause (with the key `zorvatctl` prints after "cause:") and the
// exact fix. `zorvatctl doctor` prints it; the editor's 转换器诊断 dialog shows
// it.
//
//   transport  the USB transport (libusb) starts
//   found      converters 054C:0268 are present (bus, address, device node)
//   access     this user may open the device node (the udev rule, the ACL)
//   claim      the HID interface can be claimed (no other program holds it)
//   driver     the kernel's driver is bound (the game sees the controller)
//   exchange   one read request (0x81, key map 1) is answered in time
//
// No check waits long: the search and the access are single calls, the scan
// for processes holding the node stops after kHolderScanMs, and the exchange
// waits for its reply at most kReplyTimeoutMs. A converter that goes away
// between checks fails the check at hand as absent.
#pragma once

#include "base/Message.h"
#include "device/Clock.h"
#include "device/DeviceLink.h"

#include <string>
#include <vector>

namespace zorvat {

class ConverterProbe;
class HostSystem;

enum class DoctorCheck { Transport, Found, Access, Claim, Driver, Exchange };
// "transport", "found", "access", "claim", "driver", "exchange".
const char* CheckKey(DoctorCheck check);
// The check's name for people: "打开设备节点" / "Opening the device node".
Message CheckTitle(DoctorCheck check);

enum class CheckVerdict { Passed, Failed, Skipped };
// "ok", "failed", "skipped".
const char* VerdictKey(CheckVerdict verdict);

// The cause key of a driver left unbound (the other causes are CauseKey's).
inline constexpr const char* kCauseNoDriver = "nodriver";

struct CheckResult {
    DoctorCheck Check = DoctorCheck::Transport;
    CheckVerdict Verdict = CheckVerdict::Skipped;
    std::string Cause;  // the cause key of a failure ("permission", "busy", "nodriver", ...); empty otherwise
    Message Text;       // what was found: the line after ✓ or ✗
    Message Why;        // a failure's causes, a line each (may be empty)
    Message Fix;        // a failure's fix; a skipped check's reason
    std::string Detail; // the transport's words, in English (may be empty)
};

// A check for people, a line each: what was found, then "原因：…" for each of
// a failure's causes and "解决：…"; a skipped check as "读取请求：跳过（…）".
Message CheckReport(const CheckResult& check);
// The mark a check's line begins with: "✓", "✗" or "-" (skipped).
const char* VerdictMark(CheckVerdict verdict);

struct Diagnosis {
    std::vector<CheckResult> Checks;
    // True when no check failed: the converter can be used.
    bool Usable() const;
    // The first failed check, or null.
    const CheckResult* FirstFailure() const;
};

struct DiagnosisOptions {
    bool Exchange = true; // false: the exchange is skipped (--no-exchange)
};

inline constexpr std::uint32_t kHolderScanMs = 1000;

// Runs the checks against `link` (the link the commands use, traced or not),
// `probe` (the transport's, or a LinkOnlyProbe) and `host`.
Diagnosis Diagnose(DeviceLink& link, ConverterProbe& probe, HostSystem& host, Clock& clock,
                   const DiagnosisOptions& options = {});

// The check that fails for a link cause a look at the converter found
// (permission: access, busy: claim, ...), for a short word on what failed.
DoctorCheck CheckForCause(LinkCause cause);

} // namespace zorvat
