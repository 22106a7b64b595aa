// The emulator's state file, the --device spec, --trace, and the guard that
// keeps test programs away from real USB.
#include "../core/FailingCalls.h"
#include "DeviceTestSupport.h"

#include "device/DeviceSpec.h"
#include "device/Trace.h"
#ifdef ZORVAT_HAVE_USB
#include "device/usb/UsbLink.h"
#endif

#include <gmock/gmock.h>

#include <fstream>
#include <sstream>

#include <sys/stat.h>

namespace zorvat::test {
namespace {

std::string ReadAll(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(EmulatorStateFile, RoundTripKeepsReceivedMemoryAndFaults)
{
    TempDir dir;
    const auto file = dir.Path / "state.json";
    FakeClock clock;
    {
        auto link = EmulatorLink::FromStateFile(file, clock);
        ASSERT_TRUE(link);
        SendGuard guard;
        RecordingUi ui;
        SendRequest request;
        request.MapNumber = 2;
        request.DeviceBytes1[3] = 0x42;
        request.MouseBoxTexts[0] = "77";
        ASSERT_TRUE(SendKeyMap(*link, ui, clock, guard, request).Ok);
        EXPECT_TRUE(link->SaveError().empty());
    } // saved when the last handle closed
    ASSERT_TRUE(std::filesystem::exists(file));

    auto again = EmulatorLink::FromStateFile(file, clock);
    ASSERT_TRUE(again);
    const Emulator& state = again->State();
    ASSERT_EQ(state.Received.size(), 2u);
    EXPECT_EQ(state.Received[1][5], 0x42);
    EXPECT_EQ(state.Memory[3], state.Received[1]);
    EXPECT_EQ(state.ReplyTo(0x84)[24], 77);

    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("\"" + ToHex(state.Received[0]) + "\""), std::string::npos);
}

TEST(EmulatorStateFile, FaultsReadFromJson)
{
    const auto loaded =
        Emulator::FromJson(R"({"faults": {"openError": "permission", "silentOn": ["0x83", 132],
        "noiseBeforeReply": 3, "zeroIdOn": [129], "unplugAfter": 5, "quiet": true, "absent": false}})");
    ASSERT_TRUE(loaded);
    EmulatorFaults expected;
    expected.OpenFails = OpenError::PermissionDenied;
    expected.SilentOn = {0x83, 0x84};
    expected.NoiseBeforeReply = 3;
    expected.ZeroIdOn = {0x81};
    expected.UnplugAfter = 5;
    expected.Quiet = true;
    EXPECT_EQ(loaded->Faults, expected);
    EXPECT_EQ(Emulator::FromJson(loaded->ToJson())->Faults, expected);
}

TEST(EmulatorStateFile, BrokenFilesAreRefusedWithAReason)
{
    for (const char* text :
         {"not json", "[]", R"({"received": ["0111"]})", R"({"faults": {"openError": "sometimes"}})",
          R"({"faults": {"silentOn": ["0x1ff"]}})"}) {
        SCOPED_TRACE(text);
        std::string error;
        EXPECT_FALSE(Emulator::FromJson(text, &error));
        EXPECT_FALSE(error.empty());
    }
}

// The state file is read only when it is a regular file, and a failed save
// leaves the one before it.
TEST(EmulatorStateFile, UnreadableFilesAndFailedSavesAreReported)
{
    TempDir dir;
    FakeClock clock;
    ASSERT_EQ(::mkfifo((dir.Path / "fifo.json").c_str(), 0600), 0);
    std::filesystem::create_directory(dir.Path / "folder.json");
    for (const char* name : {"fifo.json", "folder.json"}) {
        std::string error;
        EXPECT_FALSE(EmulatorLink::FromStateFile(dir.Path / name, clock, &error));
        EXPECT_EQ(
            error.rfind("cannot read the emulator state file \"" + (dir.Path / name).string() + "\": ", 0),
            0u)
            << error;
    }

    const auto file = dir.Path / "state.json";
    auto link = EmulatorLink::FromStateFile(file, clock);
    ASSERT_TRUE(link);
    ASSERT_TRUE(link->Save());
    const std::string saved = ReadAll(file);
    link->State().Faults.Quiet = true;
    FailingCalls fullDisk(FailingCalls::Call::Write, ENOSPC);
    std::string error;
    EXPECT_FALSE(link->Save(&error, fullDisk));
    EXPECT_EQ(error, "emulator state file: cannot write \"" + file.string() + "\": No space left on device");
    EXPECT_EQ(ReadAll(file), saved);
    EXPECT_EQ(
        std::distance(std::filesystem::directory_iterator(dir.Path), std::filesystem::directory_iterator()),
        3);
}

// A fresh converter answers as a new key map would have been written.
TEST(Emulator, FreshConverterHoldsNewKeyMaps)
{
    const Emulator device;
    const KeyTable table = SmallKeyTable();
    const auto decoded = DecodeReplyPair(device.ReplyTo(0x83), device.ReplyTo(0x84), table);
    ASSERT_TRUE(decoded);
    const KeyMap fresh;
    EXPECT_EQ(decoded->Slots, fresh.Slots);
    EXPECT_EQ(decoded->Mouse1, fresh.Mouse1);
    EXPECT_EQ(decoded->Mouse2, fresh.Mouse2);
    EXPECT_EQ(device.ReplyTo(0x81)[0], 0x01);
    EXPECT_EQ(device.ReplyTo(0x81)[1], REPLY_MARK);
}

TEST(DeviceSpec, Parsing)
{
    struct Case {
        const char* Text;
        bool Ok;
        DeviceSpec::Kind Kind;
        const char* File;
    };
    const Case cases[] = {
        {"usb", true, DeviceSpec::Kind::Usb, ""},
        {"emulator:state.json", true, DeviceSpec::Kind::Emulator, "state.json"},
        {"emulator:dir/with:colon.json", true, DeviceSpec::Kind::Emulator, "dir/with:colon.json"},
        {"emulator", true, DeviceSpec::Kind::Emulator, ""},
        {"emulator:", false, {}, ""},
        {"USB", false, {}, ""},
        {"", false, {}, ""},
        {"emulatorx", false, {}, ""},
        {"hidraw", false, {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        std::string error;
        const auto spec = ParseDeviceSpec(c.Text, &error);
        ASSERT_EQ(spec.has_value(), c.Ok);
        if (!c.Ok) {
            EXPECT_FALSE(error.empty());
            continue;
        }
        EXPECT_EQ(spec->Type, c.Kind);
        EXPECT_EQ(spec->StateFile, std::filesystem::path(c.File));
        EXPECT_EQ(ToString(*spec), c.Text);
    }
}

TEST(Trace, EveryReportSentAndReceivedWithATimeStamp)
{
    EmulatedConverter converter;
    std::ostringstream log;
    TracingLink traced(converter.Link, log, [] { return std::string("12:00:00.000"); });
    const KeyTable table = SmallKeyTable();
    TempDir dir;
    ASSERT_TRUE(SyncFromDevice(traced, converter.Ui, converter.Clock, table, dir.Path).Ok);
    EXPECT_EQ(converter.Link.OpenHandleCount(), 0);

    const std::string text = log.str();
    EXPECT_NE(text.find("12:00:00.000 find 054c:0268 -> emulator:1-2\n"), std::string::npos) << text;
    EXPECT_NE(text.find("12:00:00.000 send " + ToHex(BuildReadRequest(0x84)) + "\n"), std::string::npos);
    EXPECT_NE(text.find("12:00:00.000 recv " + ToHex(converter.Device.ReplyTo(0x84)) + "\n"),
              std::string::npos);
    EXPECT_NE(text.find("close read emulator:1-2"), std::string::npos);
}

#ifdef ZORVAT_HAVE_USB
// If a test ever makes a real USB link, the test program stops with a message.
TEST(RealUsbGuard, MakingAUsbLinkInATestStopsTheProgram)
{
    ::testing::FLAGS_gtest_death_test_style = "threadsafe";
    EXPECT_DEATH({ UsbLink link; }, "real USB access in a test program");
}
#endif

} // namespace
} // namespace zorvat::test
