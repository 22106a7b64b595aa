// zorvatctl's device commands run as a user runs them, against the converter
// emulator (--device emulator:STATEFILE). The emulator's state file gives the
// reports the converter received and carries the faults a test sets.
#include "CliRunner.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// zorvatctl started from here must never reach a real converter: with this set,
// a USB link stops the program with a message.
const bool kRealUsbForbidden = [] { return ::setenv("ZORVAT_FORBID_USB", "1", 1) == 0; }();

const std::string kKeyTable = ZORVAT_TEST_DATA "/cli/small-keytable.csv";
const std::string kThreeKeys = ZORVAT_TEST_DATA "/cli/three-keys.km";

using cli_test::ReadAll;
using cli_test::Result;

class DeviceCli : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_dir = cli_test::MakeTestDir("zorvatctl-device-");
        m_state = m_dir / "converter.json";
    }
    void TearDown() override { fs::remove_all(m_dir); }

    // Runs zorvatctl in the test's folder with the emulator as its converter.
    Result Run(const std::vector<std::string>& args, bool emulator = true)
    {
        std::vector<std::string> words{ZORVATCTL_PATH, "--keytable", kKeyTable};
        if (emulator)
            words.insert(words.end(), {"--device", "emulator:" + m_state.string()});
        words.insert(words.end(), args.begin(), args.end());
        return cli_test::RunCaptured(words, m_dir, true);
    }

    void SetFaults(const json& faults) { std::ofstream(m_state) << json{{"faults", faults}}.dump(); }

    // The reports the emulated converter received, as hex lines.
    std::vector<std::string> Received() { return json::parse(ReadAll(m_state)).at("received"); }

    fs::path m_dir;
    fs::path m_state;
};

TEST_F(DeviceCli, SendThenSyncReadsTheKeyMapBack)
{
    const Result send = Run({"send", kThreeKeys, "--map", "2"});
    ASSERT_EQ(send.Exit, 0) << send.Err;
    EXPECT_EQ(send.Out, "完成\n");
    const auto sent = Received();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].substr(0, 4), "0121");
    EXPECT_EQ(sent[1].substr(0, 4), "0122");

    const Result sync = Run({"sync", "--dir", m_dir.string()});
    ASSERT_EQ(sync.Exit, 0) << sync.Err;
    const fs::path file2 = m_dir / "TemporaryFiles" / "SynKeymap2.km";
    EXPECT_EQ(sync.Out, (m_dir / "TemporaryFiles" / "SynKeymap1.km").string() + "\n" + file2.string() + "\n");
    // The slot list and the mouse values of the file sent come back.
    const std::string original = ReadAll(kThreeKeys);
    const std::string back = ReadAll(file2);
    const auto oder = [](const std::string& text) {
        const auto at = text.find("Oder=");
        return text.substr(at, text.find_first_of("\r\n", at) - at);
    };
    EXPECT_EQ(oder(back), oder(original));
    EXPECT_EQ(Received().size(), 6u);   // two writes, four read requests
}

TEST_F(DeviceCli, SyncDefaultsToTheCurrentFolder)
{
    const Result sync = Run({"--json", "sync"});
    ASSERT_EQ(sync.Exit, 0) << sync.Err;
    EXPECT_EQ(json::parse(sync.Out).at("files").size(), 2u);
    EXPECT_TRUE(fs::exists(m_dir / "TemporaryFiles" / "SynKeymap1.km"));
}

TEST_F(DeviceCli, LoadBinSendsTheFileAndShowsNoBarOffATerminal)
{
    std::ofstream(m_dir / "fw.bin", std::ios::binary) << std::string(100, 'x');
    const Result load = Run({"load-bin", "fw.bin"});
    ASSERT_EQ(load.Exit, 0) << load.Err;
    EXPECT_EQ(load.Out, "完成\n");
    EXPECT_EQ(load.Err, "");
    const auto sent = Received();
    ASSERT_EQ(sent.size(), 4u);   // two data reports, last data, end
    EXPECT_EQ(sent[3], "01cd" + std::string(94, 'f'));
}

// Failures: exit 1, the flow's messages in order on stderr, then why.
TEST_F(DeviceCli, FailuresExitOneWithTheirMessages)
{
    struct Case {
        const char* Name;
        json Faults;
        std::vector<std::string> Args;
        std::vector<std::string> InOrder;
    };
    std::ofstream(m_dir / "fw.BIN") << "x";
    const std::vector<Case> cases = {
        {"sync without converter", {{"absent", true}}, {"sync"}, {"没有找到设备！\n同步失败\n"}},
        {"send without permission", {{"openError", "permission"}}, {"send", kThreeKeys, "--map", "1"},
         {"udevadm control --reload-rules", "permission denied"}},
        {"sync, third request silent", {{"silentOn", {"0x83"}}, {"quiet", true}}, {"sync"},
         {"同步失败\n", "request 0x83"}},
        {"load-bin into a busy converter", {{"openError", "busy"}}, {"load-bin", "fw.bin"}, {"无法找到设备！！\n"}},
        {"upper-case .BIN", json::object(), {"load-bin", "fw.BIN"}, {"这不是 Zorvat Bin 文件\n"}},
        {"send of a missing file", json::object(), {"send", "missing.km", "--map", "1"}, {"missing.km"}},
    };
    std::ofstream(m_dir / "fw.bin") << "x";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        SetFaults(c.Faults);
        const Result result = Run(c.Args);
        EXPECT_EQ(result.Exit, 1);
        EXPECT_EQ(result.Out, "");
        std::size_t at = 0;
        for (const std::string& text : c.InOrder) {
            at = result.Err.find(text, at);
            ASSERT_NE(at, std::string::npos) << text << " in:\n" << result.Err;
        }
    }
}

TEST_F(DeviceCli, DevicesListsTheConverterAndWhyItCannotBeOpened)
{
    const Result ready = Run({"devices"});
    ASSERT_EQ(ready.Exit, 0) << ready.Err;
    EXPECT_NE(ready.Out.find("bus 001 address 002  054c:0268  ready"), std::string::npos) << ready.Out;

    SetFaults({{"openError", "permission"}});
    const Result denied = Run({"devices", "--json"});
    ASSERT_EQ(denied.Exit, 0) << denied.Err;
    const json list = json::parse(denied.Out);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].at("openable"), false);
    EXPECT_EQ(list[0].at("error"), "permission denied");
    EXPECT_EQ(list[0].at("bus"), 1);
    EXPECT_NE(denied.Err.find("udevadm trigger"), std::string::npos);

    SetFaults({{"absent", true}});
    EXPECT_EQ(json::parse(Run({"devices", "--json"}).Out), json::array());
}

TEST_F(DeviceCli, TraceLogsEveryReportWithATimeStamp)
{
    const Result send = Run({"--trace", "send", kThreeKeys, "--map", "1"});
    ASSERT_EQ(send.Exit, 0) << send.Err;
    const auto sent = Received();
    for (const std::string& report : sent)
        EXPECT_NE(send.Err.find(" send " + report + "\n"), std::string::npos) << send.Err;
    EXPECT_NE(send.Err.find(":"), std::string::npos);
}

TEST_F(DeviceCli, UsageErrorsExitTwo)
{
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"send", kThreeKeys, "--map", "3"}, {"send", kThreeKeys}, {"load-bin"}, {"--device", "hid", "devices"},
             {"--device", "emulator:", "sync"}}) {
        const Result result = Run(args, args[0] != "--device");
        EXPECT_EQ(result.Exit, 2) << args[0] << ' ' << args[1];
        EXPECT_FALSE(result.Err.empty());
    }
}

// The guard that keeps tests off real hardware: the default device is the real
// converter, and reaching for it here stops zorvatctl with a message.
TEST_F(DeviceCli, RealUsbFromATestFailsLoudly)
{
    const Result result = Run({"devices"}, false);
    EXPECT_NE(result.Exit, 0);
    EXPECT_NE(result.Err.find("real USB access in a test program"), std::string::npos) << result.Err;
}

} // namespace
