// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
// The converter diagnosis against the emulator's faults, on a fake computer
// (udev rules, the node's ACL, the processes holding it) and fake time.
#include "DeviceTestSupport.h"

#include "device/doctor/ConverterProbe.h"
#include "device/doctor/Diagnosis.h"
#include "device/doctor/HostSystem.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace zorvat::test {
namespace {

// Each converter that NodeProbe finds gets this node path, and FakeHost expects the same path in
// its ACL and holder lookups. A diagnosis that asks about any other node fails those EXPECT_EQs.
constexpr const char* kNode = "/dev/bus/usb/001/002";

// Each case sets the public fields before Diagnose runs. By default no rule file is installed, the
// ACL is reported as not granted, and no process holds the node.
class FakeHost final : public HostSystem {
public:
    bool RuleInstalled = false;
    std::optional<AclGrant> Acl = AclGrant::NotGranted;
    std::vector<NodeHolder> Holders;

    bool IsRegularFile(const std::filesystem::path& path) override
    {
        // Only this one rules path counts as a regular file, and only once RuleInstalled is set.
        // Every other path is reported as absent.
        return RuleInstalled && path == "/usr/lib/udev/rules.d/70-zorvat-converter.rules";
    }
    std::optional<AclGrant> AclForUser(const std::string& node) override
    {
        EXPECT_EQ(node, kNode);
        return Acl;
    }
    HolderScan ProcessesHolding(const std::string& node, std::uint32_t maxMs) override
    {
        EXPECT_EQ(node, kNode);
        // Checks that the diagnosis never lets the holder scan run longer than one second.
        EXPECT_LE(maxMs, 1000u);
        // The scan always comes back with true as its second member. So the "busy, holder unseen"
        // case still gets a finished scan, just one with an empty list.
        return {Holders, true};
    }
};

// The emulator's probe with a device node, as the USB one gives, and a hook
// that runs between the search and the access.
class NodeProbe final : public ConverterProbe {
public:
    // Forwards everything to the emulator link except the converter list, which it rewrites so
    // that each converter carries a device node.
    explicit NodeProbe(EmulatorLink& link) : m_link(link) {}
    std::function<void()> AfterSearch;
    std::string TransportName() const override { return m_link.TransportName(); }
    bool TransportStarted(std::string* error) override { return m_link.TransportStarted(error); }
    std::vector<ProbedConverter> ListConverters() override
    {
        // The converters are listed first and only then stamped with kNode. This makes every entry
        // point at the node that FakeHost checks.
        auto converters = m_link.ListConverters();
        for (ProbedConverter& converter : converters)
            converter.Node = kNode;
        // The hook runs after the list is built, so a fault it sets does not affect the search. It
        // takes effect from TryAccess onward, as the "gone between search and access" case needs.
        if (AfterSearch)
            AfterSearch();
        return converters;
    }
    ConverterAccess TryAccess(const ProbedConverter& converter) override
    {
        return m_link.TryAccess(converter);
    }

private:
    EmulatorLink& m_link;
};

// Results lists only the checks a case cares about. Checks not named in it are not compared.
struct Case {
    const char* Name;
    std::function<void(Emulator&, FakeHost&, NodeProbe&)> Set;
    std::string FailedCheck; // empty: usable
    std::string Cause;
    std::vector<std::string> Says; // parts of the failed check's report, in Chinese
    std::map<std::string, std::string> Results;
};

TEST(Doctor, EachFaultNamesItsCheckCauseAndFix)
{
    // Each case pairs one fault with the first check expected to fail, its cause key, text the
    // Chinese report must contain, and verdicts for chosen checks.
    const std::vector<Case> cases = {
        {"working",
         [](Emulator&, FakeHost&, NodeProbe&) {},
         "",
         "",
         {},
         {{"transport", "ok"},
          {"found", "ok"},
          {"access", "ok"},
          {"claim", "ok"},
          {"driver", "ok"},
          {"exchange", "ok"}}},
        {"absent",
         [](Emulator& e, FakeHost&, NodeProbe&) { e.Faults.Absent = true; },
         "found",
         "notfound",
         {"没有找到转换器", "lsusb"},
         {{"access", "skipped"}, {"exchange", "skipped"}}},
        {"no rule",
         [](Emulator& e, FakeHost&, NodeProbe&) { e.Faults.OpenFails = LinkCause::PermissionDenied; },
         "access",
         "permission",
         {"没有权限打开转换器", "70-zorvat-converter.rules 没有安装", "没有给当前用户的 uaccess",
          "zorvatctl install-udev-rule"},
         {{"claim", "skipped"}, {"exchange", "skipped"}}},
        {"rule but no ACL",
         [](Emulator& e, FakeHost& h, NodeProbe&) {
             // With the open refused while the rule is installed, the report must say the rule is
             // present at its path and mention plugdev. The ACL stays at its NotGranted default.
             e.Faults.OpenFails = LinkCause::PermissionDenied;
             h.RuleInstalled = true;
         },
         "access",
         "permission",
         {"70-zorvat-converter.rules 已安装：/usr/lib/udev/rules.d/", "plugdev"},
         {}},
        {"busy",
         [](Emulator& e, FakeHost& h, NodeProbe&) {
             // The second holder has an empty name, so the report must list it as the bare number:
             // "4242 (zorvatkey), 77".
             e.Faults.OpenFails = LinkCause::Busy;
             h.Holders = {{4242, "zorvatkey"}, {77, ""}};
         },
         "claim",
         "busy",
         {"转换器正被其他程序占用", "4242 (zorvatkey), 77", "关闭占用转换器的程序"},
         {{"access", "ok"}, {"driver", "ok"}, {"exchange", "skipped"}}},
        {"busy, holder unseen",
         [](Emulator& e, FakeHost&, NodeProbe&) { e.Faults.OpenFails = LinkCause::Busy; },
         "claim",
         "busy",
         {"只有 root 才能看到"},
         {}},
        {"driver not bound",
         [](Emulator& e, FakeHost&, NodeProbe&) { e.Faults.DriverUnbound = true; },
         "driver",
         "nodriver",
         {"没有绑定内核驱动", "重新插拔转换器"},
         {{"exchange", "ok"}}},
        {"left detached by a crash",
         [](Emulator& e, FakeHost&, NodeProbe&) { e.DriverDetached = true; },
         "driver",
         "nodriver",
         {},
         {}},
        {"no reply",
         [](Emulator& e, FakeHost&, NodeProbe&) {
             // SilentOn together with Quiet keeps the emulator from answering command 0x81. The
             // exchange check must therefore end with the timeout cause.
             e.Faults.SilentOn = {0x81};
             e.Faults.Quiet = true;
         },
         "exchange",
         "timeout",
         {"没有应答读取请求 0x81", "没有及时应答"},
         {}},
        {"unplugged during the exchange",
         [](Emulator& e, FakeHost&, NodeProbe&) { e.Faults.UnplugAfter = 1; },
         "exchange",
         "notfound",
         {"没有找到转换器", "不见了"},
         {}},
        {"gone between search and access",
         [](Emulator& e, FakeHost&, NodeProbe& p) { p.AfterSearch = [&e] { e.Faults.Absent = true; }; },
         "access",
         "notfound",
         {"没有找到转换器", "不见了"},
         {{"claim", "skipped"}}},
    };
    // Every case gets a fresh emulator, host and probe, so one case's faults and hooks never reach
    // the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EmulatedConverter converter;
        FakeHost host;
        NodeProbe probe(converter.Link);
        // Set runs before Diagnose so the faults are already in place when the first check runs.
        c.Set(converter.Device, host, probe);
        const Diagnosis diagnosis = Diagnose(converter.Link, probe, host, converter.Clock);

        // There are always six results, even after a failure: checks after the failing one appear
        // as skipped rather than missing.
        ASSERT_EQ(diagnosis.Checks.size(), 6u);
        for (std::size_t i = 0; i < diagnosis.Checks.size(); ++i)
            EXPECT_EQ(static_cast<std::size_t>(diagnosis.Checks[i].Check), i); // always in order
        std::map<std::string, std::string> results;
        // Keying by the CheckKey and VerdictKey strings lets cases name checks and verdicts as
        // plain text.
        for (const CheckResult& check : diagnosis.Checks)
            results[CheckKey(check.Check)] = VerdictKey(check.Verdict);
        // operator[] returns an empty string for a check that is missing from the diagnosis. So a
        // missing check fails the comparison instead of being passed over.
        for (const auto& [check, result] : c.Results)
            EXPECT_EQ(results[check], result) << check;

        // Usable must be true exactly when the case expects no failed check.
        EXPECT_EQ(diagnosis.Usable(), c.FailedCheck.empty());
        const CheckResult* failed = diagnosis.FirstFailure();
        // A working converter has no first failure, so there is no report to inspect.
        if (c.FailedCheck.empty()) {
            EXPECT_EQ(failed, nullptr);
            continue;
        }
        ASSERT_NE(failed, nullptr);
        EXPECT_EQ(CheckKey(failed->Check), c.FailedCheck);
        EXPECT_EQ(failed->Cause, c.Cause);
        // Every failure has to carry a fix, and the next line checks that the fix heading appears
        // in the Chinese report.
        EXPECT_FALSE(failed->Fix.Empty());
        const std::string report = CheckReport(*failed).Render(Language::Chinese);
        EXPECT_NE(report.find("解决："), std::string::npos) << report;
        for (const std::string& part : c.Says)
            EXPECT_NE(report.find(part), std::string::npos) << part << "\nin:\n" << report;
        const std::string english = CheckReport(*failed).Render(Language::English);
        // The English rendering must be pure ASCII. This catches Chinese text leaking into the
        // English form.
        EXPECT_TRUE(RecordingUi::IsAscii(english)) << english;
    }
}

TEST(Doctor, ExchangeIsOnlyAReadAndCanBeDeclined)
{
    EmulatedConverter converter;
    // A snapshot of the emulator's memory, taken to show later that the exchange only reads.
    const auto memoryBefore = converter.Device.Memory;
    FakeHost host;
    NodeProbe probe(converter.Link);

    // With Exchange off, the converter still counts as usable. The last check is Skipped, and its
    // English report names the --no-exchange option.
    const Diagnosis declined = Diagnose(converter.Link, probe, host, converter.Clock, {.Exchange = false});
    EXPECT_TRUE(declined.Usable());
    EXPECT_EQ(declined.Checks.back().Verdict, CheckVerdict::Skipped);
    EXPECT_NE(CheckReport(declined.Checks.back()).Render(Language::English).find("--no-exchange"),
              std::string::npos);
    // A declined exchange sends no report at all.
    EXPECT_TRUE(converter.Device.Received.empty());

    EXPECT_TRUE(Diagnose(converter.Link, probe, host, converter.Clock).Usable());
    // With the exchange on, exactly one command, 0x81, reaches the device.
    EXPECT_EQ(converter.ReceivedCommands(), std::vector<std::uint8_t>{0x81});
    EXPECT_EQ(converter.Device.Memory, memoryBefore);
    // The diagnosis closes every handle it opened.
    EXPECT_EQ(converter.Link.OpenHandleCount(), 0);
}

// A link without a probe of its own is looked at through the link: a busy
// open is a failed claim, and the driver is not known.
TEST(Doctor, LinkOnlyProbeUsesTheLinkAlone)
{
    EmulatedConverter converter;
    // A busy open, as seen through LinkOnlyProbe, must count as a passed access and a failed
    // claim.
    converter.Device.Faults.OpenFails = LinkCause::Busy;
    LinkOnlyProbe probe(converter.Link);
    FakeHost host;
    const Diagnosis diagnosis = Diagnose(converter.Link, probe, host, converter.Clock);
    ASSERT_NE(diagnosis.FirstFailure(), nullptr);
    EXPECT_EQ(diagnosis.FirstFailure()->Check, DoctorCheck::Claim);
    // Checks is indexed by the cast enum value, which the first test proves matches each result's
    // position.
    EXPECT_EQ(diagnosis.Checks[static_cast<int>(DoctorCheck::Access)].Verdict, CheckVerdict::Passed);
    EXPECT_EQ(diagnosis.Checks[static_cast<int>(DoctorCheck::Driver)].Verdict, CheckVerdict::Skipped);
}

} // namespace
} // namespace zorvat::test
