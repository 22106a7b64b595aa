// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
// Sending a binary file: the report sequences and progress positions for the
// sizes around a 47-byte piece, and the failure rows.
#include "DeviceTestSupport.h"

#include <gmock/gmock.h>

#include <fstream>

#include <sys/stat.h>

namespace zorvat::test {
namespace {

using ::testing::ElementsAreArray;

std::filesystem::path WriteBin(const std::filesystem::path& path, std::size_t size)
{
    std::ofstream out(path, std::ios::binary);
    for (std::size_t i = 0; i < size; ++i)
        out.put(static_cast<char>(i % 251));
    return path;
}

// Expected reports worked out by hand from the layout: floor(L/47) data
// reports, one last-data report padded with 0xFF, one end report of 0xFF.
TEST(LoadBinFile, ReportsAndProgressBySize)
{
    struct Case {
        std::size_t Size;
        std::vector<std::string> Events;
    };
    const Case cases[] = {
        // The bar is full ("pos" at the range's end) when "完成" shows.
        {47, {"progress-begin", "range:1", "pos:0", "pos:1", "done:完成", "progress-end"}},
        {94, {"progress-begin", "range:2", "pos:0", "pos:1", "pos:2", "done:完成", "progress-end"}},
        {100, {"progress-begin", "range:2", "pos:0", "pos:1", "pos:2", "done:完成", "progress-end"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Size);
        EmulatedConverter converter;
        TempDir dir;
        const auto file = WriteBin(dir.Path / "firmware.bin", c.Size);
        const FlowResult result = LoadBinFile(converter.Link, converter.Ui, file);
        ASSERT_TRUE(result.Ok) << result.Detail.Render();
        EXPECT_EQ(converter.Ui.Events, c.Events);

        const auto& sent = converter.Device.Received;
        const std::size_t whole = c.Size / 47;
        ASSERT_EQ(sent.size(), whole + 2);
        for (std::size_t k = 0; k < whole; ++k) {
            EXPECT_EQ(sent[k][0], 0x01);
            EXPECT_EQ(sent[k][1], 0xCC);
            for (std::size_t b = 0; b < 47; ++b)
                ASSERT_EQ(sent[k][2 + b], (47 * k + b) % 251);
        }
        const DeviceReport& last = sent[whole];
        EXPECT_EQ(last[1], 0xCC);
        const std::size_t rest = c.Size % 47;
        for (std::size_t b = 0; b < 47; ++b)
            EXPECT_EQ(last[2 + b], b < rest ? (47 * whole + b) % 251 : 0xFF) << "byte " << 2 + b;
        EXPECT_EQ(ToHex(sent.back()), "01cd" + std::string(94, 'f'));
        EXPECT_EQ(converter.Link.OpenHandleCount(), 0);
    }
}

// The ending is the last four characters of the full path, letter case
// counting; an ending that is ".bin" in another letter case says so.
TEST(LoadBinFile, RefusesNamesNotEndingInDotBin)
{
    const std::string lowerCase = "\n文件名必须以小写的“.bin”结尾。";
    for (const auto& [name, text] :
         std::vector<std::pair<std::string, std::string>>{{"firmware.BIN", lowerCase},
                                                          {"firmware.Bin", lowerCase},
                                                          {"firmware.bin.txt", ""},
                                                          {"firmware.binx", ""},
                                                          {"firmware", ""}}) {
        SCOPED_TRACE(name);
        EmulatedConverter converter;
        TempDir dir;
        const auto file = WriteBin(dir.Path / name, 10);
        EXPECT_FALSE(LoadBinFile(converter.Link, converter.Ui, file).Ok);
        EXPECT_EQ(converter.Ui.Events, std::vector<std::string>{"failure:这不是 Zorvat Bin 文件" + text});
        EXPECT_TRUE(converter.Device.Received.empty());
    }
}

// An empty file is no firmware: refused before the converter is searched.
TEST(LoadBinFile, RefusesAnEmptyFile)
{
    EmulatedConverter converter;
    TempDir dir;
    EXPECT_FALSE(LoadBinFile(converter.Link, converter.Ui, WriteBin(dir.Path / "empty.bin", 0)).Ok);
    EXPECT_EQ(converter.Ui.Events, (std::vector<std::string>{"progress-begin", "progress-end",
                                                             "failure:这个 Bin 文件是空的，没有发送。"}));
    EXPECT_TRUE(converter.Device.Received.empty());
}

// The file is opened by its full path, wherever the current directory is.
TEST(LoadBinFile, OpensTheChosenFullPath)
{
    EmulatedConverter converter;
    TempDir dir;
    std::filesystem::create_directories(dir.Path / "elsewhere");
    const auto file = WriteBin(dir.Path / "elsewhere" / "x.bin", 50);
    ASSERT_NE(std::filesystem::current_path(), file.parent_path());
    EXPECT_TRUE(LoadBinFile(converter.Link, converter.Ui, file).Ok);
    EXPECT_EQ(converter.Device.Received.size(), 3u);
}

TEST(LoadBinFile, FailureRows)
{
    struct Case {
        const char* Name;
        void (*Setup)(EmulatorFaults&);
        std::vector<std::string> Events;
        std::size_t Received;
    };
    const std::string kUnplugged = "写入失败\n原因：转换器已被拔出\n"
                                   "请重新插拔转换器，然后再次发送这个文件。";
    // 100 bytes: range 2, reports: data, data, last data, end.
    const Case cases[] = {
        {"no converter: the file was read and the bar shown first",
         [](EmulatorFaults& f) { f.Absent = true; },
         {"progress-begin", "range:2", "failure:没有找到设备！", "progress-end"},
         0},
        {"cannot open: busy",
         [](EmulatorFaults& f) { f.OpenFails = OpenError::Busy; },
         {"progress-begin", "range:2", "failure:无法找到设备！！\n原因：转换器正被其他程序占用",
          "progress-end"},
         0},
        {"cannot open (permission): hint after",
         [](EmulatorFaults& f) { f.OpenFails = OpenError::PermissionDenied; },
         {"progress-begin", "range:2", "failure:无法找到设备！！\n原因：没有权限打开转换器",
          "info:" + PermissionHint().Render(Language::Chinese), "progress-end"},
         0},
        // A report the converter does not take ends the transfer without
        // "完成", with the cause and what to do now.
        {"unplugged after the first report",
         [](EmulatorFaults& f) { f.UnplugAfter = 1; },
         {"progress-begin", "range:2", "pos:0", "failure:" + kUnplugged, "progress-end"},
         1},
        {"unplugged before the end report",
         [](EmulatorFaults& f) { f.UnplugAfter = 3; },
         {"progress-begin", "range:2", "pos:0", "pos:1", "failure:" + kUnplugged, "progress-end"},
         3},
        {"stalled",
         [](EmulatorFaults& f) { f.SendFails = LinkCause::Stalled; },
         {"progress-begin", "range:2",
          "failure:写入失败\n原因：转换器拒绝了这次传输\n请重新插拔转换器，然后再次发送这个文件。",
          "progress-end"},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EmulatedConverter converter;
        c.Setup(converter.Device.Faults);
        TempDir dir;
        const FlowResult result =
            LoadBinFile(converter.Link, converter.Ui, WriteBin(dir.Path / "f.bin", 100));
        EXPECT_FALSE(result.Ok);
        EXPECT_FALSE(result.Detail.Empty());
        EXPECT_EQ(converter.Ui.Events, c.Events);
        EXPECT_EQ(converter.Device.Received.size(), c.Received);
        EXPECT_EQ(converter.Link.OpenHandleCount(), 0);
    }
}

// What cannot be read is refused at once, before the converter is searched:
// nothing waits for a FIFO's writer, nothing grows with a file over the limit.
TEST(LoadBinFile, UnreadableFileIsReportedAndNothingSent)
{
    // The progress range, one step per whole 47-byte piece, holds 16 bits.
    constexpr std::size_t kBinFileLimit = 65536 * 47 - 1;
    TempDir dir;
    std::filesystem::create_directory(dir.Path / "folder.bin");
    ASSERT_EQ(::mkfifo((dir.Path / "fifo.bin").c_str(), 0600), 0);
    std::filesystem::resize_file(WriteBin(dir.Path / "large.bin", 0), kBinFileLimit + 1); // sparse
    std::filesystem::resize_file(WriteBin(dir.Path / "largest.bin", 0), kBinFileLimit);
    const std::vector<std::pair<std::string, std::string>> cases{
        {"missing.bin", "no such file or folder"},
        {"folder.bin", "it is a folder"},
        {"fifo.bin", "it is a FIFO (named pipe), not a regular file"},
        {"large.bin", "it is larger than 3080191 bytes"},
    };
    for (const auto& [name, reason] : cases) {
        SCOPED_TRACE(name);
        EmulatedConverter converter;
        const auto path = dir.Path / name;
        const FlowResult result = LoadBinFile(converter.Link, converter.Ui, path);
        EXPECT_FALSE(result.Ok);
        EXPECT_EQ(result.Detail.Render(Language::English),
                  "cannot read \"" + path.string() + "\": " + reason);
        ASSERT_EQ(converter.Ui.Events.size(), 3u);
        EXPECT_EQ(converter.Ui.Events[0], "progress-begin");
        EXPECT_EQ(converter.Ui.Events[1].rfind("failure:无法读取文件 " + path.string() + "\n", 0), 0u);
        EXPECT_EQ(converter.Ui.Events[2], "progress-end");
        EXPECT_EQ(converter.Ui.Shown.at(0).Render(Language::English),
                  "Cannot read the file " + path.string() + "\n" + reason);
        EXPECT_TRUE(converter.Device.Received.empty());
    }
    // The largest file that is sent: its 65535 whole pieces fill the progress range.
    EmulatedConverter converter;
    EXPECT_TRUE(LoadBinFile(converter.Link, converter.Ui, dir.Path / "largest.bin").Ok);
    EXPECT_EQ(converter.Device.Received.size(), 65535u + 2);
}

} // namespace
} // namespace zorvat::test
