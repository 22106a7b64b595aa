// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
// zorvatctl run as a user runs it: a real process, its exit status, stdout and
// stderr. JSON output is parsed (the parser also rejects text that is not UTF-8).
#include "CliRunner.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// The test data folder and the shipped key table come from the build as macros. The trailing slash
// lets file names be appended directly.
const std::string kData = ZORVAT_TEST_DATA "/cli/";
const std::string kSmallTable = kData + "small-keytable.csv";
const std::string kRealTable = ZORVAT_SOURCE_KEYTABLE;

using cli_test::ReadAll;
using cli_test::Result;

// Splits on '\n'. A final newline yields no empty last line, because getline stops at end of
// input. A '\r' would stay at the end of its line.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

bool IsReportLine(const std::string& line)
{
    // A report printed as hex: 49 bytes give 98 digits. Only lowercase digits pass, so uppercase
    // output or a stray space fails the check.
    return line.size() == 98 && line.find_first_not_of("0123456789abcdef") == std::string::npos;
}

// A report written out byte by byte: 49 bytes, 0 where `bytes` names nothing.
std::string ReportHex(const std::map<int, std::vector<int>>& bytesAt, int fill = 0)
{
    // Bytes not named by `bytesAt` keep `fill`. Example: ReportHex({{0, {0x01, 0x11}}}) gives
    // "0111" followed by 94 zeros.
    std::array<int, 49> report;
    report.fill(fill);
    for (const auto& [offset, bytes] : bytesAt)
        for (std::size_t k = 0; k < bytes.size(); ++k)
            report[static_cast<std::size_t>(offset) + k] = bytes[k];
    static const char* digits = "0123456789abcdef";
    std::string hex;
    for (const int b : report) {
        // High nibble first, so 0xF1 becomes "f1" and 5 becomes "05".
        hex += digits[(b >> 4) & 0xF];
        hex += digits[b & 0xF];
    }
    return hex;
}

class Cli : public ::testing::Test {
protected:
    // The folder name holds this process's id and the test's name, so tests in one run, or runs
    // side by side, never share files.
    void SetUp() override { m_dir = cli_test::MakeTestDir("zorvatctl-test-"); }
    // Removes the folder with everything the program wrote into it.
    void TearDown() override { fs::remove_all(m_dir); }

    // Runs zorvatctl with `args`; stdout goes to `stdoutPath` when given.
    Result Run(const std::vector<std::string>& args, const std::string& stdoutPath = {})
    {
        std::vector<std::string> words{ZORVATCTL_PATH};
        words.insert(words.end(), args.begin(), args.end());
        // startInDir is false: the program runs in this process's folder, and only its stdout and
        // stderr files go to m_dir.
        return cli_test::RunCaptured(words, m_dir, false, stdoutPath);
    }

    json RunJson(const std::vector<std::string>& args)
    {
        const Result result = Run(args);
        // EXPECT rather than ASSERT, so parsing still runs after a nonzero exit. Empty output then
        // makes json::parse throw, which fails the test as well.
        EXPECT_EQ(result.Exit, 0) << result.Err;
        return json::parse(result.Out); // throws on bad JSON or text that is not UTF-8
    }

    fs::path WriteFile(const std::string& name, const std::string& bytes)
    {
        const fs::path path = m_dir / name;
        // Writes the bytes unchanged, with no newline translation. The temporary stream closes at
        // the end of the statement, so the file is complete before its path is returned.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    fs::path m_dir;
};

// --- the command line itself ---------------------------------------------------

TEST_F(Cli, VersionAndHelpGoToStdoutWithSuccess)
{
    const Result version = Run({"--version"});
    EXPECT_EQ(version.Exit, 0);
    // The whole version line, newline included, must match exactly.
    EXPECT_EQ(version.Out, "zorvatctl 3.0.0\n");

    const Result help = Run({"--help"});
    EXPECT_EQ(help.Exit, 0);
    // Every command and global option must be named somewhere in the help text on stdout.
    for (const char* command : {"keytable", "show", "reports", "bin-reports", "--keytable", "--json"})
        EXPECT_NE(help.Out.find(command), std::string::npos) << command;
}

TEST_F(Cli, UsageErrorsExitTwoWithTheReasonAndWhereTheUsageIs)
{
    const std::string km = kData + "three-keys.km";
    struct Case {
        std::vector<std::string> Args;
        std::string Message; // what stderr must say besides where the usage is
    };
    // Each case pairs the arguments with the part of the message that names the reason. "--map"
    // alone covers 3, 0 and "one", whose wording is checked in
    // MisleadingInputsAreNamedForWhatTheyAre.
    const std::vector<Case> cases = {
        {{}, "没有给出命令"},
        {{"frobnicate"}, "未知的命令：frobnicate"},
        {{"show"}, "缺少 FILE"},
        {{"bin-reports"}, "缺少 FILE"},
        {{"reports", km}, "缺少 --map"},
        {{"reports", km, "--map", "3"}, "--map"},
        {{"reports", km, "--map", "0"}, "--map"},
        {{"reports", km, "--map", "one"}, "--map"},
        {{"--bogus", "keytable"}, "--bogus"},
        {{"keytable", "--bogus"}, "--bogus"},
        {{"show", km, "extra"}, "多余的参数：extra"},
        {{"--keytable"}, "--keytable 需要一个值"},
        {{"check"}, "缺少 FILE"},
        {{"set", km}, "缺少 ASSIGNMENT"},
    };
    for (const Case& c : cases) {
        std::string shown;
        for (const auto& arg : c.Args)
            shown += arg + " ";
        // A usage error must exit 2, leave stdout empty and put the "zorvatctl: " prefix, the
        // reason and a pointer to the usage on stderr.
        const Result result = Run(c.Args);
        EXPECT_EQ(result.Exit, 2) << shown;
        EXPECT_TRUE(result.Out.empty()) << shown;
        EXPECT_NE(result.Err.find("zorvatctl: "), std::string::npos) << shown << result.Err;
        EXPECT_NE(result.Err.find(c.Message), std::string::npos) << shown << result.Err;
        // One line on where the usage is, not the whole usage in English.
        EXPECT_NE(result.Err.find("查看用法"), std::string::npos) << shown << result.Err;
        EXPECT_EQ(result.Err.find("Usage:"), std::string::npos) << shown << result.Err;
    }
}

// --- keytable --------------------------------------------------------------------

TEST_F(Cli, KeyTableJsonOfTheShippedTable)
{
    // --json comes before the command here; GlobalOptionsAfterTheCommandAreTakenToo covers the
    // other order.
    const json doc = RunJson({"--keytable", kRealTable, "--json", "keytable"});
    ASSERT_TRUE(doc.is_object());
    EXPECT_EQ(doc.at("complete"), true);
    const json& rows = doc.at("rows");
    ASSERT_TRUE(rows.is_array());
    // More than 100 rows, and each row has exactly five fields. "index" must equal its position,
    // and b1 and b2 must be unsigned and at most 255.
    ASSERT_GT(rows.size(), 100u);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const json& row = rows[i];
        EXPECT_EQ(row.size(), 5u);
        EXPECT_EQ(row.at("index"), i);
        EXPECT_TRUE(row.at("name").is_string());
        EXPECT_TRUE(row.at("code").is_number_integer());
        EXPECT_TRUE(row.at("b1").is_number_unsigned() && row.at("b1") <= 255);
        EXPECT_TRUE(row.at("b2").is_number_unsigned() && row.at("b2") <= 255);
    }
    EXPECT_EQ(rows[0].at("name"), ""); // the empty key, "NULL" in the file
}

TEST_F(Cli, KeyTableSavedInTheChineseCodePageGivesUtf8Json)
{
    // "左键" in GBK (code page 936) is D7 F3 BC FC.
    const fs::path table = WriteFile("gbk-keytable.csv", "Name,KeyCode,DeviceByte1,DeviceByte2\r\n"
                                                         "NULL,0,00,00\r\n"
                                                         "\xD7\xF3\xBC\xFC,AA0,01,F1\r\n");
    const json rows = RunJson({"--keytable", table.string(), "--json", "keytable"}).at("rows");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].at("name"), "左键");
}

// A table read in part (a line that ends the load) still lists its rows,
// exit 0; one that cannot be read at all is a failure, not an empty table.
TEST_F(Cli, KeyTableReadInPartExitsZeroAndOneNotReadAtAllOne)
{
    // A line that stops the load still leaves the rows before it and exit 0. "complete" turns
    // false, and stderr mentions the key table.
    const Result partial = Run({"--keytable", kData + "keytable-leading-comma.csv", "--json", "keytable"});
    EXPECT_EQ(partial.Exit, 0);
    EXPECT_NE(partial.Err.find("键表"), std::string::npos) << partial.Err;
    const json doc = json::parse(partial.Out);
    EXPECT_EQ(doc.at("complete"), false);
    EXPECT_EQ(doc.at("rows").size(), 2u); // rows before the bad line stay

    // A FIFO with no writer, a folder and /dev/zero, which never ends, join a missing file. Each
    // must exit 1 with empty stdout and its path named on stderr.
    ASSERT_EQ(::mkfifo((m_dir / "fifo.csv").c_str(), 0600), 0);
    for (const std::string& table : {(m_dir / "no-such-table.csv").string(), m_dir.string(),
                                     (m_dir / "fifo.csv").string(), std::string("/dev/zero")}) {
        const Result result = Run({"--keytable", table, "keytable"});
        EXPECT_EQ(result.Exit, 1) << table;
        EXPECT_TRUE(result.Out.empty()) << table;
        EXPECT_NE(result.Err.find(table), std::string::npos) << table << result.Err;
    }
}

TEST_F(Cli, KeyTableTextShowsIndexNameCodeAndBytes)
{
    const Result result = Run({"--keytable", kSmallTable, "keytable"});
    EXPECT_EQ(result.Exit, 0) << result.Err;
    EXPECT_TRUE(result.Err.empty()) << result.Err;
    const auto lines = Lines(result.Out);
    // lines[0] is the heading and lines[1] is row 0, the empty key, so table row r+1 is at lines[r
    // + 2].
    ASSERT_EQ(lines.size(), 5u); // a heading and four rows
    struct Row {
        std::vector<std::string> Words;
    };
    const std::vector<Row> rows = {
        {{"1", "A", "0x41", "65", "0x04", "0x00"}},
        {{"2", "鼠标左键", "0xAA0", "2720", "0x01", "0xF1"}},
        {{"3", "滚轮 上", "0xAA5", "2725", "0x02", "0xF2"}},
    };
    for (std::size_t r = 0; r < rows.size(); ++r) {
        std::size_t at = 0;
        for (const std::string& word : rows[r].Words) {
            // Each word is searched from where the previous one starts, so the words must appear
            // in this order along the line. Row "A" gives index 1, name, code 0x41 and 65, then
            // bytes 0x04 and 0x00.
            at = lines[r + 2].find(word, at);
            ASSERT_NE(at, std::string::npos) << word << " in " << lines[r + 2];
        }
    }
}

TEST_F(Cli, LostOutputIsAFailure)
{
    // Writing to /dev/full fails with no space left. The program must notice the lost output and
    // exit 1 with a message, rather than report success.
    const Result result = Run({"--keytable", kRealTable, "keytable"}, "/dev/full");
    EXPECT_EQ(result.Exit, 1);
    EXPECT_FALSE(result.Err.empty());
}

// --- show ------------------------------------------------------------------------

TEST_F(Cli, ShowJsonReadsFilesAsOpenDoes)
{
    struct Case {
        std::string File;
        // Fixed sizes: 22 slots and 9 mouse values per group. A case written as {} gets all zeros,
        // as the empty key maps expect.
        std::array<int, 22> Slots;
        std::array<std::string, 22> Names;
        std::array<int, 22> B1;
        std::array<int, 22> B2;
        std::array<int, 9> Mouse1;
        std::array<int, 9> Mouse2;
        std::vector<std::string> Warnings; // words stderr must hold; empty: stderr empty
    };
    // small-keytable.csv: 0 empty key, 1 "A" 04/00, 2 "鼠标左键" 01/F1, 3 "滚轮 上" 02/F2.
    const std::vector<Case> cases = {
        {"three-keys.km",
         {1, 2, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2},
         {"A", "鼠标左键", "滚轮 上", "", "", "", "", "", "", "", "",
          "",  "",         "",        "", "", "", "", "", "", "", "鼠标左键"},
         {4, 1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1},
         {0, 0xF1, 0xF2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xF1},
         {29, 14, 25, 14, 29, 2, 4, 10, 127},
         {200, 300, -1, 0, 29, 4, 8, 10, 127},
         {}},
        // No slot list: slots stay 0 and show row 0; a missing setting reads 1.
        {"no-slot-list.km", {}, {}, {}, {}, {50, 1, 1, 1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1, 1, 1, 100}, {}},
        {"empty.km", {}, {}, {}, {}, {1, 1, 1, 1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1, 1, 1, 1}, {}},
        // -2 becomes 0; 9999 is beyond the table: kept, no name, device bytes 0, reported.
        {"index-beyond-table.km",
         {0, 1, 1, 9999, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3},
         {"", "A", "A", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "滚轮 上"},
         {0, 4, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2},
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xF2},
         {1, 1, 1, 1, 1, 1, 1, 1, 1},
         {1, 1, 1, 1, 1, 1, 1, 1, 1},
         {"槽位 3", "9999", "4 行"}},
    };
    for (const Case& c : cases) {
        const Result result = Run({"--keytable", kSmallTable, "--json", "show", kData + c.File});
        ASSERT_EQ(result.Exit, 0) << c.File << result.Err;
        const json doc = json::parse(result.Out);
        // Seven keys: slots, names, b1, b2, mouse1 and mouse2, plus duplicates, which
        // ShowListsKeysOnSeveralInputsInTextAndJson reads.
        EXPECT_EQ(doc.size(), 7u) << c.File;
        EXPECT_EQ(doc.at("slots").get<std::vector<int>>(), std::vector<int>(c.Slots.begin(), c.Slots.end()))
            << c.File;
        EXPECT_EQ(doc.at("names").get<std::vector<std::string>>(),
                  std::vector<std::string>(c.Names.begin(), c.Names.end()))
            << c.File;
        EXPECT_EQ(doc.at("b1").get<std::vector<int>>(), std::vector<int>(c.B1.begin(), c.B1.end())) << c.File;
        EXPECT_EQ(doc.at("b2").get<std::vector<int>>(), std::vector<int>(c.B2.begin(), c.B2.end())) << c.File;
        EXPECT_EQ(doc.at("mouse1").get<std::vector<int>>(),
                  std::vector<int>(c.Mouse1.begin(), c.Mouse1.end()))
            << c.File;
        EXPECT_EQ(doc.at("mouse2").get<std::vector<int>>(),
                  std::vector<int>(c.Mouse2.begin(), c.Mouse2.end()))
            << c.File;
        // No expected warnings means stderr must be empty, not merely free of the listed words.
        if (c.Warnings.empty()) {
            EXPECT_TRUE(result.Err.empty()) << c.File << result.Err;
        }
        for (const std::string& word : c.Warnings)
            EXPECT_NE(result.Err.find(word), std::string::npos)
                << c.File << ": " << word << " in " << result.Err;
    }
}

TEST_F(Cli, ShowAgreesWithTheShippedKeyTable)
{
    // Cross-check against the real table: each slot's name and bytes must equal those of the row
    // its index names.
    const json rows = RunJson({"--keytable", kRealTable, "--json", "keytable"}).at("rows");
    const json doc = RunJson({"--keytable", kRealTable, "--json", "show", kData + "three-keys.km"});
    for (std::size_t i = 0; i < 22; ++i) {
        // rows.at throws if a slot holds an index the table lacks, which fails the test.
        const json& row = rows.at(doc.at("slots")[i].get<std::size_t>());
        EXPECT_EQ(doc.at("names")[i], row.at("name")) << "slot " << i;
        EXPECT_EQ(doc.at("b1")[i], row.at("b1")) << "slot " << i;
        EXPECT_EQ(doc.at("b2")[i], row.at("b2")) << "slot " << i;
    }
}

TEST_F(Cli, ShowWithoutAKeyTableKeepsTheIndicesAndSaysWhy)
{
    // An unreadable key table is not fatal for show: exit 0, indices kept, names empty and bytes
    // 0. stderr names the file and says the table has no rows.
    const Result result =
        Run({"--keytable", (m_dir / "missing.csv").string(), "--json", "show", kData + "three-keys.km"});
    EXPECT_EQ(result.Exit, 0) << result.Err;
    const json doc = json::parse(result.Out);
    EXPECT_EQ(doc.at("slots")[0], 1);
    // 22 empty strings: without a table, no slot gets a name.
    EXPECT_EQ(doc.at("names").get<std::vector<std::string>>(), std::vector<std::string>(22));
    EXPECT_EQ(doc.at("b1").get<std::vector<int>>(), std::vector<int>(22));
    EXPECT_NE(result.Err.find("missing.csv"), std::string::npos) << result.Err;
    EXPECT_NE(result.Err.find("键表中没有任何行"), std::string::npos) << result.Err;
}

TEST_F(Cli, ShowTextListsSlotsAndBothMouseGroups)
{
    const Result result = Run({"--keytable", kSmallTable, "show", kData + "three-keys.km"});
    EXPECT_EQ(result.Exit, 0) << result.Err;
    // Text output must show inputs, key names, mouse group and setting labels, and the raw 300 of
    // three-keys.km.
    for (const char* text :
         {"Select", "鼠标左键", "滚轮 上", "查看模式", "狙击模式", "盲区 1", "转向速度限制", "300"})
        EXPECT_NE(result.Out.find(text), std::string::npos) << text << "\n" << result.Out;
}

// Under an English locale, or with --lang en, nothing Chinese is left in the
// text output: headings, inputs, key names, settings. --lang beats the locale.
TEST_F(Cli, EnglishOutputFollowsTheLocaleAndLang)
{
    auto run = [this](const std::string& locale, const std::vector<std::string>& args) {
        // env sets LC_ALL for this run alone, so the locale decides the language unless --lang is
        // given.
        std::vector<std::string> words{"env", "LC_ALL=" + locale, ZORVATCTL_PATH};
        words.insert(words.end(), args.begin(), args.end());
        return cli_test::RunCaptured(words, m_dir, false);
    };
    auto isAscii = [](const std::string& text) {
        // UTF-8 Chinese characters use only bytes of 0x80 and above, so all-ASCII output holds no
        // Chinese text.
        return std::all_of(text.begin(), text.end(),
                           [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    };
    const std::vector<std::vector<std::string>> commands = {
        {"--keytable", kSmallTable, "show", kData + "three-keys.km"},
        {"--keytable", kSmallTable, "check", kData + "three-keys.km"},
        {"--keytable", kRealTable, "keytable"},
    };
    for (const auto& args : commands) {
        // args[2] is the command word ("show", "check", "keytable"), so a failure names the
        // command it came from.
        SCOPED_TRACE(args[2]);
        const Result english = run("en_US.UTF-8", args);
        EXPECT_TRUE(isAscii(english.Out) && isAscii(english.Err)) << english.Out << english.Err;
        // Language changes the words only: the exit status under English must match the one under
        // C.UTF-8.
        EXPECT_EQ(english.Exit, run("C.UTF-8", args).Exit);
    }
    const Result shown = run("en_US.UTF-8", commands[0]);
    for (const char* text : {"Keypad 0", "Sniper mode key", "group 1", "Dead zone 1", "Turn speed limit"})
        EXPECT_NE(shown.Out.find(text), std::string::npos) << text << "\n" << shown.Out;

    std::vector<std::string> chinese{"--lang", "zh"};
    chinese.insert(chinese.end(), commands[0].begin(), commands[0].end());
    // --lang zh beats an English locale, and --lang en beats a Chinese one.
    EXPECT_NE(run("en_US.UTF-8", chinese).Out.find("鼠标左键"), std::string::npos);
    std::vector<std::string> english{"--lang", "en"};
    english.insert(english.end(), commands[0].begin(), commands[0].end());
    EXPECT_TRUE(isAscii(run("zh_CN.UTF-8", english).Out));
    // A language other than zh or en is refused as a usage error, exit 2.
    EXPECT_EQ(run("C", {"--lang", "fr", "keytable"}).Exit, 2);
}

TEST_F(Cli, UnreadableInputFilesFailWithExitOne)
{
    const fs::path folder = m_dir / "a-folder.km";
    fs::create_directory(folder);
    std::vector<std::vector<std::string>> cases;
    for (const std::string& file : {(m_dir / "missing.km").string(), folder.string()}) {
        cases.push_back({"--keytable", kSmallTable, "show", file});
        cases.push_back({"--keytable", kSmallTable, "--json", "show", file});
        cases.push_back({"--keytable", kSmallTable, "reports", file, "--map", "1"});
        cases.push_back({"bin-reports", file});
    }
    // Root ignores file permissions and would read the locked file, so the unreadable case runs
    // only for other users.
    if (::geteuid() != 0) { // root reads every file
        const fs::path locked = WriteFile("locked.km", "[Key_One]\nOder=1,2\n");
        // With no permission bits the open fails even though the file exists.
        fs::permissions(locked, fs::perms::none);
        cases.push_back({"--keytable", kSmallTable, "show", locked.string()});
        cases.push_back({"bin-reports", locked.string()});
    }
    for (const auto& args : cases) {
        const Result result = Run(args);
        std::string shown;
        for (const auto& arg : args)
            shown += arg + " ";
        EXPECT_EQ(result.Exit, 1) << shown;
        EXPECT_TRUE(result.Out.empty()) << shown << result.Out;
        // Each unreadable input must exit 1 with empty stdout and a "zorvatctl: " message. The
        // kind of file does not matter.
        EXPECT_NE(result.Err.find("zorvatctl: "), std::string::npos) << shown << result.Err;
    }
}

// Every file a command reads is refused at once when it is no regular file or
// too large, with a message naming it and the reason; nothing waits for a FIFO's
// writer (a run that hangs ends by `timeout` with 124, not 1).
TEST_F(Cli, FifosDevicesFoldersAndLargeFilesAreRefusedAtOnce)
{
    const std::string fifoKm = (m_dir / "f.km").string();
    const std::string fifoBin = (m_dir / "f.bin").string();
    const std::string fifoCsv = (m_dir / "f.csv").string();
    const std::string fifoState = (m_dir / "f.json").string();
    // One FIFO per kind of input: key map, firmware, key table and emulator state. An open that
    // waited for a writer would block forever.
    for (const std::string& fifo : {fifoKm, fifoBin, fifoCsv, fifoState})
        ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const fs::path folderKm = m_dir / "x.km";
    const fs::path folderBin = m_dir / "x.bin";
    fs::create_directory(folderKm);
    fs::create_directory(folderBin);
    const fs::path largeKm = WriteFile("large.km", "[Key_One]\nOder=1,2\n");
    // 1 MiB plus one byte, 1048577, just over the limit. The bytes added by resize are zeros.
    fs::resize_file(largeKm, (1u << 20) + 1);
    const fs::path goodKm = WriteFile("good.km", "[Key_One]\nOder=1,2\n");
    // The emulator's state file need not exist for the cases that must refuse their input first.
    const std::string emulator = "emulator:" + (m_dir / "state.json").string();
    struct Case {
        std::vector<std::string> Args;
        std::string Named; // the file the message names
        std::string Reason;
        int Exit = 1;
    };
    const std::vector<Case> cases{
        {{"--keytable", kSmallTable, "show", fifoKm}, fifoKm, "FIFO"},
        {{"--keytable", kSmallTable, "show", "/dev/zero"}, "/dev/zero", "这是一个设备"},
        {{"--keytable", kSmallTable, "show", folderKm.string()}, folderKm.string(), "这是一个文件夹"},
        {{"--keytable", kSmallTable, "show", largeKm.string()}, largeKm.string(), "文件大于 1 MiB"},
        // A key table that cannot be read is used as far as it goes: no rows.
        {{"--keytable", fifoCsv, "show", goodKm.string()}, fifoCsv, "FIFO", 0},
        {{"bin-reports", fifoBin}, fifoBin, "FIFO"},
        {{"--device", emulator, "load-bin", folderBin.string()}, folderBin.string(), "这是一个文件夹"},
        {{"--device", emulator, "load-bin", fifoBin}, fifoBin, "FIFO"},
        {{"--device", "emulator:" + fifoState, "devices"}, fifoState, "FIFO"},
    };
    for (const Case& c : cases) {
        // timeout ends a hanging run with status 124, which no case expects, so a hang shows as a
        // wrong exit rather than a stuck suite.
        std::vector<std::string> words{"timeout", "10", ZORVATCTL_PATH};
        words.insert(words.end(), c.Args.begin(), c.Args.end());
        std::string shown;
        for (const auto& arg : c.Args)
            shown += arg + " ";
        SCOPED_TRACE(shown);
        const Result result = cli_test::RunCaptured(words, m_dir, false);
        EXPECT_EQ(result.Exit, c.Exit);
        EXPECT_NE(result.Err.find(c.Named), std::string::npos) << result.Err;
        EXPECT_NE(result.Err.find(c.Reason), std::string::npos) << result.Err;
    }
}

TEST_F(Cli, ShowListsKeysOnSeveralInputsInTextAndJson)
{
    // three-keys.km with small-keytable.csv: row 2 "鼠标左键" is on slots 1 and 21.
    const std::vector<std::string> args = {"--keytable", kSmallTable, "show", kData + "three-keys.km"};
    const Result text = Run(args);
    EXPECT_EQ(text.Exit, 0) << text.Err;
    // The text form puts a "duplicates" line before each shared key. Both slots are named with the
    // input they are.
    EXPECT_NE(text.Out.find("duplicates\n鼠标左键（索引 2）位于槽位 1（L3）和槽位 21（开启狙击模式）\n"),
              std::string::npos)
        << text.Out;

    std::vector<std::string> jsonArgs = args;
    jsonArgs.insert(jsonArgs.begin(), "--json");
    EXPECT_EQ(RunJson(jsonArgs).at("duplicates"),
              json::parse(R"([{"key": "鼠标左键", "row": 2, "slots": [1, 21]}])"));

    // Three inputs on one key; none at all in a key map without a shared key.
    const fs::path three =
        WriteFile("three.km", "[Key_One]\nOder=0,1,0,0,0,1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,1\n");
    EXPECT_NE(
        Run({"--lang", "en", "--keytable", kSmallTable, "show", three.string()})
            .Out.find("A (index 1) is on slot 1 (L3), slot 5 (D-pad right) and slot 21 (Sniper mode key)"),
        std::string::npos);
    // Three different rows: no key is shared, so text has no duplicates section and JSON gives an
    // empty array.
    const fs::path none = WriteFile("none.km", "[Key_One]\nOder=1,2,3\n");
    const Result plain = Run({"--keytable", kSmallTable, "show", none.string()});
    EXPECT_EQ(plain.Out.find("duplicates"), std::string::npos) << plain.Out;
    EXPECT_EQ(RunJson({"--keytable", kSmallTable, "--json", "show", none.string()}).at("duplicates"),
              json::array());
}

// --- set -------------------------------------------------------------------------

TEST_F(Cli, SetWritesCheckedAssignmentsOrNothing)
{
    // With the shipped key table: row 1 "A", 50 "=", 65 "空格", 66 "左 Shift",
    // 104..106 "小键盘 5" (104 is what pressing keypad 5 gives), 41 "F5".
    struct Case {
        std::vector<std::string> Assignments;
        int Exit;
        // Only the slots a case changes. Every other slot must still be 0 in the new file.
        std::map<int, int> Slots;          // slot -> key table index after an accepted set
        // Positions 0..8 are mouse1 and 9..17 are mouse2. Example: RotationSpeed2 is position 17,
        // the last of the second group.
        std::map<int, int> Mouse;          // exchange position 0..17 -> value after an accepted set
        // Words stderr must hold for a refused set. Each case is also checked for leaving the
        // file's bytes untouched.
        std::vector<std::string> Messages; // what stderr says about a refused set
    };
    const std::vector<Case> cases = {
        {{"d-pad-up=A"}, 0, {{4, 1}}, {}, {}},
        {{"4=a", "L1=空格"}, 0, {{4, 1}, {10, 65}}, {}, {}},
        {{"Sniper-Mode-Key=左 shift", "0=左-SHIFT"}, 0, {{21, 66}, {0, 66}}, {}, {}},
        {{"left-stick-left=小键盘 5"}, 0, {{17, 104}}, {}, {}},
        {{"L1=Space", "r2=keypad-5", "start=left shift"},
         0,
         {{10, 65}, {9, 104}, {3, 66}},
         {},
         {}}, // English names
        {{"r1=="}, 0, {{11, 50}}, {}, {}},
        {{"l1=A", "l1=none"}, 0, {{10, 0}}, {}, {}}, // in order: the last one stays
        {{"DeadZone11=100", "rotationspeed2=1", "SENSITIVITYX2= 30 "},
         0,
         {},
         {{0, 100}, {17, 1}, {14, 30}},
         {}},
        {{"d-pad-upp=A"},
         1,
         {},
         {},
         {"d-pad-upp=A：没有名为“d-pad-upp”的输入或设置", "最接近的是：d-pad-up"}},
        {{"22=A"}, 1, {}, {}, {"22=A：没有输入 22", "0 到 21"}},
        {{"sniper=A"}, 1, {}, {}, {"最接近的是：sniper-mode-key"}},
        {{"DeadZone6=1"}, 1, {}, {}, {"最接近的是：DeadZone11、DeadZone21、DeadZone31"}},
        {{"l1=shift"},
         1,
         {},
         {},
         {"l1=shift：键表中没有名为“shift”的按键", "最接近的是：左 Shift、右 Shift"}},
        {{"l1=小键盘5"}, 1, {}, {}, {"最接近的是：小键盘 5"}},
        {{"l1=xyzzy"}, 1, {}, {}, {"zorvatctl keytable"}},
        {{"l1=F5"}, 1, {}, {}, {"l1=F5：F5 保留给转换器的校准", "F1 到 F8"}},
        {{"DeadZone11=0"}, 1, {}, {}, {"DeadZone11=0：超出范围：DeadZone11 的取值范围是 1..100"}},
        {{"SensitivityX2=31"}, 1, {}, {}, {"SensitivityX2 的取值范围是 1..30"}},
        {{"straightness1=ten"}, 1, {}, {}, {"不是整数：Straightness1 的取值范围是 1..20"}},
        // One bad assignment keeps the good ones out too; every bad one is named.
        {{"l1=A", "RotationSpeed1=128", "r1=nokey"},
         1,
         {},
         {},
         {"RotationSpeed1=128", "r1=nokey", "没有写入任何内容"}},
        {{"d-pad-up"}, 2, {}, {}, {"“d-pad-up”不是赋值", "INPUT=KEY"}},
        {{"=A"}, 2, {}, {}, {"INPUT=KEY"}},
        {{"l1="}, 2, {}, {}, {"INPUT=KEY"}},
    };
    // The bytes a refused set must leave exactly as they were.
    const std::string existingBytes = "[Key_One]\nOder=1,2,3\n[Mouse Set]\nDeadZone11=50\n";
    for (const Case& c : cases) {
        std::string shown;
        for (const auto& arg : c.Assignments)
            shown += arg + " ";
        SCOPED_TRACE(shown);
        // Accepted sets start from a missing file, refused ones from an existing file.
        const fs::path file = m_dir / "set.km";
        // Cleared first, so an accepted set creates the file anew and files of earlier cases don't
        // leak into this one.
        fs::remove(file);
        if (c.Exit != 0)
            WriteFile("set.km", existingBytes);
        std::vector<std::string> args = {"--keytable", kRealTable, "set", file.string()};
        args.insert(args.end(), c.Assignments.begin(), c.Assignments.end());
        const Result result = Run(args);
        EXPECT_EQ(result.Exit, c.Exit) << result.Err;
        // set prints nothing to stdout, whether it succeeds or fails.
        EXPECT_TRUE(result.Out.empty()) << result.Out;
        for (const std::string& message : c.Messages)
            EXPECT_NE(result.Err.find(message), std::string::npos) << message << " in\n" << result.Err;
        if (c.Exit != 0) {
            // Refused means nothing written at all, not even the good assignments of the same
            // call.
            EXPECT_EQ(ReadAll(file), existingBytes);
            continue;
        }
        EXPECT_TRUE(result.Err.empty()) << result.Err;
        // A new file holds the new key map's values except those assigned.
        const json doc = RunJson({"--keytable", kRealTable, "--json", "show", file.string()});
        std::vector<int> slots(22, 0);
        for (const auto& [slot, row] : c.Slots)
            slots[static_cast<std::size_t>(slot)] = row;
        EXPECT_EQ(doc.at("slots").get<std::vector<int>>(), slots);
        // Mouse values of a new key map: mouse1, then mouse2 (exchange positions 9..17). The
        // second group differs from the first only at 14 and 15 (4, 8 against 2, 4).
        std::vector<int> mouse = {29, 14, 25, 14, 29, 2, 4, 10, 127, 29, 14, 25, 14, 29, 4, 8, 10, 127};
        for (const auto& [position, value] : c.Mouse)
            mouse[static_cast<std::size_t>(position)] = value;
        std::vector<int> shownMouse = doc.at("mouse1").get<std::vector<int>>();
        const std::vector<int> mouse2 = doc.at("mouse2").get<std::vector<int>>();
        // Joining the two groups into one list of 18 lets exchange positions index them directly.
        shownMouse.insert(shownMouse.end(), mouse2.begin(), mouse2.end());
        EXPECT_EQ(shownMouse, mouse);
    }
}

TEST_F(Cli, SetKeepsForeignSectionsAndKeys)
{
    // CRLF endings, a comment, an unknown section and unknown keys inside known sections. All of
    // it must survive the set.
    const fs::path file = WriteFile(
        "mine.km", "; my notes\r\n"
                   "[Profile]\r\nOwner=me\r\n"
                   "[Key_One]\r\nComment=keep\r\nOder=1,2,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,3\r\n"
                   "[Mouse Set]\r\nDeadZone11=50\r\nColour=blue\r\n");
    const Result result =
        Run({"--keytable", kSmallTable, "set", file.string(), "select=滚轮 上", "DeadZone12=7"});
    ASSERT_EQ(result.Exit, 0) << result.Err;
    const std::string bytes = ReadAll(file);
    // "select=滚轮 上" changes slot 0 from 1 to row 3. DeadZone12 is added while DeadZone11 keeps 50.
    // The CRLF endings stay.
    for (const char* kept :
         {"; my notes", "[Profile]\r\nOwner=me\r\n", "Comment=keep\r\n", "Colour=blue\r\n",
          "Oder=3,2,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,3\r\n", "DeadZone11=50\r\n", "DeadZone12=7\r\n"})
        EXPECT_NE(bytes.find(kept), std::string::npos) << kept << " in\n" << bytes;
}

// Sets at the same time on one file take turns: each reads what the one
// before wrote, so every edit lands, and no lock file is left behind.
TEST_F(Cli, ConcurrentSetsOnOneFileEachLand)
{
    const fs::path file = m_dir / "shared.km";
    // Ten runs in the background, each setting one slot to "A". A failing run appends its slot to
    // `failed` and its message to `errors`; `wait` lets all of them end.
    std::string command = "cd " + cli_test::Quote(m_dir.string()) + " && { ";
    for (int slot = 0; slot < 10; ++slot)
        command += "{ " + cli_test::Quote(ZORVATCTL_PATH) + " --keytable " + cli_test::Quote(kSmallTable) +
                   " set shared.km " + std::to_string(slot) + "=A 2>>errors || echo " + std::to_string(slot) +
                   " >>failed; } & ";
    command += "wait; }";
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_FALSE(fs::exists(m_dir / "failed")) << ReadAll(m_dir / "errors");
    const json shown = RunJson({"--keytable", kSmallTable, "--json", "show", file.string()});
    // If two runs had read the file at once, one edit would be lost and its slot would still show
    // 0.
    for (int slot = 0; slot < 10; ++slot)
        EXPECT_EQ(shown.at("slots").at(slot), 1) << "slot " << slot;
    // Only the shared file and the test's own output files may remain, so no lock or temporary
    // file is left behind.
    for (const auto& entry : fs::directory_iterator(m_dir)) {
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(name == "shared.km" || name == "errors" || name == "stdout" || name == "stderr") << name;
    }
}

// A file of exactly 1 MiB is read, but what set would write from it is larger
// than any reader takes: set refuses, and the file keeps its bytes.
TEST_F(Cli, SetNeverWritesAFileTooLargeToReadAgain)
{
    std::string bytes = "[Notes]\nx=";
    // "[Notes]\nx=" is 10 bytes. 1048576 − 10 − 1 'a' bytes and the newline make exactly 1048576
    // bytes, 1 MiB.
    bytes += std::string((std::size_t{1} << 20) - bytes.size() - 1, 'a') + "\n";
    const fs::path file = WriteFile("full.km", bytes);
    // Reading succeeds at exactly 1 MiB. Only the larger output of set crosses the limit.
    ASSERT_EQ(Run({"--keytable", kSmallTable, "show", file.string()}).Exit, 0);
    const Result result = Run({"--keytable", kSmallTable, "set", file.string(), "l1=A"});
    EXPECT_EQ(result.Exit, 1);
    EXPECT_NE(result.Err.find("超过 1 MiB 的 .km 文件不是键映射"), std::string::npos) << result.Err;
    EXPECT_EQ(ReadAll(file), bytes);
}

// Messages that say what is wrong: a loop of symbolic links is not a missing
// file, and --map takes exactly 1 or 2, saying why it refuses anything else.
TEST_F(Cli, MisleadingInputsAreNamedForWhatTheyAre)
{
    // Two links pointing at each other: opening either fails, and the message must name the loop,
    // not a missing file.
    fs::create_symlink("loop-b.km", m_dir / "loop-a.km");
    fs::create_symlink("loop-a.km", m_dir / "loop-b.km");
    const std::string loop = (m_dir / "loop-a.km").string();
    const fs::path good = WriteFile("good.km", "[Key_One]\nOder=1,2\n");
    struct Case {
        std::vector<std::string> Args;
        int Exit;
        std::string Says;
    };
    std::vector<Case> cases = {
        {{"--keytable", kSmallTable, "show", loop}, 1, "符号链接构成了循环"},
        {{"--keytable", kSmallTable, "set", loop, "l1=A"}, 1, "符号链接构成了循环"},
    };
    // Each is refused with exit 2, its text quoted in the message: a decimal point, hex, a leading
    // space, a leading zero, and a number too large for any integer type.
    for (const char* map : {"1.0", "0x1", " 1", "01", "99999999999999999999999"})
        for (const char* command : {"reports", "send", "verify"})
            cases.push_back({{command, good.string(), "--map", map},
                             2,
                             std::string("键映射存储区只能是 1 或 2，不能是“") + map + "”"});
    for (const Case& c : cases) {
        // The trace shows the last argument and the third one, "show", "set" or "--map", enough to
        // tell cases apart.
        SCOPED_TRACE(c.Args[c.Args.size() - 1] + " " + c.Args[c.Args.size() > 3 ? 2 : 0]);
        const Result result = Run(c.Args);
        EXPECT_EQ(result.Exit, c.Exit);
        EXPECT_NE(result.Err.find(c.Says), std::string::npos) << result.Err;
    }
}

// --- check -----------------------------------------------------------------------

TEST_F(Cli, CheckFailsOnSettingsAndSlotsAndWarnsOfSharedKeys)
{
    const fs::path clean = WriteFile("clean.km", "[Key_One]\nOder=1,2,3\n");
    const fs::path shared =
        WriteFile("shared.km", "[Key_One]\nOder=1,1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0\n");
    struct Case {
        std::string File;
        int Exit;
        // Each expected line is prefixed with the file name and a fullwidth colon "：" in the loop
        // below.
        std::vector<std::string> Lines; // stdout, after the file name and ": "
    };
    // small-keytable.csv has 4 rows.
    const std::vector<Case> cases = {
        {clean.string(), 0, {"没有问题"}},
        {shared.string(), 0, {"警告：A（索引 1）位于槽位 0（Select）和槽位 1（L3）", "没有问题（1 个警告）"}},
        {kData + "three-keys.km",
         1,
         {"DeadZone12 为 200，超出范围 1..100", "DeadZone22 为 300，超出范围 1..100",
          "DeadZone32 为 -1，超出范围 1..100", "DeadZone42 为 0，超出范围 1..100",
          "警告：鼠标左键（索引 2）位于槽位 1（L3）和槽位 21（开启狙击模式）"}},
        {kData + "index-beyond-table.km",
         1,
         {"槽位 0（Select）的键表索引是 -2，而键表（4 行）中没有这一行",
          "槽位 3（Start）的键表索引是 9999，而键表（4 行）中没有这一行",
          "警告：A（索引 1）位于槽位 1（L3）和槽位 2（R3）"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.File);
        const Result result = Run({"--keytable", kSmallTable, "check", c.File});
        EXPECT_EQ(result.Exit, c.Exit) << result.Err;
        std::vector<std::string> expected;
        for (const std::string& line : c.Lines)
            expected.push_back(c.File + "：" + line);
        EXPECT_EQ(Lines(result.Out), expected);
        if (c.Exit == 0)
            EXPECT_TRUE(result.Err.empty()) << result.Err;
        else
            EXPECT_NE(result.Err.find(" 个问题"), std::string::npos) << result.Err;
    }

    const Result beyond =
        Run({"--keytable", kSmallTable, "--json", "check", kData + "index-beyond-table.km"});
    EXPECT_EQ(beyond.Exit, 1);
    const json doc = json::parse(beyond.Out);
    EXPECT_EQ(doc.at("ok"), false);
    // Two problems, for slot 0 (−2) and slot 3 (9999), in slot order, so [1] is the 9999 one. The
    // shared key is a duplicate, not a problem.
    ASSERT_EQ(doc.at("problems").size(), 2u);
    EXPECT_EQ(doc.at("problems")[1].at("kind"), "slot");
    EXPECT_EQ(doc.at("problems")[1].at("slot"), 3);
    EXPECT_EQ(doc.at("problems")[1].at("index"), 9999);
    EXPECT_EQ(doc.at("duplicates"), json::parse(R"([{"key": "A", "row": 1, "slots": [1, 2]}])"));
    EXPECT_EQ(RunJson({"--keytable", kSmallTable, "--json", "check", clean.string()}).at("ok"), true);

    // A table that did not load cannot vouch for any slot.
    const Result noTable =
        Run({"--lang", "en", "--keytable", (m_dir / "missing.csv").string(), "check", clean.string()});
    EXPECT_EQ(noTable.Exit, 1);
    EXPECT_NE(noTable.Out.find("the key table did not load completely"), std::string::npos) << noTable.Out;

    // In English, the same lines in English.
    EXPECT_EQ(
        Lines(Run({"--lang", "en", "--keytable", kSmallTable, "check", kData + "index-beyond-table.km"}).Out),
        (std::vector<std::string>{
            kData + "index-beyond-table.km: slot 0 (Select) holds key table index -2, which the key table "
                    "(4 rows) does not have",
            kData + "index-beyond-table.km: slot 3 (Start) holds key table index 9999, which the key table "
                    "(4 rows) does not have",
            kData + "index-beyond-table.km: warning: A (index 1) is on slot 1 (L3) and slot 2 (R3)"}));
}

// --- reports ---------------------------------------------------------------------

TEST_F(Cli, ReportsAreTheTwoWriteReportsOfTheChosenMemory)
{
    // three-keys.km with small-keytable.csv: slots 0..2 and 21 hold rows 1, 2, 3
    // and 2 (device bytes 04/00, 01/F1, 02/F2, 01/F1), the others row 0 (00/00).
    // The first report carries the second device bytes from byte 2, the second
    // report the first device bytes from byte 2 and the 18 mouse bytes from
    // byte 24; 200, 300, -1 and 0 go out as their low 8 bits C8, 2C, FF, 00.
    struct Case {
        std::string Map;
        std::string First;
        std::string Second;
    };
    // Bytes 24..41 of the second report. 200 is 0xC8, 300 − 256 = 44 is 0x2C, −1 is 0xFF, 0 stays
    // 0x00.
    const std::vector<int> mouse = {29,   14,   25,   14,   29, 2, 4, 10, 127,
                                    0xC8, 0x2C, 0xFF, 0x00, 29, 4, 8, 10, 127};
    // Byte 1 names the memory and the report: 0x11/0x12 for map 1, 0x21/0x22 for map 2. Slot k is
    // at byte 2 + k, so slot 21 is byte 23.
    const std::vector<Case> cases = {
        {"1", ReportHex({{0, {0x01, 0x11, 0x00, 0xF1, 0xF2}}, {23, {0xF1}}}),
         ReportHex({{0, {0x01, 0x12, 0x04, 0x01, 0x02}}, {23, {0x01}}, {24, mouse}})},
        {"2", ReportHex({{0, {0x01, 0x21, 0x00, 0xF1, 0xF2}}, {23, {0xF1}}}),
         ReportHex({{0, {0x01, 0x22, 0x04, 0x01, 0x02}}, {23, {0x01}}, {24, mouse}})},
    };
    for (const Case& c : cases) {
        const Result result =
            Run({"--keytable", kSmallTable, "reports", kData + "three-keys.km", "--map", c.Map});
        EXPECT_EQ(result.Exit, 0) << result.Err;
        EXPECT_EQ(result.Out, c.First + "\n" + c.Second + "\n") << "map " << c.Map;
    }
}

TEST_F(Cli, ReportsOfASlotBeyondTheTableCarryZeroAndSayWhy)
{
    const Result result =
        Run({"--keytable", kSmallTable, "reports", kData + "index-beyond-table.km", "--map", "1"});
    EXPECT_EQ(result.Exit, 0) << result.Err;
    const auto lines = Lines(result.Out);
    ASSERT_EQ(lines.size(), 2u);
    for (const auto& line : lines)
        EXPECT_TRUE(IsReportLine(line)) << line;
    // Slot 3 is byte 2 + 3 = 5, hex digits 10 and 11. Its 9999 goes out as 00, and stderr names
    // it.
    EXPECT_EQ(lines[0].substr(2 * 5, 2), "00"); // slot 3 = byte 5
    EXPECT_EQ(lines[1].substr(2 * 5, 2), "00");
    EXPECT_NE(result.Err.find("9999"), std::string::npos) << result.Err;
}

// --- bin-reports -----------------------------------------------------------------

// The reports of a binary file worked out the long way: 47-byte pieces, a last
// piece padded with FF (47 bytes of FF when nothing is left), and the end report.
std::vector<std::string> ExpectedBinReports(const std::string& bytes)
{
    std::vector<std::string> reports;
    const auto piece = [&](std::size_t from, std::size_t count) {
        // Unfilled bytes stay 0xFF. A zero count gives a piece made only of 0xFF.
        std::vector<int> payload(47, 0xFF);
        for (std::size_t k = 0; k < count; ++k)
            payload[k] = static_cast<unsigned char>(bytes[from + k]);
        return payload;
    };
    std::size_t at = 0;
    // Whole 47-byte pieces first. The remainder, possibly none, fills the one padded piece after
    // them.
    for (; at + 47 <= bytes.size(); at += 47)
        reports.push_back(ReportHex({{0, {0x01, 0xCC}}, {2, piece(at, 47)}}));
    reports.push_back(ReportHex({{0, {0x01, 0xCC}}, {2, piece(at, bytes.size() - at)}}));
    // The end report: 01 CD with the rest of its 49 bytes 0xFF, not 0.
    reports.push_back(ReportHex({{0, {0x01, 0xCD}}}, 0xFF));
    return reports;
}

TEST_F(Cli, BinReportsCutTheFileIntoPieces)
{
    // Lengths around 47 and around the tool's 48128-byte read block.
    for (const std::size_t length : {0u, 1u, 46u, 47u, 48u, 94u, 100u, 48128u, 48129u, 48128u * 2 - 3}) {
        std::string bytes(length, '\0');
        // 131 is odd, so any 256 bytes in a row hold every byte value once. A piece out of place
        // or shifted by a byte cannot match.
        for (std::size_t i = 0; i < length; ++i)
            bytes[i] = static_cast<char>((i * 131 + 7) % 256);
        const fs::path file = WriteFile("firmware.bin", bytes);
        const Result result = Run({"bin-reports", file.string()});
        ASSERT_EQ(result.Exit, 0) << length << result.Err;
        const auto lines = Lines(result.Out);
        // Full pieces, one padded piece and the end report. Example: 100 bytes give 2 full pieces,
        // a 6-byte piece and the end, 4 = 100/47 + 2. 0 bytes give 2.
        EXPECT_EQ(lines.size(), length / 47 + 2) << length;
        EXPECT_EQ(lines, ExpectedBinReports(bytes)) << length;
    }
}

TEST_F(Cli, GlobalOptionsAfterTheCommandAreTakenToo)
{
    const json doc = RunJson({"show", kData + "three-keys.km", "--keytable", kSmallTable, "--json"});
    // Global options after the command still apply: the small table names slot 0 "A".
    EXPECT_EQ(doc.at("names")[0], "A");
}

// --- the language of the messages ------------------------------------------------

// zorvatctl's common failures speak the locale's language on stderr: in Chinese
// (a zh locale, C, or nothing set) no English sentence is left, only the names
// the user gave and the program's own words (file names, keys, "zorvatctl:");
// in English no Chinese character is left.
TEST_F(Cli, FailuresSpeakTheLocalesLanguage)
{
    const fs::path folder = m_dir / "folder.km";
    fs::create_directory(folder);
    const fs::path large = WriteFile("large.km", "[Key_One]\nOder=1,2\n");
    fs::resize_file(large, (1u << 20) + 1);
    const fs::path good = WriteFile("good.km", "[Key_One]\nOder=1,2\n");
    const std::string emulator = "emulator:" + (m_dir / "state.json").string();
    const std::string missing = (m_dir / "missing.km").string();
    WriteFile("empty.bin", "");
    // An emulator whose state makes the converter absent, so sync fails for lack of a device.
    const std::string absent =
        "emulator:" + WriteFile("absent.json", R"({"faults": {"absent": true}})").string();
    struct Case {
        const char* What;
        std::vector<std::string> Args;
        int Exit;
    };
    const std::vector<Case> cases = {
        {"a missing file", {"--keytable", kSmallTable, "show", missing}, 1},
        {"a .km over 1 MiB", {"--keytable", kSmallTable, "show", large.string()}, 1},
        {"a folder given as a file", {"--keytable", kSmallTable, "show", folder.string()}, 1},
        {"a missing key table", {"--keytable", (m_dir / "missing.csv").string(), "show", good.string()}, 0},
        {"settings out of range on send",
         {"--keytable", kSmallTable, "--device", emulator, "send", kData + "three-keys.km", "--map", "1"},
         1},
        {"an unknown input for set", {"--keytable", kRealTable, "set", good.string(), "d-pad-upp=A"}, 1},
        {"an unknown setting for set", {"--keytable", kRealTable, "set", good.string(), "DeadZone6=1"}, 1},
        {"a name like no input or setting",
         {"--keytable", kRealTable, "set", good.string(), "qqqqqqqq=1"},
         1},
        {"an unknown key for set", {"--keytable", kRealTable, "set", good.string(), "l1=xyzzy"}, 1},
        {"a setting out of range for set",
         {"--keytable", kRealTable, "set", good.string(), "DeadZone11=0"},
         1},
        {"set on a .km over 1 MiB", {"--keytable", kSmallTable, "set", large.string(), "l1=A"}, 1},
        {"check finds problems", {"--keytable", kSmallTable, "check", kData + "index-beyond-table.km"}, 1},
        {"import of another form", {"import", good.string(), "-o", (m_dir / "out.km").string()}, 1},
        {"an unknown command", {"frobnicate"}, 2},
        {"an empty .bin", {"--device", emulator, "load-bin", (m_dir / "empty.bin").string()}, 1},
        {"a .bin named in upper case", {"--device", emulator, "load-bin", (m_dir / "EMPTY.BIN").string()}, 1},
        {"sync without a converter", {"--device", absent, "sync", "--dir", m_dir.string()}, 1},
    };
    // What stderr may hold besides the message's own words: the names given.
    auto withoutNames = [&](std::string text) {
        // Longer paths come before m_dir, which is a prefix of most of them. Erasing m_dir first
        // would leave tails such as "/missing.km" behind.
        for (const std::string& name :
             {missing, large.string(), folder.string(), good.string(), (m_dir / "missing.csv").string(),
              (m_dir / "empty.bin").string(), (m_dir / "EMPTY.BIN").string(), absent, m_dir.string(),
              kData + "three-keys.km", kData + "index-beyond-table.km", kSmallTable})
            for (std::size_t at; (at = text.find(name)) != std::string::npos;)
                text.erase(at, name.size());
        // Only the message is judged. The text after its first blank line is the usage, which is
        // allowed to stay English.
        return text.substr(0, text.find("\n\n")); // the usage after it stays English
    };
    // Three English words in a row make a sentence.
    const std::regex sentence("[A-Za-z]+[ ,;]+[A-Za-z]+[ ,;]+[A-Za-z]+");
    // UTF-8 Chinese characters use only bytes of 0x80 and above, so all-ASCII stderr holds no
    // Chinese text.
    auto isAscii = [](const std::string& text) {
        return std::all_of(text.begin(), text.end(),
                           [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    };
    auto run = [this](const std::vector<std::string>& environment, const std::vector<std::string>& args) {
        // The four locale variables are removed, so only the one a case sets, or none, decides the
        // language.
        std::vector<std::string> words{"env", "-u",          "LANGUAGE", "-u",  "LC_ALL",
                                       "-u",  "LC_MESSAGES", "-u",       "LANG"};
        words.insert(words.end(), environment.begin(), environment.end());
        words.push_back(ZORVATCTL_PATH);
        words.insert(words.end(), args.begin(), args.end());
        return cli_test::RunCaptured(words, m_dir, false);
    };
    // Chinese is expected for a zh locale, for C, and with nothing set.
    const std::vector<std::vector<std::string>> chineseLocales = {{"LANG=zh_CN.UTF-8"}, {"LANG=C"}, {}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        for (const auto& locale : chineseLocales) {
            const Result result = run(locale, c.Args);
            EXPECT_EQ(result.Exit, c.Exit) << result.Err;
            const std::string said = withoutNames(result.Err);
            // Every case fails or warns, so a message must be left after the names are removed.
            EXPECT_FALSE(said.empty());
            std::smatch match;
            // A match prints the offending words and the locale, or "no LANG", next to the full
            // stderr.
            EXPECT_FALSE(std::regex_search(said, match, sentence))
                << (locale.empty() ? "no LANG" : locale[0]) << ": \"" << match.str() << "\" in\n"
                << result.Err;
        }
        const Result english = run({"LANG=en_US.UTF-8"}, c.Args);
        EXPECT_EQ(english.Exit, c.Exit) << english.Err;
        // In English no byte of stderr may be Chinese. The exit status must match the Chinese
        // runs, and the "zorvatctl: " prefix stays.
        EXPECT_TRUE(isAscii(english.Err)) << english.Err;
        EXPECT_NE(english.Err.find("zorvatctl: "), std::string::npos) << english.Err;
    }
}

} // namespace
