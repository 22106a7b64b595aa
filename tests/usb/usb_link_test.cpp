// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
// The USB transport on a stand-in libusb-1.0 (FakeLibusb.cpp) whose converter
// answers through the emulator: which device it opens, what it does to the
// kernel's driver and the interface, the reports of a send and a sync as they
// go over the wire, and how a stall and an unplug end a command.
#include "FakeLibusb.h"

#include "device/usb/UsbLink.h"
#include "tests/device/DeviceTestSupport.h"

#include <gmock/gmock.h>
#include <libusb.h>

#include <dlfcn.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <string_view>

namespace zorvat::test {
namespace {

using ::testing::ElementsAreArray;
using ::testing::HasSubstr;

// The stand-in's controls, looked up in the libusb this program loaded.
struct FakeUsb {
    template <typename Function> static Function* Find(const char* name)
    {
        return reinterpret_cast<Function*>(dlsym(RTLD_DEFAULT, name));
    }
    decltype(zorvat_fakeusb_reset)* Reset = Find<decltype(zorvat_fakeusb_reset)>("zorvat_fakeusb_reset");
    decltype(zorvat_fakeusb_set_converter)* SetConverter =
        Find<decltype(zorvat_fakeusb_set_converter)>("zorvat_fakeusb_set_converter");
    decltype(zorvat_fakeusb_set_driver_bound)* SetDriverBound =
        Find<decltype(zorvat_fakeusb_set_driver_bound)>("zorvat_fakeusb_set_driver_bound");
    decltype(zorvat_fakeusb_fail)* Fail = Find<decltype(zorvat_fakeusb_fail)>("zorvat_fakeusb_fail");
    decltype(zorvat_fakeusb_unplug_after)* UnplugAfter =
        Find<decltype(zorvat_fakeusb_unplug_after)>("zorvat_fakeusb_unplug_after");
    decltype(zorvat_fakeusb_log)* Log = Find<decltype(zorvat_fakeusb_log)>("zorvat_fakeusb_log");

    // All six must be found; a single null means the controls cannot be called.
    bool Loaded() const { return Reset && SetConverter && SetDriverBound && Fail && UnplugAfter && Log; }
};

std::string Hex(const DeviceReport& report)
{
    std::string text;
    char byte[3];
    for (std::uint8_t b : report) {
        std::snprintf(byte, sizeof byte, "%02x", b);
        text += byte;
    }
    return text;
}

// A report as the stand-in logs it: SET_REPORT, class request to interface 0,
// Output report 1, then the 49 bytes.
std::string SetReportLine(const DeviceReport& report)
{
    // 0201 is the value field: report type 0x02 in the high byte, report 1 in the low one.
    return "control_transfer 21 09 0201 0000 " + Hex(report);
}

std::string ReadText(const std::filesystem::path& path)
{
    // Read in binary so the two runs' sync files compare byte for byte.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

SendRequest SampleRequest()
{
    // The same fixed values on every call, so the direct run and the USB run send equal requests.
    SendRequest request;
    request.Table = SmallKeyTable();
    request.DeviceBytes1[0] = 0x04;
    request.DeviceBytes1[21] = 0x10;
    request.DeviceBytes2[21] = 0x01;
    request.MouseValues = {0, 14, 25, 14, 29, 2, 4, 10, 300, -1, 0, 25, 14, 29, 4, 8, 10, 127};
    return request;
}

// What the opens and closes do to the device, the driver and the interface.
const std::initializer_list<std::string_view> kHolding = {"open",
                                                          "close",
                                                          "kernel_driver_active",
                                                          "detach_kernel_driver",
                                                          "attach_kernel_driver",
                                                          "claim_interface",
                                                          "release_interface"};

class UsbLinkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Stops the test here with the reason, before Restart would call through null pointers.
        ASSERT_TRUE(Fake.Loaded())
            << "FATAL: the real libusb-1.0 was loaded, not the stand-in: run this program through ctest, "
               "whose LD_LIBRARY_PATH names the stand-in's folder";
        Restart();
    }

    // A fresh stand-in, converter and link.
    void Restart()
    {
        Link.reset();
        Fake.Reset();
        Device = Emulator();
        Fake.SetConverter(&Hooks);
        Link.emplace();
    }

    // The logged calls of these functions, in order.
    std::vector<std::string> Calls(std::initializer_list<std::string_view> functions) const
    {
        std::vector<std::string> calls;
        std::istringstream log(Fake.Log());
        for (std::string line; std::getline(log, line);)
            if (std::any_of(functions.begin(), functions.end(), [&](std::string_view f) {
                    // A line matches when it starts with the name and a space: "open 3:7" matches
                    // "open", while lines logged without arguments, such as "init", never match.
                    return line.compare(0, f.size() + 1, std::string(f) + " ") == 0;
                }))
                calls.push_back(line);
        return calls;
    }

    static int Take(void* self, const unsigned char* data, int length)
    {
        DeviceReport report{};
        // A report of any other length is refused as a stall.
        if (length != static_cast<int>(report.size()))
            return LIBUSB_ERROR_PIPE;
        std::copy_n(data, report.size(), report.begin());
        // The emulator has no faults set here: the stand-in makes the transport's.
        return static_cast<UsbLinkTest*>(self)->Device.Take(report) ? 0 : LIBUSB_ERROR_IO;
    }

    static int NextInput(void* self, unsigned char* buffer, int length, int* got, unsigned timeoutMs)
    {
        auto& test = *static_cast<UsbLinkTest*>(self);
        DeviceReport report{};
        // The emulator waits against the fixture's FakeClock with the timeout the transport
        // passed.
        const ReadResult read = test.Device.NextInput(report, timeoutMs, test.Clock);
        if (read == ReadStatus::Timeout)
            return LIBUSB_ERROR_TIMEOUT;
        if (read == ReadStatus::Error)
            return LIBUSB_ERROR_IO;
        *got = std::min(length, static_cast<int>(report.size()));
        // Copies at most length bytes; *got holds the count copied.
        std::copy_n(report.begin(), *got, buffer);
        return 0;
    }

    FakeUsb Fake;
    FakeClock Clock;
    Emulator Device;
    // this is the Context that Take and NextInput cast back to the fixture.
    FakeUsbConverter Hooks{this, &Take, &NextInput};
    // Empty until Restart, so each case can destroy the link and build a new one.
    std::optional<UsbLink> Link;
    RecordingUi Ui;
    SendGuard Guard;
};

TEST_F(UsbLinkTest, OpensTheConverterFoundByItsIdsAndGivesTheDriverBackOnClose)
{
    struct Case {
        bool DriverBound;
        std::vector<std::string> Calls;
    };
    const Case cases[] = {
        {true,
         {"open 3:7", "kernel_driver_active 0", "detach_kernel_driver 0", "claim_interface 0",
          "release_interface 0", "attach_kernel_driver 0", "close 3:7"}},
        // A driver that was not bound is not bound afterwards either.
        {false,
         {"open 3:7", "kernel_driver_active 0", "claim_interface 0", "release_interface 0", "close 3:7"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.DriverBound ? "driver bound" : "driver not bound");
        Restart();
        // After Restart, whose reset binds the driver again.
        Fake.SetDriverBound(c.DriverBound);
        // The keyboard listed before it is passed over.
        const FindResult found = Link->FindDevicePath(kConverterVendorId, kConverterProductId);
        ASSERT_EQ(found.Path, "usb:3:7");
        {
            // A write and a read handle share one open.
            const OpenResult write = Link->OpenDeviceForWrite(found.Path);
            const OpenResult read = Link->OpenDeviceForRead(found.Path);
            ASSERT_TRUE(write) << write.Detail;
            ASSERT_TRUE(read) << read.Detail;
            EXPECT_EQ(Link->IdentityOf(found.Path), (ConverterIdentity{"ZV-0042", "3-2.4"}));
        }
        // The handles ended at the closing brace above, so the expected calls end with the
        // release, the attach where the driver was bound, and the close.
        EXPECT_THAT(Calls(kHolding), ElementsAreArray(c.Calls));
    }
}

TEST_F(UsbLinkTest, AFailedOpenSaysWhyAndLeavesTheDriverAsItWas)
{
    struct Case {
        const char* Name;
        const char* Function;
        int Code;
        OpenError Error;
        std::vector<std::string> Calls;
    };
    // In the detach case the driver stays bound, so no attach follows; the failed claim leaves the
    // driver detached and nothing claimed, so attach succeeds.
    const Case cases[] = {
        {"no permission",
         "open",
         LIBUSB_ERROR_ACCESS,
         OpenError::PermissionDenied,
         {"open 3:7 -> LIBUSB_ERROR_ACCESS"}},
        {"opened elsewhere", "open", LIBUSB_ERROR_BUSY, OpenError::Busy, {"open 3:7 -> LIBUSB_ERROR_BUSY"}},
        {"unplugged since the search",
         "open",
         LIBUSB_ERROR_NO_DEVICE,
         OpenError::NotFound,
         {"open 3:7 -> LIBUSB_ERROR_NO_DEVICE"}},
        {"the driver is not let go",
         "detach_kernel_driver",
         LIBUSB_ERROR_ACCESS,
         OpenError::PermissionDenied,
         {"open 3:7", "kernel_driver_active 0", "detach_kernel_driver 0 -> LIBUSB_ERROR_ACCESS",
          "close 3:7"}},
        {"claimed elsewhere: the driver is given back",
         "claim_interface",
         LIBUSB_ERROR_BUSY,
         OpenError::Busy,
         {"open 3:7", "kernel_driver_active 0", "detach_kernel_driver 0",
          "claim_interface 0 -> LIBUSB_ERROR_BUSY", "attach_kernel_driver 0", "close 3:7"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Restart();
        // nth 1: the very next call of that function fails and does nothing.
        Fake.Fail(c.Function, 1, c.Code);
        const OpenResult opened = Link->OpenDeviceForWrite("usb:3:7");
        EXPECT_FALSE(opened);
        EXPECT_EQ(opened.Error, c.Error);
        EXPECT_THAT(opened.Detail, HasSubstr(libusb_error_name(c.Code)));
        EXPECT_THAT(Calls(kHolding), ElementsAreArray(c.Calls));
    }
}

// The same send and sync once on the emulator itself and once through the USB
// transport to it: the same reports reach it, the same files come back.
TEST_F(UsbLinkTest, ASendAndASyncCarryTheReportsTheEmulatorTakes)
{
    const KeyTable table = SmallKeyTable();
    TempDir dir;
    // A converter reached without USB; the reports it receives are the reference for the USB run.
    EmulatedConverter direct;
    SendGuard directGuard;
    ASSERT_TRUE(SendKeyMap(direct.Link, direct.Ui, direct.Clock, directGuard, SampleRequest()).Ok);
    ASSERT_TRUE(SyncFromDevice(direct.Link, direct.Ui, direct.Clock, table, dir.Path / "direct").Ok);

    const FlowResult sent = SendKeyMap(*Link, Ui, Clock, Guard, SampleRequest());
    ASSERT_TRUE(sent.Ok) << sent.Detail.Render();
    const SyncResult synced = SyncFromDevice(*Link, Ui, Clock, table, dir.Path / "usb");
    ASSERT_TRUE(synced.Ok) << synced.Detail.Render();

    std::vector<std::string> expected;
    for (const DeviceReport& report : direct.Device.Received)
        expected.push_back(SetReportLine(report));
    ASSERT_EQ(expected.size(), 6u); // 0x11, 0x12, then 0x81..0x84
    EXPECT_THAT(Calls({"control_transfer"}), ElementsAreArray(expected));
    // Every read asks endpoint 0x81 for 64 bytes; the timeout is left out of the check.
    for (const std::string& read : Calls({"interrupt_transfer"}))
        EXPECT_THAT(read,
                    ::testing::StartsWith("interrupt_transfer 81 64 ")); // the IN endpoint, a whole packet
    EXPECT_EQ(Ui.Events, direct.Ui.Events);
    // Both maps' files must match the direct run's.
    for (int map : {1, 2})
        EXPECT_EQ(ReadText(SyncFilePath(dir.Path / "usb", map)),
                  ReadText(SyncFilePath(dir.Path / "direct", map)));
    EXPECT_EQ(synced.Converter, (ConverterIdentity{"ZV-0042", "3-2.4"}));

    // Each command held the converter and gave it back.
    const std::vector<std::string> command = {
        "open 3:7",          "kernel_driver_active 0", "detach_kernel_driver 0",
        "claim_interface 0", "release_interface 0",    "attach_kernel_driver 0",
        "close 3:7"};
    // Send then sync: the same holding sequence twice in a row.
    std::vector<std::string> twice = command;
    twice.insert(twice.end(), command.begin(), command.end());
    EXPECT_THAT(Calls(kHolding), ElementsAreArray(twice));
}

TEST_F(UsbLinkTest, AStallOrAnUnplugEndsTheCommandWithItsCause)
{
    struct Case {
        const char* Name;
        void (*Setup)(const FakeUsb&);
        bool Sync;
        LinkCause Cause;
        const char* Detail;
        std::vector<std::string> LastCalls;
    };
    // A stall leaves the converter plugged, so release and attach succeed.
    const std::vector<std::string> givenBack = {"release_interface 0", "attach_kernel_driver 0", "close 3:7"};
    // After an unplug both fail with LIBUSB_ERROR_NO_DEVICE, while close still frees the handle.
    const std::vector<std::string> gone = {"release_interface 0 -> LIBUSB_ERROR_NO_DEVICE",
                                           "attach_kernel_driver 0 -> LIBUSB_ERROR_NO_DEVICE", "close 3:7"};
    // With UnplugAfter(1) the first send report goes through and the second trips the unplug and
    // fails; in the sync case three transfers pass and the fourth fails.
    const Case cases[] = {
        {"the second report stalls",
         [](const FakeUsb& f) { f.Fail("control_transfer", 2, LIBUSB_ERROR_PIPE); }, false,
         LinkCause::Stalled, "LIBUSB_ERROR_PIPE", givenBack},
        {"a read stalls", [](const FakeUsb& f) { f.Fail("interrupt_transfer", 1, LIBUSB_ERROR_PIPE); }, true,
         LinkCause::Stalled, "LIBUSB_ERROR_PIPE", givenBack},
        {"unplugged during a send", [](const FakeUsb& f) { f.UnplugAfter(1); }, false, LinkCause::Unplugged,
         "LIBUSB_ERROR_NO_DEVICE", gone},
        {"unplugged during a sync", [](const FakeUsb& f) { f.UnplugAfter(3); }, true, LinkCause::Unplugged,
         "LIBUSB_ERROR_NO_DEVICE", gone},
    };
    const KeyTable table = SmallKeyTable();
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Restart();
        SendGuard guard;
        c.Setup(Fake);
        const FlowResult result = c.Sync ? FlowResult(SyncFromDevice(*Link, Ui, Clock, table, dir.Path))
                                         : FlowResult(SendKeyMap(*Link, Ui, Clock, guard, SampleRequest()));
        EXPECT_FALSE(result.Ok);
        EXPECT_EQ(result.Cause, c.Cause);
        EXPECT_EQ(result.CauseDetail, c.Detail);
        const std::vector<std::string> calls = Calls(kHolding);
        // Needed before the slice below, which would otherwise start before the vector's
        // beginning.
        ASSERT_GE(calls.size(), c.LastCalls.size());
        // Only the tail is compared, since the calls before it depend on how far the command got.
        EXPECT_THAT(std::vector<std::string>(calls.end() - static_cast<std::ptrdiff_t>(c.LastCalls.size()),
                                             calls.end()),
                    ElementsAreArray(c.LastCalls));
    }
}

} // namespace
} // namespace zorvat::test
