// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
// Reading both key maps back: the files written, the failure rows, and the
// time a converter that does not answer may cost (on fake time).
#include "DeviceTestSupport.h"

#include "keymap/KeyMapFile.h"

#include <gmock/gmock.h>

#include <array>
#include <fstream>
#include <sstream>

namespace zorvat::test {
namespace {

using ::testing::ElementsAre;

std::string ReadText(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Puts a known key map into memory 1 of the emulated converter, as a send would.
void StoreKeyMap1(Emulator& device)
{
    std::array<std::uint8_t, kSlotCount> bytes1{}, bytes2{};
    bytes1[0] = 0x04; // slot 0: "A" -> row 1
    bytes1[5] = 0x10;
    bytes2[5] = 0x01; // slot 5: rows 3 and 4 carry 10 01 -> row 3
    bytes1[6] = 0x77;
    bytes2[6] = 0x77; // slot 6: no row -> 0
    bytes1[21] = 0x06;
    bytes2[21] = 0x02; // slot 21: "C" -> row 5
    std::array<std::int32_t, kMouseValueCount> mouse{};
    for (int i = 0; i < kMouseValueCount; ++i)
        mouse[static_cast<std::size_t>(i)] = 10 + i;
    mouse[0] = 0xFF;  // reads back as -1
    mouse[17] = 0xC8; // reads back as -56
    const WriteReports reports = BuildWriteReports(1, bytes1, bytes2, mouse);
    device.Take(reports.First);
    device.Take(reports.Second);
    device.Received.clear();
}

TEST(SyncFromDevice, WritesBothSyncFiles)
{
    EmulatedConverter converter;
    StoreKeyMap1(converter.Device);
    const KeyTable table = SmallKeyTable();
    TempDir dir;
    const std::uint32_t start = converter.Clock.TickMs();

    const SyncResult result = SyncFromDevice(converter.Link, converter.Ui, converter.Clock, table, dir.Path);
    ASSERT_TRUE(result.Ok) << result.Detail.Render();
    EXPECT_TRUE(converter.Ui.Events.empty()); // success shows nothing: the windows are the caller's
    EXPECT_THAT(converter.ReceivedCommands(), ElementsAre(0x81, 0x82, 0x83, 0x84));
    for (const DeviceReport& request : converter.Device.Received)
        EXPECT_EQ(ToHex(request).substr(4), std::string(94, '0'));
    EXPECT_GE(converter.Clock.TickMs() - start, 4 * kReplyPauseMs);
    EXPECT_EQ(converter.Link.OpenHandleCount(), 0);

    EXPECT_EQ(result.KeyMap1File, dir.Path / "TemporaryFiles" / "SynKeymap1.km");
    EXPECT_EQ(result.KeyMap2File, dir.Path / "TemporaryFiles" / "SynKeymap2.km");
    const std::string text1 = ReadText(result.KeyMap1File);
    EXPECT_NE(text1.find("Oder=1,0,0,0,0,3,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,5"), std::string::npos) << text1;
    EXPECT_NE(text1.find("DeadZone11=-1"), std::string::npos) << text1;
    EXPECT_NE(text1.find("RotationSpeed2=-56"), std::string::npos) << text1;
    EXPECT_LT(text1.find("[Key_One]"), text1.find("[Mouse Set]"));

    // Key map 2 is still what a new key map writes: all slots 0, default mouse values.
    KeyMap read2;
    read2.Slots.fill(9);
    ReadKeyMapFile(result.KeyMap2File, read2);
    const KeyMap fresh;
    EXPECT_EQ(read2.Slots, fresh.Slots);
    EXPECT_EQ(read2.Mouse1, fresh.Mouse1);
    EXPECT_EQ(read2.Mouse2, fresh.Mouse2);
}

TEST(SyncFromDevice, KeepsOtherContentOfExistingSyncFiles)
{
    EmulatedConverter converter;
    const KeyTable table = SmallKeyTable();
    TempDir dir;
    std::filesystem::create_directories(dir.Path / "TemporaryFiles");
    std::ofstream(dir.Path / "TemporaryFiles" / "SynKeymap1.km") << "[Notes]\nowner=me\n";
    ASSERT_TRUE(SyncFromDevice(converter.Link, converter.Ui, converter.Clock, table, dir.Path).Ok);
    const std::string text = ReadText(dir.Path / "TemporaryFiles" / "SynKeymap1.km");
    EXPECT_NE(text.find("owner=me"), std::string::npos);
    EXPECT_NE(text.find("Oder="), std::string::npos);
}

TEST(SyncFromDevice, NoiseBeforeEachReplyIsPassedOver)
{
    EmulatedConverter converter;
    converter.Device.Faults.NoiseBeforeReply = 7;
    const KeyTable table = SmallKeyTable();
    TempDir dir;
    EXPECT_TRUE(SyncFromDevice(converter.Link, converter.Ui, converter.Clock, table, dir.Path).Ok);
}

// Every failure row: what is shown, in order, how far the exchange went, and
// that both files stay as they were.
TEST(SyncFromDevice, FailureRows)
{
    struct Case {
        const char* Name;
        void (*Setup)(EmulatorFaults&);
        bool EmptyTable;
        std::vector<std::string> Messages;
        std::vector<std::uint8_t> Requests;
    };
    const std::string kTimedOut = "同步失败\n原因：转换器没有及时应答";
    const Case cases[] = {
        {"no converter",
         [](EmulatorFaults& f) { f.Absent = true; },
         false,
         {"没有找到设备！", "同步失败"},
         {}},
        {"cannot open (busy)",
         [](EmulatorFaults& f) { f.OpenFails = OpenError::Busy; },
         false,
         {"同步失败\n原因：转换器正被其他程序占用"},
         {}},
        {"cannot open (permission): hint after",
         [](EmulatorFaults& f) { f.OpenFails = OpenError::PermissionDenied; },
         false,
         {"同步失败\n原因：没有权限打开转换器", PermissionHint().Render(Language::Chinese)},
         {}},
        {"third request not answered, no stream",
         [](EmulatorFaults& f) {
             f.SilentOn = {0x83};
             f.Quiet = true;
         },
         false,
         {kTimedOut},
         {0x81, 0x82, 0x83}},
        // Mended: unmarked controller reports until the time is up are no reply.
        {"third request not answered, stream goes on",
         [](EmulatorFaults& f) { f.SilentOn = {0x83}; },
         false,
         {kTimedOut},
         {0x81, 0x82, 0x83}},
        {"reply with report id 0",
         [](EmulatorFaults& f) { f.ZeroIdOn = {0x82}; },
         false,
         {"同步失败\n原因：应答的报告编号是 0"},
         {0x81, 0x82}},
        // An unplug is said as such, not as a reply that did not come.
        {"unplugged after two reports",
         [](EmulatorFaults& f) { f.UnplugAfter = 2; },
         false,
         {"同步失败\n原因：转换器已被拔出"},
         {0x81, 0x82}},
        {"requests stall",
         [](EmulatorFaults& f) {
             f.SendFails = LinkCause::Stalled;
             f.Quiet = true;
         },
         false,
         {"同步失败\n原因：转换器拒绝了这次传输"},
         {}},
        {"empty key table: after all four replies",
         [](EmulatorFaults&) {},
         true,
         {"KeyTable Error!!", "同步失败"},
         {0x81, 0x82, 0x83, 0x84}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EmulatedConverter converter;
        c.Setup(converter.Device.Faults);
        const KeyTable table = c.EmptyTable ? KeyTable() : SmallKeyTable();
        TempDir dir;
        std::filesystem::create_directories(dir.Path / "TemporaryFiles");
        std::ofstream(SyncFilePath(dir.Path, 1)) << "before 1";
        std::ofstream(SyncFilePath(dir.Path, 2)) << "before 2";

        const SyncResult result =
            SyncFromDevice(converter.Link, converter.Ui, converter.Clock, table, dir.Path);
        EXPECT_FALSE(result.Ok);
        EXPECT_FALSE(result.Detail.Empty());
        EXPECT_EQ(converter.Ui.Messages(), c.Messages);
        EXPECT_EQ(converter.ReceivedCommands(), c.Requests);
        EXPECT_EQ(ReadText(SyncFilePath(dir.Path, 1)), "before 1");
        EXPECT_EQ(ReadText(SyncFilePath(dir.Path, 2)), "before 2");
        EXPECT_EQ(converter.Link.OpenHandleCount(), 0);
    }
}

// A converter that never answers costs at most 2000 ms per reply (plus the
// 20 ms pause), whether it sends nothing at all or only controller reports.
TEST(SyncFromDevice, SilentConverterCostsAtMost2000ms)
{
    for (const bool quiet : {true, false}) {
        SCOPED_TRACE(quiet ? "nothing at all" : "controller reports only");
        EmulatedConverter converter;
        converter.Device.Faults.SilentOn = {0x81};
        converter.Device.Faults.Quiet = quiet;
        const KeyTable table = SmallKeyTable();
        TempDir dir;
        const std::uint32_t start = converter.Clock.TickMs();
        EXPECT_FALSE(SyncFromDevice(converter.Link, converter.Ui, converter.Clock, table, dir.Path).Ok);
        const std::uint32_t spent = converter.Clock.TickMs() - start;
        EXPECT_GE(spent, kReplyPauseMs + kReplyTimeoutMs);
        EXPECT_LE(spent,
                  kReplyPauseMs + kReplyTimeoutMs + kDrainReadMs); // one short read finds nothing waiting
    }
}

// A reply is taken only after its request went out: input already waiting
// (a converter that sends each reply twice, a reply left from a sync that was
// broken off) is drained first, so no answer is shifted onto the next request.
TEST(SyncFromDevice, StaleRepliesAreNeverTakenForTheNextRequest)
{
    const KeyTable table = SmallKeyTable();
    const auto syncTexts = [&](void (*setup)(EmulatedConverter&)) {
        EmulatedConverter converter;
        StoreKeyMap1(converter.Device);
        setup(converter);
        TempDir dir;
        const SyncResult result =
            SyncFromDevice(converter.Link, converter.Ui, converter.Clock, table, dir.Path);
        EXPECT_TRUE(result.Ok) << result.Detail.Render();
        return std::make_pair(ReadText(SyncFilePath(dir.Path, 1)), ReadText(SyncFilePath(dir.Path, 2)));
    };
    const auto clean = syncTexts([](EmulatedConverter&) {});
    ASSERT_NE(clean.first, clean.second);

    struct Case {
        const char* Name;
        void (*Setup)(EmulatedConverter&);
    };
    const Case cases[] = {
        {"every reply repeated", [](EmulatedConverter& c) { c.Device.Faults.RepeatReplies = 1; }},
        {"every reply three times, quiet",
         [](EmulatedConverter& c) {
             c.Device.Faults.RepeatReplies = 2;
             c.Device.Faults.Quiet = true;
         }},
        {"every reply 1001 times: no count of reads stops the draining",
         [](EmulatedConverter& c) { c.Device.Faults.RepeatReplies = 1000; }},
        {"a reply left from an interrupted sync",
         [](EmulatedConverter& c) {
             // The earlier sync sent 0x84 and was stopped before it read the reply.
             ASSERT_TRUE(c.Device.Take(BuildReadRequest(0x84)));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(syncTexts(c.Setup), clean);
    }
}

// A converter whose replies keep coming, each taking a millisecond on the
// wire, is never quiet: any reply could be an old one, so the sync fails with
// that cause and writes nothing.
class ReadsTakeAMillisecond final : public DeviceLink {
public:
    explicit ReadsTakeAMillisecond(EmulatedConverter& converter) : m_c(converter) {}
    FindResult FindDevicePath(std::uint16_t v, std::uint16_t p) override
    {
        return m_c.Link.FindDevicePath(v, p);
    }
    OpenResult OpenDeviceForWrite(const std::string& path) override
    {
        return m_c.Link.OpenDeviceForWrite(path);
    }
    OpenResult OpenDeviceForRead(const std::string& path) override
    {
        return m_c.Link.OpenDeviceForRead(path);
    }
    TransferResult SendReport(DeviceHandle& handle, const DeviceReport& report) override
    {
        return m_c.Link.SendReport(handle, report);
    }
    ReadResult ReadReport(DeviceHandle& handle, DeviceReport& report, std::uint32_t timeoutMs) override
    {
        m_c.Clock.SleepMs(1);
        return m_c.Link.ReadReport(handle, report, timeoutMs);
    }
    std::vector<DeviceInfo> Enumerate(std::uint16_t v, std::uint16_t p) override
    {
        return m_c.Link.Enumerate(v, p);
    }

private:
    EmulatedConverter& m_c;
};

TEST(SyncFromDevice, AConverterThatNeverStopsReplyingFailsTheSync)
{
    EmulatedConverter converter;
    converter.Device.Faults.RepeatReplies = 1000;
    ReadsTakeAMillisecond link(converter);
    const KeyTable table = SmallKeyTable();
    TempDir dir;
    const SyncResult result = SyncFromDevice(link, converter.Ui, converter.Clock, table, dir.Path);
    EXPECT_FALSE(result.Ok);
    EXPECT_EQ(result.Cause, LinkCause::KeepsReplying);
    EXPECT_EQ(result.CauseDetail, "");
    EXPECT_THAT(converter.Ui.Messages(), ElementsAre("同步失败\n原因：转换器一直在发送应答"));
    EXPECT_THAT(converter.ReceivedCommands(), ElementsAre(0x81)); // the second request is not made
    EXPECT_FALSE(std::filesystem::exists(dir.Path / "TemporaryFiles"));
}

// A sync file that cannot be written is reported, never passed over.
TEST(SyncFromDevice, UnwritableSyncFileIsReported)
{
    EmulatedConverter converter;
    const KeyTable table = SmallKeyTable();
    TempDir dir;
    std::ofstream(dir.Path / "TemporaryFiles") << "a file where the folder should be";
    const SyncResult result = SyncFromDevice(converter.Link, converter.Ui, converter.Clock, table, dir.Path);
    EXPECT_FALSE(result.Ok);
    const auto messages = converter.Ui.Messages();
    ASSERT_EQ(messages.size(), 2u);
    // The folder the files go in is at fault, not the files.
    EXPECT_EQ(
        messages[0].rfind("无法写入文件夹 " + (dir.Path / "TemporaryFiles").string() + "\n无法创建文件夹", 0),
        0u)
        << messages[0];
    EXPECT_EQ(messages[1], "同步失败");
}

// The windows a sync reloads: for each key map the last one showing it.
TEST(PickSyncWindows, LastWindowShowingEachKeyMapWins)
{
    struct Case {
        std::vector<int> Memories;
        std::optional<std::size_t> Map1, Map2;
    };
    const Case cases[] = {
        {{}, std::nullopt, std::nullopt},
        {{0, 1, 2}, 1, 2},
        {{2, 1, 2}, 1, 2}, // two windows for key map 2: the later one
        {{0, 0}, std::nullopt, std::nullopt},
        {{1, 0, 1}, 2, std::nullopt},
    };
    for (const Case& c : cases) {
        const SyncWindows windows = PickSyncWindows(c.Memories);
        EXPECT_EQ(windows.KeyMap1, c.Map1);
        EXPECT_EQ(windows.KeyMap2, c.Map2);
    }
}

// A window shows a key map of the converter when it shows a file named exactly
// as that key map's sync file, letter case counting.
TEST(SyncFileMemory, OnlyTheExactNamesOfTheSyncFiles)
{
    EXPECT_EQ(SyncFileMemory("SynKeymap1.km"), 1);
    EXPECT_EQ(SyncFileMemory("SynKeymap2.km"), 2);
    for (const char* other : {"synkeymap1.km", "SynKeymap1", "SynKeymap2.KM", "存储 1：fps.km", ""})
        EXPECT_EQ(SyncFileMemory(other), 0) << other;
}

// --- ReadReply, the wait for one reply ----------------------------------------------

struct ReplyWait : ::testing::Test {
    EmulatedConverter Converter;
    DeviceReport Reply{};
    std::unique_ptr<DeviceHandle> Reader = Converter.Link.OpenDeviceForRead(EmulatorLink::kPath).Handle;
};

TEST_F(ReplyWait, MarkedFirstReportIsTheOnlyOneRead)
{
    Converter.Device.Take(BuildReadRequest(0x81));
    ASSERT_TRUE(ReadReply(Converter.Link, *Reader, Reply, Converter.Clock));
    EXPECT_EQ(Reply, Converter.Device.ReplyTo(0x81));
    DeviceReport next{};
    ASSERT_EQ(Converter.Link.ReadReport(*Reader, next, 100), ReadStatus::Report);
    EXPECT_FALSE(HasReplyMark(next)); // the stream goes on after the reply
}

TEST_F(ReplyWait, UnmarkedReportsUntilTheTimeIsUpGiveTrueWithTheLastOne)
{
    const std::uint32_t start = Converter.Clock.TickMs();
    EXPECT_TRUE(ReadReply(Converter.Link, *Reader, Reply, Converter.Clock));
    EXPECT_FALSE(HasReplyMark(Reply));
    EXPECT_EQ(Converter.Clock.TickMs() - start, kReplyTimeoutMs);
}

TEST_F(ReplyWait, NothingReadGivesFalse)
{
    Converter.Device.Faults.Quiet = true;
    EXPECT_FALSE(ReadReply(Converter.Link, *Reader, Reply, Converter.Clock));
    Converter.Device.Faults.Quiet = false;
    Converter.Device.Faults.UnplugAfter = 0; // a read that fails
    EXPECT_FALSE(ReadReply(Converter.Link, *Reader, Reply, Converter.Clock));
}

// Even a converter whose reports take no time at all cannot keep the wait going.
TEST_F(ReplyWait, ReportsWithoutIntervalStillEndTheWait)
{
    Converter.Device.ReportIntervalMs = 0;
    const std::uint32_t start = Converter.Clock.TickMs();
    EXPECT_TRUE(ReadReply(Converter.Link, *Reader, Reply, Converter.Clock));
    EXPECT_EQ(Converter.Clock.TickMs() - start, kReplyTimeoutMs);
}

TEST_F(ReplyWait, TickCountWrappingDoesNotEndTheWaitEarly)
{
    Converter.Clock.Set(0xFFFFFFFFu - 100);
    const std::uint32_t start = Converter.Clock.TickMs();
    ReadReply(Converter.Link, *Reader, Reply, Converter.Clock);
    EXPECT_EQ(static_cast<std::uint32_t>(Converter.Clock.TickMs() - start), kReplyTimeoutMs);
}

} // namespace
} // namespace zorvat::test
