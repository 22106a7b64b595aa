// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
// zorvatctl's device commands run as a user runs them, against the converter
// emulator (--device emulator:STATEFILE). The emulator's state file gives the
// reports the converter received and carries the faults a test sets.
#include "CliRunner.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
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
// Nor write the record of the converter's memories into the user's home (the
// fixture gives each test a folder of its own).
const bool kScratchState = [] {
    const fs::path state = fs::temp_directory_path() / ("zorvatctl-state-" + std::to_string(::getpid()));
    return ::setenv("XDG_STATE_HOME", state.c_str(), 1) == 0;
}();

const std::string kKeyTable = ZORVAT_TEST_DATA "/cli/small-keytable.csv";
// Three keys and every setting in range; the cli/ file of the same keys has
// settings out of range, which a send refuses.
const std::string kThreeKeys = ZORVAT_TEST_DATA "/device/three-keys-in-range.km";
const std::string kOutOfRange = ZORVAT_TEST_DATA "/cli/three-keys.km";

using cli_test::ReadAll;
using cli_test::Result;

class DeviceCli : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_dir = cli_test::MakeTestDir("zorvatctl-device-");
        m_state = m_dir / "converter.json";
        // The record of what the converter's memories hold goes here, never
        // into the user's home.
        ::setenv("XDG_STATE_HOME", (m_dir / "state").c_str(), 1);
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

    // Replaced in one step, as the emulator saves it: a command that reads it
    // meanwhile (devices --watch) never sees half a file.
    void SetFaults(const json& faults)
    {
        const fs::path next = m_dir / "converter.json.next";
        std::ofstream(next) << json{{"faults", faults}}.dump();
        fs::rename(next, m_state);
    }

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
    EXPECT_EQ(sync.Out, (m_dir / "TemporaryFiles" / "SynKeymap1.km").string() + "\n" + file2.string() +
                            "\n存储 1：未知；存储 2：未知\n");
    // The slot list and the mouse values of the file sent come back.
    const std::string original = ReadAll(kThreeKeys);
    const std::string back = ReadAll(file2);
    const auto oder = [](const std::string& text) {
        const auto at = text.find("Oder=");
        return text.substr(at, text.find_first_of("\r\n", at) - at);
    };
    EXPECT_EQ(oder(back), oder(original));
    EXPECT_EQ(Received().size(), 6u); // two writes, four read requests
}

// A verified send is recorded for the converter (the emulator gives no serial
// number: its port); devices and sync say what each memory holds.
TEST_F(DeviceCli, AVerifiedSendIsReportedByDevicesAndSync)
{
    ASSERT_EQ(Run({"send", kThreeKeys, "--map", "1", "--verify"}).Exit, 0);
    const json record = json::parse(ReadAll(m_dir / "state" / "zorvatkey" / "memories.json"));
    EXPECT_EQ(record.at("converters").at("port:1-2").at("memory1").at("file"),
              fs::path(kThreeKeys).lexically_normal().string());

    const json devices = json::parse(Run({"devices", "--json"}).Out);
    ASSERT_EQ(devices.size(), 1u);
    EXPECT_EQ(devices[0].at("portPath"), "1-2");
    EXPECT_EQ(devices[0].at("memories")[0].at("name"), "three-keys-in-range.km");
    EXPECT_TRUE(devices[0].at("memories")[1].is_null());

    const Result sync = Run({"sync"});
    ASSERT_EQ(sync.Exit, 0) << sync.Err;
    EXPECT_NE(sync.Out.find("\n存储 1：three-keys-in-range.km，"), std::string::npos) << sync.Out;
    EXPECT_NE(sync.Out.find("；存储 2：未知\n"), std::string::npos) << sync.Out;
    const json synced = json::parse(Run({"--json", "sync"}).Out);
    EXPECT_EQ(synced.at("memories")[0].at("title"), "three-keys-in-range.km");
    EXPECT_TRUE(synced.at("memories")[1].is_null());

    // A damaged record: a warning, and the command works on.
    std::ofstream(m_dir / "state" / "zorvatkey" / "memories.json") << "{";
    const Result damaged = Run({"--json", "sync"});
    EXPECT_EQ(damaged.Exit, 0);
    EXPECT_NE(damaged.Err.find("已忽略损坏的转换器存储记录"), std::string::npos) << damaged.Err;
    EXPECT_TRUE(json::parse(damaged.Out).at("memories")[0].is_null());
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
    // The state keeps the transfer as its size and digest, not its reports.
    const json state = json::parse(ReadAll(m_state));
    EXPECT_TRUE(state.at("received").empty());
    EXPECT_EQ(state.at("binaryReports"), 4); // two data reports, last data, end
    EXPECT_EQ(state.at("lastFirmware").at("bytes"), 3 * 47);
    EXPECT_EQ(state.at("lastFirmware").at("complete"), true);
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
        {"send without permission",
         {{"openError", "permission"}},
         {"send", kThreeKeys, "--map", "1"},
         {"udevadm control --reload-rules", "无法打开转换器进行写入：没有权限打开转换器",
          "cause: permission"}},
        {"sync, third request silent",
         {{"silentOn", {"0x83"}}, {"quiet", true}},
         {"sync"},
         {"同步失败\n", "请求 0x83"}},
        {"load-bin into a busy converter",
         {{"openError", "busy"}},
         {"load-bin", "fw.bin"},
         {"无法找到设备！！\n原因：转换器正被其他程序占用\n", "cause: busy"}},
        {"upper-case .BIN",
         json::object(),
         {"load-bin", "fw.BIN"},
         {"这不是 Zorvat Bin 文件\n文件名必须以小写的“.bin”结尾。\n"}},
        {"empty .bin", json::object(), {"load-bin", "empty.bin"}, {"这个 Bin 文件是空的，没有发送。\n"}},
        {"load-bin, unplugged midway",
         {{"unplugAfter", 1}},
         {"load-bin", "fw.bin"},
         {"写入失败\n原因：转换器已被拔出\n请重新插拔转换器，然后再次发送这个文件。\n"}},
        {"sync, unplugged midway",
         {{"unplugAfter", 2}},
         {"sync"},
         {"同步失败\n原因：转换器已被拔出\n", "cause: unplugged"}},
        {"send with settings out of range: nothing sent",
         json::object(),
         {"send", kOutOfRange, "--map", "1"},
         {"设置超出范围，没有发送", "DeadZone12 = 200 (1..100)"}},
        {"send of a missing file", json::object(), {"send", "missing.km", "--map", "1"}, {"missing.km"}},
    };
    std::ofstream(m_dir / "fw.bin") << "x";
    std::ofstream(m_dir / "empty.bin") << "";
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
    // A key map with settings out of range never reaches the converter: the
    // emulator's state file is not even opened.
    SetFaults(json::object());
    const std::string before = ReadAll(m_state);
    EXPECT_EQ(Run({"send", kOutOfRange, "--map", "1"}).Exit, 1);
    EXPECT_EQ(ReadAll(m_state), before);
}

// A busy converter is reported as busy by every command, in text and JSON.
// The converter's results in English: done, failures, causes and the udev hint.
TEST_F(DeviceCli, EnglishResultsWithLangEn)
{
    struct Case {
        json Faults;
        std::vector<std::string> Args;
        const char* Says;
    };
    const std::vector<Case> cases = {
        {json::object(), {"send", kThreeKeys, "--map", "1", "--verify"}, "Done, verified\n"},
        {{{"absent", true}}, {"sync"}, "No device found!\nSync failed\n"},
        {{{"openError", "busy"}},
         {"load-bin", "fw.bin"},
         "Cause: the converter is in use by another program"},
        {{{"openError", "permission"}},
         {"send", kThreeKeys, "--map", "1"},
         "Run zorvatctl install-udev-rule"},
        {{{"unplugAfter", 1}}, {"load-bin", "fw.bin"}, "Unplug the converter, plug it in again"},
    };
    std::ofstream(m_dir / "fw.bin") << "x";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Says);
        SetFaults(c.Faults);
        std::vector<std::string> args{"--lang", "en"};
        args.insert(args.end(), c.Args.begin(), c.Args.end());
        const Result result = Run(args);
        const std::string all = result.Out + result.Err;
        EXPECT_NE(all.find(c.Says), std::string::npos) << all;
        for (unsigned char ch : all)
            ASSERT_LT(ch, 0x80) << all;
    }
}

TEST_F(DeviceCli, BusyIsSaidOnEveryCommand)
{
    std::ofstream(m_dir / "fw.bin") << "x";
    SetFaults({{"openError", "busy"}});
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{"send", kThreeKeys, "--map", "1"},
                                               {"verify", kThreeKeys, "--map", "2"},
                                               {"sync"},
                                               {"load-bin", "fw.bin"}}) {
        SCOPED_TRACE(args[0]);
        const Result text = Run(args);
        EXPECT_EQ(text.Exit, 1);
        EXPECT_NE(text.Err.find("原因：转换器正被其他程序占用"), std::string::npos) << text.Err;
        std::vector<std::string> jsonArgs{"--json"};
        jsonArgs.insert(jsonArgs.end(), args.begin(), args.end());
        const Result machine = Run(jsonArgs);
        EXPECT_EQ(machine.Exit, 1);
        const json out = json::parse(machine.Out);
        EXPECT_EQ(out.at("ok"), false);
        EXPECT_EQ(out.at("cause"), "busy");
    }
}

// send --verify reads the key map back; verify compares without writing and
// lists on stderr what the converter holds otherwise.
TEST_F(DeviceCli, VerifyComparesWithTheConverter)
{
    const Result sent = Run({"send", kThreeKeys, "--map", "1", "--verify"});
    ASSERT_EQ(sent.Exit, 0) << sent.Err;
    EXPECT_EQ(sent.Out, "完成，已校验\n");
    auto commands = [&] {
        std::vector<std::string> list;
        for (const std::string& report : Received())
            list.push_back(report.substr(2, 2));
        return list;
    };
    EXPECT_EQ(commands(), (std::vector<std::string>{"11", "12", "81", "82"}));

    const Result same = Run({"--json", "verify", kThreeKeys, "--map", "1"});
    ASSERT_EQ(same.Exit, 0) << same.Err;
    EXPECT_EQ(json::parse(same.Out).at("verified"), true);
    EXPECT_EQ(commands().size(), 6u); // two more read requests, no write

    // Memory 2 still holds a fresh converter's key map.
    const Result other = Run({"verify", kThreeKeys, "--map", "2"});
    EXPECT_EQ(other.Exit, 1);
    EXPECT_EQ(other.Out, "");
    // verify sends nothing: it speaks of the file and its values.
    EXPECT_NE(other.Err.find("校验失败：转换器中的键映射与文件的不同\nSelect：文件 A，读回 （无）\n"),
              std::string::npos)
        << other.Err;
    EXPECT_NE(other.Err.find("狙击模式 盲区 1：文件 20，读回 29"), std::string::npos) << other.Err;
    // In English the differences are English in the JSON too.
    const Result english = Run({"--lang", "en", "--json", "verify", kThreeKeys, "--map", "2"});
    const json differences = json::parse(english.Out).at("differences");
    EXPECT_EQ(differences.at(0), "Select: file A, read back (none)");
    EXPECT_NE(
        std::find(differences.begin(), differences.end(), "Sniper mode Dead zone 1: file 20, read back 29"),
        differences.end())
        << differences.dump();
    const std::vector<std::string> after = commands();
    EXPECT_EQ(std::vector<std::string>(after.end() - 2, after.end()), (std::vector<std::string>{"83", "84"}));
}

// A send whose key table cannot give the key map's device bytes would write
// zeros where keys should be: nothing reaches the converter, and it says why.
TEST_F(DeviceCli, SendWithoutAUsableKeyTableSendsNothing)
{
    std::ofstream(m_dir / "header-only.csv") << "Name,KeyCode,DeviceByte1,DeviceByte2\n";
    const std::string beyond = ZORVAT_TEST_DATA "/cli/index-beyond-table.km"; // Start: row 9999
    struct Case {
        std::string KeyTable;
        std::string File;
        std::string Why;
    };
    const std::vector<Case> cases = {
        {"missing.csv", kThreeKeys, "键表无法载入。"},
        {"header-only.csv", kThreeKeys, "键表是空的。"},
        {kKeyTable, beyond, "输入 Start 的按键在键表第 9999 行，但键表只有 4 行。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.KeyTable + " " + c.File);
        SetFaults(json::object());
        const Result result =
            cli_test::RunCaptured({ZORVATCTL_PATH, "--keytable", c.KeyTable, "--device",
                                   "emulator:" + m_state.string(), "send", c.File, "--map", "1", "--verify"},
                                  m_dir, true);
        EXPECT_EQ(result.Exit, 1);
        EXPECT_EQ(result.Out, "");
        EXPECT_NE(result.Err.find("KeyTable Error!!\n" + c.Why + "\n没有发送任何内容。\n"), std::string::npos)
            << result.Err;
        const json state = json::parse(ReadAll(m_state));
        EXPECT_TRUE(!state.contains("received") || state.at("received").empty()) << state.dump();
    }
    const Result english =
        cli_test::RunCaptured({ZORVATCTL_PATH, "--lang", "en", "--keytable", "missing.csv", "--device",
                               "emulator:" + m_state.string(), "send", kThreeKeys, "--map", "1"},
                              m_dir, true);
    EXPECT_NE(english.Err.find("KeyTable Error!!\nThe key table could not be loaded.\nNothing was sent.\n"),
              std::string::npos)
        << english.Err;
}

// However often the converter repeats a reply, the next request's answer is
// its own: the key map sent is what is read back and synced.
TEST_F(DeviceCli, RepliesRepeatedBeyondAnyCountAreNotTakenForTheNextAnswer)
{
    SetFaults({{"repeatReplies", 1000}});
    const Result send = Run({"send", kThreeKeys, "--map", "2", "--verify"});
    EXPECT_EQ(send.Exit, 0) << send.Err;
    EXPECT_EQ(send.Out, "完成，已校验\n");
    const Result sync = Run({"sync", "--dir", m_dir.string()});
    ASSERT_EQ(sync.Exit, 0) << sync.Err;
    EXPECT_NE(ReadAll(m_dir / "TemporaryFiles" / "SynKeymap2.km").find("Oder=1,2,3,0"), std::string::npos);
}

// A sync into a folder where TemporaryFiles cannot be made blames the folder.
TEST_F(DeviceCli, SyncIntoAFolderThatCannotBeWrittenSaysSo)
{
    std::ofstream(m_dir / "TemporaryFiles") << "a file where the folder should be";
    const Result sync = Run({"sync", "--dir", m_dir.string()});
    EXPECT_EQ(sync.Exit, 1);
    EXPECT_NE(sync.Err.find("无法写入文件夹 " + (m_dir / "TemporaryFiles").string() + "\n"),
              std::string::npos)
        << sync.Err;
}

TEST_F(DeviceCli, DevicesListsTheConverterAndWhyItCannotBeOpened)
{
    const Result ready = Run({"devices"});
    ASSERT_EQ(ready.Exit, 0) << ready.Err;
    EXPECT_NE(ready.Out.find("bus 001 address 002  054c:0268  可以使用"), std::string::npos) << ready.Out;

    SetFaults({{"openError", "permission"}});
    const Result denied = Run({"devices", "--json"});
    ASSERT_EQ(denied.Exit, 0) << denied.Err;
    const json list = json::parse(denied.Out);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].at("openable"), false);
    EXPECT_EQ(list[0].at("error"), "permission"); // the cause key, as everywhere in --json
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
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{"send", kThreeKeys, "--map", "3"},
                                               {"send", kThreeKeys},
                                               {"load-bin"},
                                               {"--device", "hid", "devices"},
                                               {"--device", "emulator:", "sync"}}) {
        const Result result = Run(args, args[0] != "--device");
        EXPECT_EQ(result.Exit, 2) << args[0] << ' ' << args[1];
        EXPECT_FALSE(result.Err.empty());
    }
}

// SIGINT, SIGTERM and SIGHUP during a sync: the command ends at the next safe
// point, gives the converter back (the emulator keeps in its state file
// whether a command still holds it), and exits 128 + the signal.
TEST_F(DeviceCli, SignalDuringSyncGivesTheConverterBack)
{
    struct Case {
        int Signal;
        int Exit;
    };
    for (const Case c : {Case{SIGINT, 130}, Case{SIGTERM, 143}, Case{SIGHUP, 129}}) {
        SCOPED_TRACE(c.Signal);
        // The second request gets no answer: the sync waits up to 2 s there.
        SetFaults({{"silentOn", {"0x82"}}, {"quiet", true}});
        const fs::path out = m_dir / "out", err = m_dir / "err";
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::freopen(out.c_str(), "w", stdout);
            ::freopen(err.c_str(), "w", stderr);
            ::chdir(m_dir.c_str());
            const std::string device = "emulator:" + m_state.string();
            ::execl(ZORVATCTL_PATH, ZORVATCTL_PATH, "--keytable", kKeyTable.c_str(), "--device",
                    device.c_str(), "sync", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        // Wait until the command holds the converter and has sent the second request.
        bool holding = false;
        for (int i = 0; i < 500 && !holding; ++i) {
            ::usleep(10000);
            const std::string state = ReadAll(m_state);
            holding = state.find("\"detached\"") != std::string::npos;
        }
        ::usleep(200000);
        ASSERT_TRUE(holding);
        ::kill(child, c.Signal);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
        EXPECT_EQ(WEXITSTATUS(status), c.Exit);
        const json state = json::parse(ReadAll(m_state));
        EXPECT_EQ(state.at("kernelDriver"), "attached");
        const std::vector<std::string> received = state.at("received");
        ASSERT_EQ(received.size(), 2u); // 0x81, 0x82: nothing after the signal
        EXPECT_EQ(received[1].substr(0, 4), "0182");
        EXPECT_NE(ReadAll(err).find("已中断；转换器已释放"), std::string::npos) << ReadAll(err);
        EXPECT_EQ(ReadAll(err).find("同步失败"), std::string::npos) << ReadAll(err);
        EXPECT_FALSE(fs::exists(m_dir / "TemporaryFiles" / "SynKeymap1.km"));
    }
}

// A session recorded with --trace against the emulator (tests/data/device/
// recorded) played back: every report the commands send now must be the one
// recorded, byte for byte, and in the same order with the same opens, reads
// and closes; the replies come from the recording.
TEST_F(DeviceCli, RecordedSessionReplaysByteForByte)
{
    const std::string recorded = ZORVAT_TEST_DATA "/device/recorded/";
    struct Case {
        const char* Trace;
        std::vector<std::string> Args;
        std::string Out;
    };
    const std::vector<Case> cases = {
        {"send-verify.trace", {"send", kThreeKeys, "--map", "2", "--verify"}, "完成，已校验\n"},
        {"verify.trace", {"verify", kThreeKeys, "--map", "2"}, "完成，已校验\n"},
        {"sync.trace",
         {"sync", "--dir", m_dir.string()},
         (m_dir / "TemporaryFiles" / "SynKeymap1.km").string() + "\n" +
             (m_dir / "TemporaryFiles" / "SynKeymap2.km").string() +
             "\n存储 1：未知；存储 2：未知\n"}, // a recorded session names no converter
        {"load-bin.trace", {"load-bin", recorded + "firmware.bin"}, "完成\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Trace);
        std::vector<std::string> args{"--device", "replay:" + recorded + c.Trace};
        args.insert(args.end(), c.Args.begin(), c.Args.end());
        const Result result = Run(args, false);
        EXPECT_EQ(result.Exit, 0) << result.Err;
        EXPECT_EQ(result.Out, c.Out);
    }
    // The sync files hold what the recorded replies carry: the key map sent.
    EXPECT_NE(ReadAll(m_dir / "TemporaryFiles" / "SynKeymap2.km").find("Oder=1,2,3,0"), std::string::npos);

    // A command that sends other bytes than recorded fails and says where.
    const Result other = Run(
        {"--device", "replay:" + recorded + "send-verify.trace", "send", kThreeKeys, "--map", "1"}, false);
    EXPECT_EQ(other.Exit, 1);
    EXPECT_NE(other.Err.find("not in the recorded session"), std::string::npos) << other.Err;
    // One that leaves out part of the recording (here the read-back) fails too.
    const Result shorter = Run(
        {"--device", "replay:" + recorded + "send-verify.trace", "send", kThreeKeys, "--map", "2"}, false);
    EXPECT_EQ(shorter.Exit, 1);
    EXPECT_EQ(shorter.Out, "");
    EXPECT_NE(shorter.Err.find("回放的会话与录制的不同。\n与录制不同之处：line 7: closed write"),
              std::string::npos)
        << shorter.Err;
}

// devices --watch follows the emulated converter being unplugged, plugged in
// without permission and given permission, a line per change, until Ctrl-C.
TEST_F(DeviceCli, DevicesWatchPrintsALinePerChange)
{
    SetFaults(json::object());
    const fs::path out = m_dir / "watch.out";
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::freopen(out.c_str(), "w", stdout);
        ::freopen((m_dir / "watch.err").c_str(), "w", stderr);
        const std::string device = "emulator:" + m_state.string();
        ::execl(ZORVATCTL_PATH, ZORVATCTL_PATH, "--device", device.c_str(), "devices", "--watch",
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    const auto waitFor = [&](const std::string& text) {
        for (int i = 0; i < 400; ++i) {
            if (ReadAll(out).find(text) != std::string::npos)
                return true;
            ::usleep(10000);
        }
        return false;
    };
    EXPECT_TRUE(waitFor(" 已连接 emulator:1-2\n"));
    SetFaults({{"absent", true}});
    EXPECT_TRUE(waitFor(" 未连接\n"));
    SetFaults({{"openError", "permission"}});
    EXPECT_TRUE(waitFor(" 无法访问 emulator:1-2：没有权限打开转换器\n"));
    // A state file that does not parse is not an absent converter.
    const fs::path next = m_dir / "converter.json.next";
    std::ofstream(next) << "{not json";
    fs::rename(next, m_state);
    EXPECT_TRUE(waitFor(" 无法使用设备："));
    ::kill(child, SIGINT);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 130);
    // One line per change, none for the polls in between.
    const std::string lines = ReadAll(out);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 4) << lines;
    EXPECT_EQ(lines.find(" absent\n", lines.find("没有权限打开转换器")), std::string::npos) << lines;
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
