// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
// The emulator's state file, the --device spec, --trace, and the guard that
// keeps test programs away from real USB.
#include "../core/FailingCalls.h"
#include "DeviceTestSupport.h"

#include "device/DeviceSpec.h"
#include "device/Replay.h"
#include "device/Trace.h"
#ifdef ZORVAT_HAVE_USB
#include "device/usb/UsbLink.h"
#endif

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include <sys/stat.h>

namespace zorvat::test {
namespace {

// Reads the whole file in binary mode, so bytes are compared exactly with no newline translation.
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
        // The state file does not exist yet, so the link starts from a fresh emulator state.
        auto link = EmulatorLink::FromStateFile(file, clock);
        ASSERT_TRUE(link);
        SendGuard guard;
        RecordingUi ui;
        SendRequest request;
        // Map 2, with one marked device byte and one mouse value, so each can be found again after
        // reloading.
        request.MapNumber = 2;
        request.DeviceBytes1[3] = 0x42;
        request.MouseValues[0] = 77;
        ASSERT_TRUE(SendKeyMap(*link, ui, clock, guard, request).Ok);
        EXPECT_TRUE(link->ClosingError().Empty());
    } // saved when the last handle closed
    ASSERT_TRUE(std::filesystem::exists(file));

    auto again = EmulatorLink::FromStateFile(file, clock);
    ASSERT_TRUE(again);
    const Emulator& state = again->State();
    // One send leaves two reports in Received, and reloading from the file keeps both.
    ASSERT_EQ(state.Received.size(), 2u);
    // DeviceBytes1[3] arrives at index 5 of the second report.
    EXPECT_EQ(state.Received[1][5], 0x42);
    // For map number 2, that second report is stored in Memory at index 3.
    EXPECT_EQ(state.Memory[3], state.Received[1]);
    // The mouse value 77 is read back from byte 24 of the reply to 0x84.
    EXPECT_EQ(state.ReplyTo(0x84)[24], 77);

    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    // The file holds each received report as a quoted hex string.
    EXPECT_NE(text.str().find("\"" + ToHex(state.Received[0]) + "\""), std::string::npos);
}

// A binary file sent is kept as its size and digest, not its bytes, so the
// state does not grow by each file; a state of the earlier form, which lists
// the binary reports, reads the same and still counts them for unplugAfter.
TEST(EmulatorStateFile, BinaryTransfersAreKeptAsASummary)
{
    // 1415 bytes of 0xA5. The expected summary size counts the final, partial payload as a whole
    // one.
    const std::vector<std::uint8_t> firmware(470 * 3 + 5, 0xA5);
    Emulator sent;
    for (const DeviceReport& report : CutBinaryFile(firmware))
        ASSERT_TRUE(sent.Take(report));
    ASSERT_TRUE(sent.LastFirmware);
    EXPECT_EQ(sent.LastFirmware->Bytes, (firmware.size() / kPayloadSize + 1) * kPayloadSize);
    EXPECT_TRUE(sent.LastFirmware->Complete);

    const std::string state = sent.ToJson();
    // A small upper bound on size shows that the file's reports are summarised rather than written
    // out in hex.
    EXPECT_LT(state.size(), 2000u) << state;
    const auto loaded = Emulator::FromJson(state);
    ASSERT_TRUE(loaded);
    // Binary reports do not go into Received, yet reloading keeps the summary unchanged.
    EXPECT_TRUE(loaded->Received.empty());
    EXPECT_EQ(loaded->LastFirmware, sent.LastFirmware);
    // Writing out a reloaded state yields the same text, so the form is stable.
    EXPECT_EQ(loaded->ToJson(), state);

    // The earlier form: every report in "received".
    nlohmann::json old = nlohmann::json::parse(state);
    // Rebuilds the earlier form: the summary keys are removed, every report is listed in
    // "received", and unplugAfter is set to their count.
    old.erase("binaryReports");
    old.erase("lastFirmware");
    for (const DeviceReport& report : sent.Received)
        old["received"].push_back(ToHex(report));
    old["faults"]["unplugAfter"] = sent.Received.size();
    const auto earlier = Emulator::FromJson(old.dump());
    ASSERT_TRUE(earlier);
    EXPECT_EQ(earlier->LastFirmware, sent.LastFirmware);
    // Reading the earlier form must count the listed binary reports, which reach unplugAfter and
    // leave the emulator unplugged.
    EXPECT_TRUE(earlier->Unplugged());
    const auto rewritten = Emulator::FromJson(earlier->ToJson());
    ASSERT_TRUE(rewritten);
    EXPECT_TRUE(rewritten->Received.empty());
    // Once rewritten in the summary form, the reports are gone from Received but their count still
    // reaches unplugAfter.
    EXPECT_TRUE(rewritten->Unplugged()) << "the binary reports still count";
}

TEST(EmulatorStateFile, FaultsReadFromJson)
{
    // Commands may be given as hex strings or as numbers: "0x83" and 132 give 0x83 and 0x84, and
    // 129 gives 0x81. "absent": false leaves the default.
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
    // Writing the faults out and reading them back keeps them equal.
    EXPECT_EQ(Emulator::FromJson(loaded->ToJson())->Faults, expected);
}

TEST(EmulatorStateFile, BrokenFilesAreRefusedWithAReason)
{
    // Covers text that is not JSON, a top level that is not an object, a short report, an unknown
    // open error, a command above one byte, overflowing numbers and members of the wrong type.
    for (const char* text :
         {"not json", "[]", R"({"received": ["0111"]})", R"({"faults": {"openError": "sometimes"}})",
          R"({"faults": {"silentOn": ["0x1ff"]}})", R"({"reportIntervalMs": 1e400})", "1e2027",
          R"({"faults": {"quiet": "yes"}})", R"({"faults": []})", R"({"received": {"a": 1}})",
          R"({"lastFirmware": {"fnv1a64": 12}})"}) {
        SCOPED_TRACE(text);
        Message error;
        EXPECT_FALSE(Emulator::FromJson(text, &error));
        EXPECT_FALSE(error.Empty());
        // The program's own words, in both languages.
        EXPECT_EQ(error.Render(Language::English).find("json.exception"), std::string::npos);
        // The two renderings differ, so the message is translated rather than copied.
        EXPECT_NE(error.Render(Language::Chinese), error.Render(Language::English));
    }
}

// Numbers out of their range, fractions and numbers of the wrong kind are
// refused with a message naming the member, never converted.
TEST(EmulatorStateFile, NumbersOutOfRangeNameTheMember)
{
    struct Case {
        const char* Text;
        const char* Member;
    };
    // Covers overflow, negative values, a fraction, the largest 64-bit value, a number given as a
    // string, and unknown names for a send error and a kernel driver.
    for (const Case c : {Case{R"({"faults": {"silentOn": [1e300]}})", "silentOn"},
                         Case{R"({"faults": {"zeroIdOn": [-1]}})", "zeroIdOn"},
                         Case{R"({"faults": {"unplugAfter": 1e300}})", "unplugAfter"},
                         Case{R"({"faults": {"unplugAfter": -3}})", "unplugAfter"},
                         Case{R"({"faults": {"noiseBeforeReply": 1e300}})", "noiseBeforeReply"},
                         Case{R"({"faults": {"noiseBeforeReply": 2.5}})", "noiseBeforeReply"},
                         Case{R"({"faults": {"repeatReplies": 18446744073709551615}})", "repeatReplies"},
                         Case{R"({"reportIntervalMs": 1e300})", "reportIntervalMs"},
                         Case{R"({"reportIntervalMs": "4"})", "reportIntervalMs"},
                         Case{R"({"faults": {"sendError": "sometimes"}})", "sendError"},
                         Case{R"({"kernelDriver": "gone"})", "kernelDriver"}}) {
        SCOPED_TRACE(c.Text);
        Message error;
        EXPECT_FALSE(Emulator::FromJson(c.Text, &error));
        const std::string text = error.Render(Language::English);
        EXPECT_NE(text.find(c.Member), std::string::npos) << text;
    }
    // These values are accepted, so the ranges reach at least this far. The send error "stalled"
    // maps to LinkCause::Stalled.
    const auto edge = Emulator::FromJson(R"({"faults": {"unplugAfter": 0, "noiseBeforeReply": 100000,
        "repeatReplies": 2, "sendError": "stalled"}, "reportIntervalMs": 60000})");
    ASSERT_TRUE(edge);
    EXPECT_EQ(edge->Faults.SendFails, LinkCause::Stalled);
    EXPECT_EQ(edge->Faults.RepeatReplies, 2);
}

// Two commands on one state file: the second waits for the first's lock, so
// both updates are kept.
TEST(EmulatorStateFile, CommandsOnOneFileTakeTurns)
{
    TempDir dir;
    const auto file = dir.Path / "state.json";
    FakeClock clock;
    // The first link holds the state file's lock for as long as it exists.
    auto first = EmulatorLink::FromStateFile(file, clock);
    ASSERT_TRUE(first);
    std::atomic<bool> secondLoaded{false};
    std::thread second([&] {
        FakeClock ownClock;
        auto link = EmulatorLink::FromStateFile(file, ownClock);
        // secondLoaded is set only after FromStateFile returns in the second thread. If it is
        // still false after the sleep, the second load is blocked on the lock.
        secondLoaded = true;
        ASSERT_TRUE(link);
        RecordingUi ui;
        SendGuard guard;
        SendRequest request;
        request.MapNumber = 2;
        EXPECT_TRUE(SendKeyMap(*link, ui, ownClock, guard, request).Ok);
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(secondLoaded); // still waiting for the lock
    RecordingUi ui;
    SendGuard guard;
    SendRequest request;
    request.MapNumber = 1;
    EXPECT_TRUE(SendKeyMap(*first, ui, clock, guard, request).Ok);
    // Dropping the first link saves its two reports and releases the lock. Only then does the
    // second command load the file and add its own.
    first.reset(); // the first command ends
    second.join();
    auto after = EmulatorLink::FromStateFile(file, clock);
    ASSERT_TRUE(after);
    // Two sends of two reports each give 4. A lost update would leave 2.
    EXPECT_EQ(after->State().Received.size(), 4u);
}

// A state that cannot be saved fails the command with its reason in place of
// "完成", never after it.
TEST(EmulatorStateFile, FailedSaveIsShownInsteadOfDone)
{
    TempDir dir;
    FakeClock clock;
    // A folder where the state file would be replaced: the save cannot rename onto it.
    const auto file = dir.Path / "state.json";
    auto link = EmulatorLink::FromStateFile(file, clock);
    ASSERT_TRUE(link);
    // A directory, with a child inside it, now sits at the state file's path, so the save cannot
    // rename its new file onto it.
    std::filesystem::create_directory(file);
    std::filesystem::create_directory(file / "keep");
    RecordingUi ui;
    SendGuard guard;
    SendRequest request;
    const FlowResult result = SendKeyMap(*link, ui, clock, guard, request);
    EXPECT_FALSE(result.Ok);
    // The failure is the only message shown, and it begins with the save-failure text.
    ASSERT_EQ(ui.Messages().size(), 1u);
    EXPECT_EQ(ui.Messages()[0].rfind("无法保存模拟转换器的状态文件。\n模拟转换器的状态文件：", 0), 0u)
        << ui.Messages()[0];
    // No "done" event is recorded alongside the failure.
    EXPECT_EQ(std::count(ui.Events.begin(), ui.Events.end(), "done:完成"), 0);
}

// The state file is read only when it is a regular file, and a failed save
// leaves the one before it.
TEST(EmulatorStateFile, UnreadableFilesAndFailedSavesAreReported)
{
    TempDir dir;
    FakeClock clock;
    // A FIFO and a directory are both refused as not being regular files, each with a message that
    // names its path.
    ASSERT_EQ(::mkfifo((dir.Path / "fifo.json").c_str(), 0600), 0);
    std::filesystem::create_directory(dir.Path / "folder.json");
    for (const char* name : {"fifo.json", "folder.json"}) {
        Message message;
        EXPECT_FALSE(EmulatorLink::FromStateFile(dir.Path / name, clock, &message));
        const std::string error = message.Render(Language::English);
        EXPECT_EQ(
            error.rfind("cannot read the emulator state file \"" + (dir.Path / name).string() + "\": ", 0),
            0u)
            << error;
    }

    const auto file = dir.Path / "state.json";
    auto link = EmulatorLink::FromStateFile(file, clock);
    ASSERT_TRUE(link);
    // A first, successful save gives a baseline for comparing the file's contents afterwards.
    ASSERT_TRUE(link->Save());
    const std::string saved = ReadAll(file);
    // Changes the state, so that a save that got through would change the file.
    link->State().Faults.Quiet = true;
    // FailingCalls makes the save's write fail with ENOSPC, which the message must render as "the
    // disk is full".
    FailingCalls fullDisk(FailingCalls::Call::Write, ENOSPC);
    Message error;
    EXPECT_FALSE(link->Save(&error, fullDisk));
    EXPECT_EQ(error.Render(Language::English),
              "emulator state file: cannot write \"" + file.string() + "\": the disk is full");
    // The failed save leaves the earlier file untouched.
    EXPECT_EQ(ReadAll(file), saved);
    // No temporary file is left behind (the lock files stay).
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path))
        files += entry.path().extension() != ".lock";
    // Counting everything except .lock files gives 3: fifo.json, folder.json and state.json. A
    // leftover temporary file would make it 4.
    EXPECT_EQ(files, 3u);
}

// A fresh converter answers as a new key map would have been written.
TEST(Emulator, FreshConverterHoldsNewKeyMaps)
{
    const Emulator device;
    const KeyTable table = SmallKeyTable();
    // The replies to 0x83 and 0x84, decoded with the small key table, must equal a default KeyMap.
    const auto decoded = DecodeReplyPair(device.ReplyTo(0x83), device.ReplyTo(0x84), table);
    ASSERT_TRUE(decoded);
    const KeyMap fresh;
    EXPECT_EQ(decoded->Slots, fresh.Slots);
    EXPECT_EQ(decoded->Mouse1, fresh.Mouse1);
    EXPECT_EQ(decoded->Mouse2, fresh.Mouse2);
    // The reply to 0x81 starts with 0x01 followed by REPLY_MARK.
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
    // Kinds are matched exactly and in lower case. Only the first colon separates the kind from
    // the file. A bare "emulator" has an empty path, while "emulator:" with nothing after it is
    // refused.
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
        Message error;
        const auto spec = ParseDeviceSpec(c.Text, &error);
        ASSERT_EQ(spec.has_value(), c.Ok);
        if (!c.Ok) {
            EXPECT_FALSE(error.Empty());
            continue;
        }
        EXPECT_EQ(spec->Type, c.Kind);
        EXPECT_EQ(spec->StateFile, std::filesystem::path(c.File));
        // Turning a parsed spec back into text gives exactly the input.
        EXPECT_EQ(ToString(*spec), c.Text);
    }
}

TEST(Trace, EveryReportSentAndReceivedWithATimeStamp)
{
    EmulatedConverter converter;
    std::ostringstream log;
    // A fixed time stamp lets each trace line be matched exactly.
    TracingLink traced(converter.Link, log, [] { return std::string("12:00:00.000"); });
    const KeyTable table = SmallKeyTable();
    TempDir dir;
    ASSERT_TRUE(SyncFromDevice(traced, converter.Ui, converter.Clock, table, dir.Path).Ok);
    // The sync closes every handle it opened through the traced link.
    EXPECT_EQ(converter.Link.OpenHandleCount(), 0);

    const std::string text = log.str();
    EXPECT_NE(text.find("12:00:00.000 find 054c:0268 -> emulator:1-2\n"), std::string::npos) << text;
    EXPECT_NE(text.find("12:00:00.000 send " + ToHex(BuildReadRequest(0x84)) + "\n"), std::string::npos);
    EXPECT_NE(text.find("12:00:00.000 recv " + ToHex(converter.Device.ReplyTo(0x84)) + "\n"),
              std::string::npos);
    EXPECT_NE(text.find("close read emulator:1-2"), std::string::npos);
}

// A failure written to a trace plays back as the same cause with the same
// detail: the trace names causes by their keys, which replay reads.
TEST(Trace, FailuresPlayBackWithTheirCauses)
{
    for (const LinkCause cause : {LinkCause::PermissionDenied, LinkCause::Busy, LinkCause::Other,
                                  LinkCause::Stalled, LinkCause::Unplugged}) {
        SCOPED_TRACE(CauseKey(cause));
        EmulatedConverter converter;
        // Permission and busy fail at open, and the other causes fail at send. The parenthesised
        // expression picks which fault field receives the cause.
        const bool openFails = cause == LinkCause::PermissionDenied || cause == LinkCause::Busy;
        (openFails ? converter.Device.Faults.OpenFails : converter.Device.Faults.SendFails) = cause;
        std::ostringstream log;
        TracingLink traced(converter.Link, log, [] { return std::string("12:00:00.000"); });
        const std::string path = traced.FindDevicePath(kConverterVendorId, kConverterProductId).Path;
        OpenResult recorded = traced.OpenDeviceForWrite(path);
        // When the open fails, its error is wrapped as a TransferResult, so both paths compare the
        // same way.
        TransferResult sent = recorded ? traced.SendReport(*recorded.Handle, BuildReadRequest(0x81))
                                       : TransferResult::Failed(recorded.Error, recorded.Detail);
        // Closing the handle finishes the trace before its text is replayed.
        recorded.Handle.reset();

        ReplayLink played(log.str());
        // The replay follows the recorded steps in order, so the find comes before the open.
        played.FindDevicePath(kConverterVendorId, kConverterProductId);
        OpenResult opened = played.OpenDeviceForWrite(path);
        EXPECT_EQ(static_cast<bool>(opened), !openFails) << log.str();
        const TransferResult replayed = opened ? played.SendReport(*opened.Handle, BuildReadRequest(0x81))
                                               : TransferResult::Failed(opened.Error, opened.Detail);
        EXPECT_EQ(replayed.Cause, cause) << log.str();
        // Both the cause and its detail must come back from the trace text unchanged.
        EXPECT_EQ(replayed.Detail, sent.Detail) << log.str();
    }
}

#ifdef ZORVAT_HAVE_USB
// If a test ever makes a real USB link, the test program stops with a message.
TEST(RealUsbGuard, MakingAUsbLinkInATestStopsTheProgram)
{
    ::testing::FLAGS_gtest_death_test_style = "threadsafe";
    // In gtest's threadsafe death test style, the test program is run again in a child process to
    // carry out the statement.
    EXPECT_DEATH({ UsbLink link; }, "real USB access in a test program");
}
#endif

} // namespace
} // namespace zorvat::test
