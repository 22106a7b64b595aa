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
    request.MapNumber = map;
    request.DeviceBytes1[0] = 0x04;   // slot 0: "A" (04 00)
    request.DeviceBytes2[0] = 0x00;
    request.DeviceBytes1[21] = 0x10;  // slot 21: mouse left (10 01)
    request.DeviceBytes2[21] = 0x01;
    // Box texts as typed: an empty box and letters read as 0, 300 keeps its low 8 bits.
    request.MouseBoxTexts = {"", "14", "25", "14", "29", "2", "4", "10", "300",
                             "-1", "abc", "25", "14", "29", "4", "8", "10", "127"};
    return request;
}

TEST(SendKeyMap, WritesFirstThenSecondReportOfTheChosenMap)
{
    struct Case { int Map; std::uint8_t First; std::uint8_t Second; };
    for (const Case c : {Case{1, 0x11, 0x12}, Case{2, 0x21, 0x22}}) {
        EmulatedConverter converter;
        SendGuard guard;
        const FlowResult result = SendKeyMap(converter.Link, converter.Ui, converter.Clock, guard, SampleRequest(c.Map));
        ASSERT_TRUE(result.Ok) << result.Detail;
        EXPECT_THAT(converter.Ui.Events, ElementsAre("running:1", "done:完成", "running:0"));
        ASSERT_THAT(converter.ReceivedCommands(), ElementsAre(c.First, c.Second));

        const DeviceReport& first = converter.Device.Received[0];
        const DeviceReport& second = converter.Device.Received[1];
        EXPECT_EQ(first[0], 0x01);
        EXPECT_EQ(first[23], 0x01);      // DeviceBytes2 of slot 21
        EXPECT_EQ(second[2], 0x04);      // DeviceBytes1 of slot 0
        EXPECT_EQ(second[23], 0x10);
        EXPECT_EQ(second[24], 0x00);     // empty box 1022
        EXPECT_EQ(second[32], 0x2C);     // 300 in box 1038
        EXPECT_EQ(second[33], 0xFF);     // -1 in box 1030
        EXPECT_EQ(second[34], 0x00);     // "abc" in box 1031
        EXPECT_EQ(second[41], 0x7F);     // 127 in box 1039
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
        {"busy: open fails, nothing shown", [](EmulatorFaults& f) { f.OpenFails = OpenError::Busy; }, {}, 0},
        {"permission: the hint only", [](EmulatorFaults& f) { f.OpenFails = OpenError::PermissionDenied; },
         {PermissionHint()}, 0},
        // A send that breaks off says so; it never shows "完成" then.
        {"unplugged after the first report", [](EmulatorFaults& f) { f.UnplugAfter = 1; }, {"写入失败"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EmulatedConverter converter;
        c.Setup(converter.Device.Faults);
        SendGuard guard;
        const FlowResult result = SendKeyMap(converter.Link, converter.Ui, converter.Clock, guard, SampleRequest(1));
        EXPECT_FALSE(result.Ok);
        EXPECT_FALSE(result.Dropped);
        EXPECT_FALSE(result.Detail.empty());
        EXPECT_EQ(converter.Ui.Messages(), c.Messages);
        EXPECT_EQ(converter.Ui.Events.front(), "running:1");
        EXPECT_EQ(converter.Ui.Events.back(), "running:0");
        EXPECT_EQ(converter.Device.Received.size(), c.Received);
        EXPECT_EQ(converter.Link.OpenHandleCount(), 0);
        // The guard counts failed sends too.
        EXPECT_FALSE(guard.Allows(converter.Clock.TickMs() + 1000));
    }
}

TEST(SendKeyMap, GuardDropsASendWithin1000msOfTheLastOneEnding)
{
    EmulatedConverter converter;
    SendGuard guard;
    const auto send = [&] { return SendKeyMap(converter.Link, converter.Ui, converter.Clock, guard, SampleRequest(2)); };

    ASSERT_TRUE(send().Ok);
    converter.Clock.Advance(800);
    converter.Ui.Events.clear();
    const FlowResult dropped = send();
    EXPECT_TRUE(dropped.Dropped);
    EXPECT_THAT(converter.Ui.Events, IsEmpty());   // nothing shown, nothing sent
    EXPECT_EQ(converter.Device.Received.size(), 2u);

    // A dropped send does not move the guard: 1001 ms after the first send ended, it goes out.
    converter.Clock.Advance(201);
    EXPECT_TRUE(send().Ok);
    EXPECT_EQ(converter.Device.Received.size(), 4u);
}

TEST(SendKeyMap, GuardBoundaryAndWrapAround)
{
    SendGuard guard;
    EXPECT_TRUE(guard.Allows(0));   // nothing sent yet
    guard.Arm(5000);
    EXPECT_FALSE(guard.Allows(6000));   // exactly 1000 ms: dropped
    EXPECT_TRUE(guard.Allows(6001));
    guard.Arm(0xFFFFFF00u);             // the tick count wraps around
    EXPECT_FALSE(guard.Allows(0x00000100u));   // 512 ms later
    EXPECT_TRUE(guard.Allows(0x00000300u));    // 1024 ms later
}

// Two key map windows share the process's guard: a send from one within
// 1000 ms of a send from the other is dropped as well.
TEST(SendKeyMap, TwoFormsShareOneGuard)
{
    EmulatedConverter converter;
    SendGuard shared;
    ASSERT_TRUE(SendKeyMap(converter.Link, converter.Ui, converter.Clock, shared, SampleRequest(1)).Ok);
    converter.Clock.Advance(500);
    EXPECT_TRUE(SendKeyMap(converter.Link, converter.Ui, converter.Clock, shared, SampleRequest(2)).Dropped);
    EXPECT_EQ(converter.Device.Received.size(), 2u);
}

// The send guard counts from the end of a send: the time spent in the send
// itself (here its message box) does not count.
TEST(SendKeyMap, GuardCountsFromTheEndOfTheSend)
{
    struct SlowUi final : FlowUi {
        FakeClock* Clock = nullptr;
        void Message(const std::string&, MessageKind) override { Clock->Advance(5000); }   // the user reads the box
    };
    EmulatedConverter converter;
    SlowUi ui;
    ui.Clock = &converter.Clock;
    SendGuard guard;
    ASSERT_TRUE(SendKeyMap(converter.Link, ui, converter.Clock, guard, SampleRequest(1)).Ok);
    converter.Clock.Advance(900);
    EXPECT_TRUE(SendKeyMap(converter.Link, ui, converter.Clock, guard, SampleRequest(1)).Dropped);
}

} // namespace
} // namespace zorvat::test
