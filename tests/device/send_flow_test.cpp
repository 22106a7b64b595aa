// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
// Writing a key map into the converter: the reports, the failure rows, and the
// 1000 ms guard on fake time.
#include "DeviceTestSupport.h"

#include <gmock/gmock.h>

namespace zorvat::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

SendRequest SampleRequest(int map)
{
    SendRequest request;
    request.Table = SmallKeyTable();
    request.MapNumber = map;
    request.DeviceBytes1[0] = 0x04; // slot 0: "A" (04 00)
    request.DeviceBytes2[0] = 0x00;
    request.DeviceBytes1[21] = 0x10; // slot 21: mouse left (10 01)
    request.DeviceBytes2[21] = 0x01;
    // Each value travels as its low 8 bits: 300 as 0x2C, -1 as 0xFF.
    request.MouseValues = {0, 14, 25, 14, 29, 2, 4, 10, 300, -1, 0, 25, 14, 29, 4, 8, 10, 127};
    return request;
}

TEST(SendKeyMap, WritesFirstThenSecondReportOfTheChosenMap)
{
    struct Case {
        int Map;
        std::uint8_t First;
        std::uint8_t Second;
    };
    for (const Case c : {Case{1, 0x11, 0x12}, Case{2, 0x21, 0x22}}) {
        EmulatedConverter converter;
        SendGuard guard;
        const FlowResult result =
            SendKeyMap(converter.Link, converter.Ui, converter.Clock, guard, SampleRequest(c.Map));
        ASSERT_TRUE(result.Ok) << result.Detail.Render();
        EXPECT_THAT(converter.Ui.Events, ElementsAre("running:1", "done:完成", "running:0"));
        ASSERT_THAT(converter.ReceivedCommands(), ElementsAre(c.First, c.Second));

        const DeviceReport& first = converter.Device.Received[0];
        const DeviceReport& second = converter.Device.Received[1];
        EXPECT_EQ(first[0], 0x01);
        EXPECT_EQ(first[23], 0x01); // DeviceBytes2 of slot 21
        EXPECT_EQ(second[2], 0x04); // DeviceBytes1 of slot 0
        EXPECT_EQ(second[23], 0x10);
        EXPECT_EQ(second[24], 0x00); // 0 in box 1022
        EXPECT_EQ(second[32], 0x2C); // 300 in box 1038
        EXPECT_EQ(second[33], 0xFF); // -1 in box 1030
        EXPECT_EQ(second[34], 0x00); // 0 in box 1031
        EXPECT_EQ(second[41], 0x7F); // 127 in box 1039
        EXPECT_EQ(converter.Link.OpenHandleCount(), 0);
    }
}

// Every way a send can end short of "完成", and what it shows.
TEST(SendKeyMap, FailureRows)
{
    struct Case {
        const char* Name;
        void (*Setup)(EmulatorFaults&);
        std::vector<std::string> Messages;
        std::size_t Received;
    };
    const Case cases[] = {
        {"no converter", [](EmulatorFaults& f) { f.Absent = true; }, {"没有找到设备！"}, 0},
        // A converter that cannot be opened is no longer passed over in silence.
        {"busy",
         [](EmulatorFaults& f) { f.OpenFails = OpenError::Busy; },
         {"无法找到设备！！\n原因：转换器正被其他程序占用"},
         0},
        {"permission: the cause, then the hint",
         [](EmulatorFaults& f) { f.OpenFails = OpenError::PermissionDenied; },
         {"无法找到设备！！\n原因：没有权限打开转换器", PermissionHint().Render(Language::Chinese)},
         0},
        // A send that breaks off says so and why; it never shows "完成" then.
        {"unplugged after the first report",
         [](EmulatorFaults& f) { f.UnplugAfter = 1; },
         {"写入失败\n原因：转换器已被拔出"},
         1},
        {"stalled",
         [](EmulatorFaults& f) { f.SendFails = LinkCause::Stalled; },
         {"写入失败\n原因：转换器拒绝了这次传输"},
         0},
        {"timed out",
         [](EmulatorFaults& f) { f.SendFails = LinkCause::TimedOut; },
         {"写入失败\n原因：转换器没有及时应答"},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EmulatedConverter converter;
        c.Setup(converter.Device.Faults);
        SendGuard guard;
        const FlowResult result =
            SendKeyMap(converter.Link, converter.Ui, converter.Clock, guard, SampleRequest(1));
        EXPECT_FALSE(result.Ok);
        EXPECT_FALSE(result.Dropped);
        EXPECT_FALSE(result.Detail.Empty());
        EXPECT_EQ(converter.Ui.Messages(), c.Messages);
        EXPECT_EQ(converter.Ui.Events.front(), "running:1");
        EXPECT_EQ(converter.Ui.Events.back(), "running:0");
        EXPECT_EQ(converter.Device.Received.size(), c.Received);
        EXPECT_EQ(converter.Link.OpenHandleCount(), 0);
        // The guard counts failed sends too.
        EXPECT_FALSE(guard.Allows(converter.Clock.TickMs() + 1000));
    }
}

// A send within 1000 ms of the last one's end is not dropped: it waits out the
// rest of the 1000 ms, then goes out. A UI that notes the clock when the send
// starts shows when it left.
struct TimedUi final : FlowUi {
    explicit TimedUi(Clock& clock) : Time(clock) {}
    void Message(const zorvat::Message& message, MessageKind) override
    {
        Messages.push_back(message.Render(Language::Chinese));
    }
    void SendRunning(bool running) override
    {
        if (running)
            Starts.push_back(Time.TickMs());
    }
    Clock& Time;
    std::vector<std::uint32_t> Starts;
    std::vector<std::string> Messages;
};

TEST(SendKeyMap, ASendTooSoonWaitsOutTheRestOfTheGuard)
{
    struct Case {
        std::uint32_t After;
        std::uint32_t Waits;
    };
    for (const Case c : {Case{0, 1001}, Case{800, 201}, Case{1000, 1}, Case{1001, 0}, Case{5000, 0}}) {
        SCOPED_TRACE(c.After);
        EmulatedConverter converter;
        TimedUi ui(converter.Clock);
        SendGuard guard;
        ASSERT_TRUE(SendKeyMap(converter.Link, ui, converter.Clock, guard, SampleRequest(2)).Ok);
        const std::uint32_t ended = converter.Clock.TickMs();
        converter.Clock.Advance(c.After);
        const FlowResult second = SendKeyMap(converter.Link, ui, converter.Clock, guard, SampleRequest(2));
        EXPECT_TRUE(second.Ok);
        EXPECT_FALSE(second.Dropped);
        ASSERT_EQ(ui.Starts.size(), 2u);
        EXPECT_EQ(ui.Starts[1] - ended, c.After + c.Waits);
        EXPECT_EQ(ui.Messages, (std::vector<std::string>{"完成", "完成"}));
        EXPECT_EQ(converter.Device.Received.size(), 4u);
    }
}

TEST(SendKeyMap, GuardBoundaryAndWrapAround)
{
    SendGuard guard;
    EXPECT_TRUE(guard.Allows(0)); // nothing sent yet
    guard.Arm(5000);
    EXPECT_FALSE(guard.Allows(6000)); // exactly 1000 ms: dropped
    EXPECT_TRUE(guard.Allows(6001));
    guard.Arm(0xFFFFFF00u);                  // the tick count wraps around
    EXPECT_FALSE(guard.Allows(0x00000100u)); // 512 ms later
    EXPECT_TRUE(guard.Allows(0x00000300u));  // 1024 ms later
}

// The guard counts from the end of a send, whichever window sent: the time
// spent in the send itself (here its message box) does not count.
TEST(SendKeyMap, GuardCountsFromTheEndOfTheSend)
{
    struct SlowUi final : FlowUi {
        FakeClock* Clock = nullptr;
        std::vector<std::uint32_t> Starts;
        void Message(const zorvat::Message&, MessageKind) override
        {
            Clock->Advance(5000);
        } // the user reads the box
        void SendRunning(bool running) override
        {
            if (running)
                Starts.push_back(Clock->TickMs());
        }
    };
    EmulatedConverter converter;
    SlowUi ui;
    ui.Clock = &converter.Clock;
    SendGuard shared;
    ASSERT_TRUE(SendKeyMap(converter.Link, ui, converter.Clock, shared, SampleRequest(1)).Ok);
    const std::uint32_t ended = converter.Clock.TickMs();
    converter.Clock.Advance(900);
    ASSERT_TRUE(SendKeyMap(converter.Link, ui, converter.Clock, shared, SampleRequest(2)).Ok);
    EXPECT_EQ(ui.Starts.back() - ended, 1001u);
}

// Read-back: the converter's memory is read with the sync requests of the map
// written, after the write, and compared with what was sent.
TEST(SendKeyMap, VerifyReadsTheMapBackAndListsWhatDiffers)
{
    for (const int map : {1, 2}) {
        SCOPED_TRACE(map);
        EmulatedConverter converter;
        SendGuard guard;
        SendRequest request = SampleRequest(map);
        request.Verify = true;
        const VerifyResult result = SendKeyMap(converter.Link, converter.Ui, converter.Clock, guard, request);
        ASSERT_TRUE(result.Ok) << result.Detail.Render();
        EXPECT_TRUE(result.Verified);
        EXPECT_THAT(converter.Ui.Events, ElementsAre("running:1", "done:完成，已校验", "running:0"));
        const std::uint8_t base = map == 1 ? 0x10 : 0x20;
        EXPECT_THAT(converter.ReceivedCommands(),
                    ElementsAre(base + 1, base + 2, map == 1 ? 0x81 : 0x83, map == 1 ? 0x82 : 0x84));
        EXPECT_EQ(converter.Link.OpenHandleCount(), 0);
    }

    // A converter that keeps something else: the memory of map 1 is
    // overwritten after the write. Keys go by their key table names (the
    // bytes where no row has them), settings by group and label with the
    // file's own value; verify, which writes nothing, speaks of the file.
    struct Case {
        const char* Name;
        void (*Spoil)(DeviceReport& first, DeviceReport& second);
        std::vector<std::string> Differences;
    };
    const Case cases[] = {
        {"one input",
         [](DeviceReport&, DeviceReport& second) { second[2] = 0x05; },
         {"Select：文件 A，读回 B"}},
        {"bytes of no row, the empty key, a setting of each group",
         [](DeviceReport& first, DeviceReport& second) {
             first[2] = 0x02; // Select: 04 02
             first[3] = 0x02; // L3: 06 02, "C" where nothing was
             second[3] = 0x06;
             second[32] = 127; // RotationSpeed1, 300 in the file (2C on the wire)
             second[41] = 99;  // RotationSpeed2
         },
         {"Select：文件 A，读回 04 02", "L3：文件 （无），读回 C",
          "查看模式 转向速度限制：文件 300，读回 127", "狙击模式 转向速度限制：文件 127，读回 99"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EmulatedConverter converter;
        SendRequest request = SampleRequest(1);
        request.DeviceBytes1[21] = request.DeviceBytes2[21] = 0; // no Chinese key name to translate
        SendGuard guard;
        ASSERT_TRUE(SendKeyMap(converter.Link, converter.Ui, converter.Clock, guard, request).Ok);
        c.Spoil(converter.Device.Memory[0], converter.Device.Memory[1]);
        converter.Ui.Events.clear();
        const VerifyResult result = VerifyKeyMap(converter.Link, converter.Ui, converter.Clock, request);
        EXPECT_FALSE(result.Ok);
        EXPECT_FALSE(result.Verified);
        std::vector<std::string> texts;
        for (const KeyMapDifference& d : result.Differences)
            texts.push_back(d.Text.Render(Language::Chinese));
        EXPECT_EQ(texts, c.Differences);
        std::string shown = "failure:校验失败：转换器中的键映射与文件的不同";
        for (const std::string& text : c.Differences)
            shown += "\n" + text;
        EXPECT_THAT(converter.Ui.Events, ElementsAre(shown));
        EXPECT_THAT(converter.ReceivedCommands(), ElementsAre(0x11, 0x12, 0x81, 0x82));
    }
}

// A send whose read-back differs says what was sent, what came back, and what
// to do; in English too, with the keys' English names.
TEST(SendKeyMap, ReadBackThatDiffersEndsWithWhatToDo)
{
    EmulatedConverter converter;
    converter.Device.Faults.IgnoreWrites = true; // the memory keeps a new key map
    KeyTable table = SmallKeyTable();
    table.Append({"空格", 0x20, 0x2C, 0x00});
    KeyMap map;
    map.Slots[10] = 6; // L1: 空格
    map.Mouse2[RotationSpeed] = 99;
    RefreshSlots(map, table);
    SendRequest request = MakeSendRequest(map, table, 1);
    request.Verify = true;
    SendGuard guard;
    SetProgramLanguage(Language::English); // the key names follow the program's language
    const VerifyResult result = SendKeyMap(converter.Link, converter.Ui, converter.Clock, guard, request);
    SetProgramLanguage(Language::Chinese);
    EXPECT_FALSE(result.Ok);
    ASSERT_EQ(converter.Ui.Messages().size(), 1u);
    ASSERT_EQ(converter.Ui.Shown.size(), 1u);
    EXPECT_EQ(converter.Ui.Shown[0].Render(Language::English),
              "Verification failed: the key map in the converter differs from the one sent\n"
              "L1: sent Space, read back (none)\n"
              "Sniper mode Turn speed limit: sent 99, read back 127\n"
              "Send it again; if it still differs, unplug the converter and plug it in again.");

    std::vector<std::string> chinese;
    for (const KeyMapDifference& d :
         CompareReadBack(request, converter.Device.ReplyTo(0x81), converter.Device.ReplyTo(0x82)))
        chinese.push_back(d.Text.Render(Language::Chinese));
    EXPECT_THAT(chinese,
                ElementsAre("L1：发送 空格，读回 （无）", "狙击模式 转向速度限制：发送 99，读回 127"));
}

// A key table that cannot give the key map's device bytes: nothing goes to the
// converter (it would get zeros where keys should be), and the flow says why.
TEST(SendKeyMap, RefusedWhenTheKeyTableCannotGiveTheBytes)
{
    KeyTable partial;
    ASSERT_FALSE(partial.LoadFromBytes("Name,Code,B1,B2\nNULL,0,0,0\nA,41,4,0\n,bad line\n"));
    struct Case {
        const char* Name;
        KeyTable Table;
        std::int32_t Slot3; // the row slot 3 (Start) names
        std::string Why;
    };
    const Case cases[] = {
        {"an empty key table", KeyTable{}, 0, "键表是空的。"},
        {"a key table that did not load completely", partial, 1, "键表没有完整载入。"},
        {"a row the key table does not have", SmallKeyTable(), 9,
         "输入 Start 的按键在键表第 9 行，但键表只有 6 行。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        for (const bool write : {true, false}) {
            EmulatedConverter converter;
            const auto memory = converter.Device.Memory;
            KeyMap map;
            map.Slots[3] = c.Slot3;
            RefreshSlots(map, c.Table);
            SendRequest request = MakeSendRequest(map, c.Table, 1);
            request.Verify = true;
            SendGuard guard;
            const VerifyResult result =
                write ? SendKeyMap(converter.Link, converter.Ui, converter.Clock, guard, request)
                      : VerifyKeyMap(converter.Link, converter.Ui, converter.Clock, request);
            EXPECT_FALSE(result.Ok);
            EXPECT_FALSE(result.Detail.Empty());
            EXPECT_THAT(converter.Ui.Messages(), ElementsAre("KeyTable Error!!\n" + c.Why + "\n" +
                                                             (write ? "没有发送任何内容。" : "没有校验。")));
            EXPECT_THAT(converter.Device.Received, IsEmpty());
            EXPECT_EQ(converter.Device.Memory, memory);
        }
    }
}

// A read-back that gets no answer says why; the write itself went out.
TEST(SendKeyMap, VerifyWithoutAReplyFailsWithTheCause)
{
    EmulatedConverter converter;
    converter.Device.Faults.SilentOn = {0x82};
    converter.Device.Faults.Quiet = true;
    SendGuard guard;
    SendRequest request = SampleRequest(1);
    request.Verify = true;
    const VerifyResult result = SendKeyMap(converter.Link, converter.Ui, converter.Clock, guard, request);
    EXPECT_FALSE(result.Ok);
    EXPECT_EQ(result.Cause, LinkCause::TimedOut);
    EXPECT_THAT(converter.Ui.Messages(), ElementsAre("校验失败\n原因：转换器没有及时应答"));
    EXPECT_THAT(converter.ReceivedCommands(), ElementsAre(0x11, 0x12, 0x81, 0x82));
}

} // namespace
} // namespace zorvat::test
