// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
#include "device/doctor/Diagnosis.h"

#include "device/DeviceFlows.h"
#include "device/FlowSteps.h"
#include "device/doctor/ConverterProbe.h"
#include "device/doctor/HostSystem.h"
#include "device/doctor/UdevRule.h"

#include <array>
#include <cstdio>

namespace zorvat {

namespace {

// The request byte the exchange check sends; the header describes it as a read of key map 1.
constexpr std::uint8_t kHarmlessRequest = 0x81; // reads key map 1, changes nothing

CheckResult Passed(DoctorCheck check, Message text)
{
    CheckResult result;
    result.Check = check;
    result.Verdict = CheckVerdict::Passed;
    result.Text = std::move(text);
    return result;
}

CheckResult Failed(DoctorCheck check, std::string cause, Message text, Message why, Message fix,
                   std::string detail = {})
{
    CheckResult result;
    result.Check = check;
    result.Verdict = CheckVerdict::Failed;
    result.Cause = std::move(cause);
    result.Text = std::move(text);
    result.Why = std::move(why);
    result.Fix = std::move(fix);
    result.Detail = std::move(detail);
    return result;
}

// A skipped check's text is the check's title, and its reason goes in Fix. CheckReport renders
// both through DoctorSkipped.
CheckResult Skipped(DoctorCheck check, Message reason)
{
    CheckResult result;
    result.Check = check;
    result.Verdict = CheckVerdict::Skipped;
    result.Text = CheckTitle(check);
    result.Fix = std::move(reason);
    return result;
}

// A converter that went away between the checks: the check at hand fails as
// the search does when there is none.
CheckResult Gone(DoctorCheck check, std::string detail)
{
    // Whichever check is at hand, a vanished converter reports the NotFound cause key and text,
    // with DoctorGone as the reason.
    return Failed(check, CauseKey(LinkCause::NotFound), Message(Msg::DoctorNotFound),
                  Message(Msg::DoctorGone), Message(Msg::DoctorFixNotFound), std::move(detail));
}

bool IsGone(LinkCause cause)
{
    return cause == LinkCause::NotFound || cause == LinkCause::Unplugged;
}

std::string NodeOr(const ProbedConverter& converter)
{
    return converter.Node.empty() ? converter.Path : converter.Node;
}

// The number is zero-padded to three digits: bus 1 gives "001" and address 5 gives "005". Values
// of 1000 or more keep all their digits.
std::string ThreeDigits(int number)
{
    char text[16];
    std::snprintf(text, sizeof text, "%03d", number);
    return text;
}

CheckResult CheckAccess(const ProbedConverter& converter, const ProbeStep& open, HostSystem& host)
{
    if (open)
        return Passed(DoctorCheck::Access, Message(Msg::DoctorAccessOk, {NodeOr(converter)}));
    if (IsGone(open.Cause))
        return Gone(DoctorCheck::Access, open.Detail);
    // Only a denied permission gets the rule and ACL analysis below; any other open failure
    // suggests replugging.
    if (open.Cause != LinkCause::PermissionDenied)
        return Failed(DoctorCheck::Access, CauseKey(open.Cause),
                      Message(Msg::DoctorCannotOpen, {NodeOr(converter)}), CauseText(open.Cause),
                      Message(Msg::DoctorFixReplug), open.Detail);

    // No permission: is the rule there, and did it give this user the node?
    Message why;
    // Only the first installed rule found is named in the reason.
    const std::vector<std::filesystem::path> rules = InstalledRules(host);
    if (rules.empty())
        why.Then(Msg::DoctorRuleMissing);
    else
        why.Then(Msg::DoctorRuleInstalled, {rules.front().string()});
    std::optional<AclGrant> acl;
    // The ACL is asked only when a device node is known. No answer, granted, and not granted each
    // add their own reason line.
    if (!converter.Node.empty()) {
        acl = host.AclForUser(converter.Node);
        if (!acl)
            why.Then(Msg::DoctorAclUnknown, {converter.Node});
        else if (*acl == AclGrant::Granted)
            why.Then(Msg::DoctorAclGranted, {converter.Node});
        else
            why.Then(Msg::DoctorAclMissing, {converter.Node});
    }
    // With no rule installed, the fix is to install one; with a rule present, the fix is the
    // session one.
    const Message fix = rules.empty() ? Message(Msg::DoctorFixInstallRule) : Message(Msg::DoctorFixSession);
    return Failed(DoctorCheck::Access, CauseKey(LinkCause::PermissionDenied),
                  Message(Msg::DoctorNoPermission, {NodeOr(converter)}), why, fix, open.Detail);
}

CheckResult CheckClaim(const ProbedConverter& converter, const ProbeStep& claim, HostSystem& host)
{
    if (claim)
        return Passed(DoctorCheck::Claim, Message(Msg::DoctorClaimOk));
    if (IsGone(claim.Cause))
        return Gone(DoctorCheck::Claim, claim.Detail);
    if (claim.Cause != LinkCause::Busy)
        return Failed(DoctorCheck::Claim, CauseKey(claim.Cause), Message(Msg::DoctorCannotClaim),
                      CauseText(claim.Cause), Message(Msg::DoctorFixReplug), claim.Detail);
    Message why;
    if (!converter.Node.empty()) {
        // The scan is limited to kHolderScanMs and may come back incomplete.
        const HolderScan scan = host.ProcessesHolding(converter.Node, kHolderScanMs);
        std::string names;
        for (const NodeHolder& holder : scan.Holders) {
            if (!names.empty())
                names += ", ";
            names += std::to_string(holder.Pid);
            if (!holder.Name.empty())
                names += " (" + holder.Name + ")";
        }
        // An incomplete scan adds an ellipsis only when some holders were found. For example,
        // holders 1234 (with a name) and 99 give "1234 (name), 99, …".
        if (!scan.Complete && !names.empty())
            names += ", …";
        // No holders found at all, whether or not the scan finished, is reported as unknown
        // holders.
        if (names.empty())
            why.Then(Msg::DoctorHoldersUnknown, {converter.Node});
        else
            why.Then(Msg::DoctorHolders, {converter.Node, names});
    }
    return Failed(DoctorCheck::Claim, CauseKey(LinkCause::Busy), Message(Msg::DoctorBusy), why,
                  Message(Msg::DoctorFixBusy), claim.Detail);
}

CheckResult CheckDriver(DriverState driver)
{
    switch (driver) {
    case DriverState::Bound:
        return Passed(DoctorCheck::Driver, Message(Msg::DoctorDriverBound));
    case DriverState::NotBound:
        return Failed(DoctorCheck::Driver, kCauseNoDriver, Message(Msg::DoctorDriverUnbound),
                      Message(Msg::DoctorDriverWhy), Message(Msg::DoctorFixReplug));
    case DriverState::Unknown:
        break;
    }
    // An unknown driver state counts as skipped rather than failed, so it does not make the
    // diagnosis unusable.
    return Skipped(DoctorCheck::Driver, Message(Msg::DoctorNoDriverInfo));
}

CheckResult CheckExchange(DeviceLink& link, const std::string& path, Clock& clock)
{
    FlowResult flow;
    // The start is taken before the open, so the reported time covers the open, the request and
    // the reply.
    const std::uint32_t start = clock.TickMs();
    OpenResult writer = link.OpenDeviceForWrite(path);
    if (!writer) {
        if (IsGone(writer.Error))
            return Gone(DoctorCheck::Exchange, writer.Detail);
        return Failed(DoctorCheck::Exchange, CauseKey(writer.Error), Message(Msg::DoctorExchangeFailed),
                      CauseText(writer.Error), Message(Msg::DoctorFixExchange), writer.Detail);
    }
    const std::array<std::uint8_t, 1> requests{kHarmlessRequest};
    std::array<DeviceReport, 1> replies{};
    const bool answered = ReadReplies(link, *writer.Handle, path, clock, requests, replies, flow);
    // The device is closed before the verdict is built, so no handle is left open after the check.
    writer.Handle.reset();
    if (answered)
        return Passed(DoctorCheck::Exchange, Message(Msg::DoctorExchangeOk, {clock.TickMs() - start}));
    if (IsGone(flow.Cause))
        return Gone(DoctorCheck::Exchange, flow.Detail.Render(Language::English));
    // No answer with no cause recorded is reported as a timeout.
    const LinkCause cause = flow.Cause == LinkCause::None ? LinkCause::TimedOut : flow.Cause;
    return Failed(DoctorCheck::Exchange, CauseKey(cause), Message(Msg::DoctorExchangeFailed),
                  CauseText(cause), Message(Msg::DoctorFixExchange), flow.Detail.Render(Language::English));
}

} // namespace

const char* CheckKey(DoctorCheck check)
{
    switch (check) {
    case DoctorCheck::Transport:
        return "transport";
    case DoctorCheck::Found:
        return "found";
    case DoctorCheck::Access:
        return "access";
    case DoctorCheck::Claim:
        return "claim";
    case DoctorCheck::Driver:
        return "driver";
    case DoctorCheck::Exchange:
        break;
    }
    // Exchange shares the final return with any value outside the enum. The same pattern is used
    // in CheckTitle, VerdictKey and VerdictMark.
    return "exchange";
}

Message CheckTitle(DoctorCheck check)
{
    switch (check) {
    case DoctorCheck::Transport:
        return Message(Msg::DoctorTitleTransport);
    case DoctorCheck::Found:
        return Message(Msg::DoctorTitleFound);
    case DoctorCheck::Access:
        return Message(Msg::DoctorTitleAccess);
    case DoctorCheck::Claim:
        return Message(Msg::DoctorTitleClaim);
    case DoctorCheck::Driver:
        return Message(Msg::DoctorTitleDriver);
    case DoctorCheck::Exchange:
        break;
    }
    return Message(Msg::DoctorTitleExchange);
}

const char* VerdictKey(CheckVerdict verdict)
{
    switch (verdict) {
    case CheckVerdict::Passed:
        return "ok";
    case CheckVerdict::Failed:
        return "failed";
    case CheckVerdict::Skipped:
        break;
    }
    return "skipped";
}

DoctorCheck CheckForCause(LinkCause cause)
{
    switch (cause) {
    case LinkCause::PermissionDenied:
        return DoctorCheck::Access;
    case LinkCause::Busy:
        return DoctorCheck::Claim;
    case LinkCause::None:
    case LinkCause::NotFound:
    case LinkCause::Unplugged:
        // None, NotFound and Unplugged all point at the search. The causes from Other to
        // ReportIdZero fall through to Access.
        return DoctorCheck::Found;
    case LinkCause::Other:
    case LinkCause::Stalled:
    case LinkCause::TimedOut:
    case LinkCause::KeepsReplying:
    case LinkCause::ReportIdZero:
        break;
    }
    return DoctorCheck::Access;
}

const char* VerdictMark(CheckVerdict verdict)
{
    switch (verdict) {
    case CheckVerdict::Passed:
        return "✓";
    case CheckVerdict::Failed:
        return "✗";
    case CheckVerdict::Skipped:
        break;
    }
    return "-";
}

Message CheckReport(const CheckResult& check)
{
    if (check.Verdict == CheckVerdict::Skipped)
        return Message(Msg::DoctorSkipped, {CheckTitle(check.Check), check.Fix});
    Message report = check.Text;
    // Each line of Why becomes a message of its own and is wrapped in CauseLineOnly, so every
    // cause gets its own "cause" line. The fix follows only when one is set.
    for (const Message::Line& line : check.Why.Lines()) {
        Message why;
        why.Then(line.Id, line.Args);
        report.Then(Msg::CauseLineOnly, {why});
    }
    if (!check.Fix.Empty())
        report.Then(Msg::DoctorFix, {check.Fix});
    return report;
}

bool Diagnosis::Usable() const
{
    // Skipped checks do not count against use; only a failed one does.
    return FirstFailure() == nullptr;
}

const CheckResult* Diagnosis::FirstFailure() const
{
    for (const CheckResult& check : Checks)
        if (check.Verdict == CheckVerdict::Failed)
            return &check;
    return nullptr;
}

Diagnosis Diagnose(DeviceLink& link, ConverterProbe& probe, HostSystem& host, Clock& clock,
                   const DiagnosisOptions& options)
{
    Diagnosis diagnosis;
    auto& checks = diagnosis.Checks;
    // The checks after a failure that leaves them nothing to look at.
    const auto skipFrom = [&](DoctorCheck first) {
        // The loop relies on DoctorCheck's order, from `first` through Exchange. For example, a
        // failed transport adds five skipped checks, for six in all. The lambda returns a copy of
        // the diagnosis.
        for (int c = static_cast<int>(first); c <= static_cast<int>(DoctorCheck::Exchange); ++c)
            checks.push_back(Skipped(static_cast<DoctorCheck>(c), Message(Msg::DoctorAfterFailure)));
        return diagnosis;
    };

    const std::string transport = probe.TransportName();
    std::string error;
    if (!probe.TransportStarted(&error)) {
        checks.push_back(Failed(DoctorCheck::Transport, CauseKey(LinkCause::Other),
                                Message(Msg::DoctorTransportFailed, {transport}), Message(),
                                Message(Msg::DoctorFixTransport), error));
        return skipFrom(DoctorCheck::Found);
    }
    checks.push_back(Passed(DoctorCheck::Transport, Message(Msg::DoctorTransportOk, {transport})));

    const std::vector<ProbedConverter> converters = probe.ListConverters();
    if (converters.empty()) {
        checks.push_back(Failed(DoctorCheck::Found, CauseKey(LinkCause::NotFound),
                                Message(Msg::DoctorNotFound), Message(), Message(Msg::DoctorFixNotFound)));
        return skipFrom(DoctorCheck::Access);
    }
    // Only the first converter is checked, and any others are just counted: three present gives
    // DoctorMoreConverters with 2.
    const ProbedConverter& converter = converters.front(); // the one the commands use
    Message found(Msg::DoctorFound,
                  {ThreeDigits(converter.Bus), ThreeDigits(converter.Address), NodeOr(converter)});
    if (converters.size() > 1)
        found.Then(Msg::DoctorMoreConverters, {converters.size() - 1});
    checks.push_back(Passed(DoctorCheck::Found, found));

    const ConverterAccess access = probe.TryAccess(converter);
    checks.push_back(CheckAccess(converter, access.Open, host));
    // A failed open leaves nothing to claim, so claim, driver and exchange are skipped.
    if (!access.Open)
        return skipFrom(DoctorCheck::Claim);
    checks.push_back(CheckClaim(converter, access.Claim, host));
    // Only a claim that failed because the converter vanished skips the driver check. A busy or
    // other claim failure still reports the driver as found.
    if (!access.Claim && IsGone(access.Claim.Cause))
        return skipFrom(DoctorCheck::Driver);
    checks.push_back(CheckDriver(access.Driver));

    // The exchange runs only when it was not declined and the claim passed.
    if (!options.Exchange)
        checks.push_back(Skipped(DoctorCheck::Exchange, Message(Msg::DoctorExchangeDeclined)));
    else if (!access.Claim)
        checks.push_back(Skipped(DoctorCheck::Exchange, Message(Msg::DoctorAfterFailure)));
    else
        checks.push_back(CheckExchange(link, converter.Path, clock));
    return diagnosis;
}

std::vector<ProbedConverter> LinkOnlyProbe::ListConverters()
{
    std::vector<ProbedConverter> converters;
    for (const DeviceInfo& info : m_link.Enumerate(kConverterVendorId, kConverterProductId))
        converters.push_back({info.Path, info.Bus, info.Address, {}});
    return converters;
}

ConverterAccess LinkOnlyProbe::TryAccess(const ProbedConverter& converter)
{
    ConverterAccess access;
    OpenResult opened = m_link.OpenDeviceForWrite(converter.Path);
    // The link tells one cause for the whole open: a busy device was opened
    // but not claimed.
    if (opened.Error == LinkCause::Busy)
        access.Claim = {opened.Error, opened.Detail};
    else if (!opened)
        access.Open = {opened.Error, opened.Detail};
    return access;
}

} // namespace zorvat
