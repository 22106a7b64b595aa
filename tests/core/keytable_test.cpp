// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
// The key table: its file rules, the two lookups, where the file is looked for,
// and the table we ship.
#include "keytable/KeyTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace fs = std::filesystem;
using zorvat::KeyTable;
using zorvat::KeyTableEntry;
using zorvat::Language;
using zorvat::Message;

namespace {

struct Row {
    std::string Name;
    std::int32_t KeyCode;
    int DeviceByte1;
    int DeviceByte2;
    bool operator==(const Row&) const = default;
};

void PrintTo(const Row& r, std::ostream* os)
{
    *os << "{\"" << r.Name << "\", " << r.KeyCode << ", " << r.DeviceByte1 << ", " << r.DeviceByte2 << "}";
}

std::vector<Row> Rows(const KeyTable& table)
{
    std::vector<Row> rows;
    for (std::size_t i = 0; i < table.Count(); ++i) {
        const KeyTableEntry& e = table.Entry(i);
        rows.push_back({e.Name, e.KeyCode, e.DeviceByte1, e.DeviceByte2});
    }
    return rows;
}

std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const fs::path& path, std::string_view bytes)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

const fs::path kData = fs::path(ZORVAT_TEST_DATA) / "keytable";

// A fresh folder under the system's temporary folder, removed afterwards.
class TempDir {
public:
    TempDir()
    {
        std::string pattern = (fs::temp_directory_path() / "keytable_test.XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("mkdtemp failed");
        m_path = pattern;
    }
    ~TempDir()
    {
        std::error_code ec;
        fs::remove_all(m_path, ec);
    }
    const fs::path& path() const { return m_path; }

private:
    fs::path m_path;
};

// Changes the current directory for one test and restores it, whatever happens.
class ScopedChdir {
public:
    explicit ScopedChdir(const fs::path& dir) : m_old(fs::current_path()) { fs::current_path(dir); }
    ~ScopedChdir()
    {
        std::error_code ec;
        fs::current_path(m_old, ec);
    }

private:
    fs::path m_old;
};

constexpr std::string_view kHeader = "Name,KeyCode,DeviceByte1,DeviceByte2\n";

// ---------------------------------------------------------------------------
// The file rules, case by case: bytes in, rows and the result out.

struct LoadCase {
    const char* What;
    std::string Bytes;
    bool Complete;
    std::vector<Row> Expected;
};

std::vector<LoadCase> LoadCases()
{
    const std::string h(kHeader);
    using namespace std::string_literals;
    return {
        {"an empty file", "", true, {}},
        {"only the header, without a line end", "Name,KeyCode", true, {}},
        {"the header is never a row, even when it looks like one", "A,41,04,00\n", true, {}},
        {"plain rows", h + "NULL,0,0,0\nA,41,04,00\n", true, {{"", 0, 0, 0}, {"A", 0x41, 4, 0}}},
        {"CRLF ends a line like LF",
         "h\r\nA,41,04,00\r\nB,42,05,00\r\n",
         true,
         {{"A", 0x41, 4, 0}, {"B", 0x42, 5, 0}}},
        {"a last line without a line end is a row",
         h + "A,41,04,00\nB,42,05,00",
         true,
         {{"A", 0x41, 4, 0}, {"B", 0x42, 5, 0}}},
        {"empty lines and lines without a comma take no index",
         h + "A,41,04,00\n\n# a comment\r\n   \nB,42,05,00\n\n",
         true,
         {{"A", 0x41, 4, 0}, {"B", 0x42, 5, 0}}},
        {"only NULL exactly gives an empty name",
         h + "NULL,0,0,0\nnull,0,0,0\n NULL,0,0,0\nNULL ,0,0,0\n",
         true,
         {{"", 0, 0, 0}, {"null", 0, 0, 0}, {" NULL", 0, 0, 0}, {"NULL ", 0, 0, 0}}},
        {"spaces and quote marks belong to the field",
         h + " \"A\" ,41,04,00\n",
         true,
         {{" \"A\" ", 0x41, 4, 0}}},
        {"with or without 0x, leading zeros or not, it is the same row",
         h + "A,41,04,00\nA,0x41,4,0\nA,0X41,0x04,0X0\n",
         true,
         {{"A", 0x41, 4, 0}, {"A", 0x41, 4, 0}, {"A", 0x41, 4, 0}}},
        {"numbers read like strtol base 16",
         h + "a, \t+1f,1FF,-1\nb,41zz,zz,0x\nc,-0x10,0xg,  -\n",
         true,
         {{"a", 0x1F, 0xFF, 0xFF}, {"b", 0x41, 0, 0}, {"c", -16, 0, 0}}},
        {"key codes beyond 32 bits stop at the ends of the range",
         h + "a,7fffffff,0,0\nb,80000000,0,0\nc,-80000000,0,0\nd,-80000001,0,0\ne,FFFFFFFFFFFFFFFFFFFF,0,0\n",
         true,
         {{"a", INT32_MAX, 0, 0},
          {"b", INT32_MAX, 0, 0},
          {"c", INT32_MIN, 0, 0},
          {"d", INT32_MIN, 0, 0},
          {"e", INT32_MAX, 0, 0}}},
        {"bytes are the low 8 bits of the number, saturated first",
         h + "a,0,100,2ab\nb,0,FFFFFFFFF,-FFFFFFFFF\n",
         true,
         {{"a", 0, 0x00, 0xAB}, {"b", 0, 0xFF, 0x00}}},
        {"fields after the fourth are ignored", h + "A,41,04,00,7,extra\n", true, {{"A", 0x41, 4, 0}}},
        {"a run of commas is one separator: an empty field vanishes",
         h + "A,41,,04,00\nB,,42,05,,,00,,\n",
         true,
         {{"A", 0x41, 4, 0}, {"B", 0x42, 5, 0}}},
        {"missing numbers read 0",
         h + "Solo,\nCode,41\nOne,42,05\n",
         true,
         {{"Solo", 0, 0, 0}, {"Code", 0x41, 0, 0}, {"One", 0x42, 5, 0}}},
        {"a line of commas ends the load; the rows before it stay",
         h + "A,41,04,00\nB,42,05,00\nC,43,06,00\n,,,\nD,44,07,00\n",
         false,
         {{"A", 0x41, 4, 0}, {"B", 0x42, 5, 0}, {"C", 0x43, 6, 0}}},
        {"a leading comma counts after a CRLF line end too", "h\r\n,A,41\r\nB,42,05,00\r\n", false, {}},
        {"a comma that is not first does not stop the load", h + " ,41,04,00\n", true, {{" ", 0x41, 4, 0}}},
        {"text ends at a NUL byte", h + "A\0,41,04,00\nB,42\0,05,00\n"s, true, {{"B", 0x42, 0, 0}}},
        {"a lone CR is an ordinary character", h + "A,41,04,00\rB,42,05,00\n", true, {{"A", 0x41, 4, 0}}},
    };
}

TEST(KeyTableLoader, FileRules)
{
    for (const LoadCase& c : LoadCases()) {
        SCOPED_TRACE(c.What);
        KeyTable table;
        Message error;
        EXPECT_EQ(table.LoadFromBytes(c.Bytes, &error), c.Complete);
        EXPECT_EQ(Rows(table), c.Expected);
        EXPECT_EQ(error.Empty(), c.Complete) << error.Render();
    }
}

TEST(KeyTableLoader, AppendsToRowsAlreadyThere)
{
    KeyTable table;
    table.Append({"", 0, 0, 0});
    ASSERT_TRUE(table.LoadFromBytes(std::string(kHeader) + "A,41,04,00\n"));
    EXPECT_EQ(Rows(table), (std::vector<Row>{{"", 0, 0, 0}, {"A", 0x41, 4, 0}}));
}

TEST(KeyTableLoader, LeadingCommaSaysWhere)
{
    KeyTable table;
    Message error;
    EXPECT_FALSE(table.LoadFromFile(kData / "keytable-leading-comma.csv", &error));
    EXPECT_EQ(table.Count(), 3u);
    const std::string english = error.Render(Language::English);
    EXPECT_NE(
        english.find("keytable-leading-comma.csv: line 5 begins with \",\"; the table ends there (3 rows"),
        std::string::npos)
        << english;
    EXPECT_NE(error.Render(Language::Chinese).find("keytable-leading-comma.csv：第 5 行以“,”开头"),
              std::string::npos)
        << error.Render(Language::Chinese);
}

TEST(KeyTableLoader, RowsWithFewFields)
{
    KeyTable table;
    ASSERT_TRUE(table.LoadFromFile(kData / "keytable-few-fields.csv"));
    EXPECT_EQ(Rows(table), (std::vector<Row>{{"", 0, 0, 0},
                                             {"OnlyName", 0, 0, 0},
                                             {"NoBytes", 0x41, 0, 0},
                                             {"OneByte", 0x42, 5, 0},
                                             {"A", 0x41, 4, 0}}));
}

// ---------------------------------------------------------------------------
// Long lines: a line counts its first 1023 characters; the rest of it is read
// and dropped, so one long line never becomes several rows.

std::string LineOfLength(std::size_t length, std::string_view ending)
{
    // name padding, then the numbers at the very end of the line
    std::string line(length - ending.size(), 'x');
    line.append(ending);
    return line;
}

TEST(KeyTableLoader, LineLengthLimit)
{
    struct Case {
        const char* What;
        std::size_t Length;
        const char* LineEnd;
        int LastByte;
    } cases[] = {
        {"1023 characters are read whole", 1023, "\n", 0x0F},
        {"1023 characters with CRLF", 1023, "\r\n", 0x0F},
        {"the 1024th character is dropped", 1024, "\n", 0x00},
        {"the 1024th character is dropped with CRLF too", 1024, "\r\n", 0x00},
        {"the last line of the file, without a line end", 1024, "", 0x00},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        const std::string line = LineOfLength(c.Length, ",41,04,0F"); // "...,0" when cut after 1023
        ASSERT_EQ(line.size(), c.Length);
        const bool lastLine = std::string_view(c.LineEnd).empty();
        KeyTable table;
        ASSERT_TRUE(
            table.LoadFromBytes(std::string(kHeader) + line + c.LineEnd + (lastLine ? "" : "B,42,05,00\n")));
        ASSERT_EQ(table.Count(), lastLine ? 1u : 2u);
        EXPECT_EQ(table.Entry(0).DeviceByte2, c.LastByte);
        EXPECT_EQ(table.Entry(0).Name.size(), c.Length - 9);
        if (!lastLine) {
            EXPECT_EQ(Rows(table)[1], (Row{"B", 0x42, 5, 0}));
        }
    }
}

TEST(KeyTableLoader, OverlongLines)
{
    // From a fixture: a 10,000-character row keeps its fields and its index.
    KeyTable fromFile;
    ASSERT_TRUE(fromFile.LoadFromFile(kData / "keytable-overlong-line.csv"));
    EXPECT_EQ(Rows(fromFile), (std::vector<Row>{{"", 0, 0, 0}, {"A", 0x41, 4, 0}, {"B", 0x42, 5, 0}}));

    // A comma beyond the first 1023 characters is not seen: no row.
    KeyTable late;
    ASSERT_TRUE(
        late.LoadFromBytes(std::string(kHeader) + std::string(5000, 'y') + ",41,04,00\nB,42,05,00\n"));
    EXPECT_EQ(Rows(late), (std::vector<Row>{{"B", 0x42, 5, 0}}));

    // A header of 10,000 characters is still only the header.
    KeyTable header;
    ASSERT_TRUE(header.LoadFromBytes(std::string(10000, ',') + "\nB,42,05,00\n"));
    EXPECT_EQ(Rows(header), (std::vector<Row>{{"B", 0x42, 5, 0}}));
}

// Huge inputs go through in one pass; memory follows the rows kept, not the
// length of a line. (Timing belongs to benchmarks, not here; the row-heavy case
// is kept to 10 MB so that the test stays quick in sanitizer builds.)
TEST(KeyTableLoader, HugeInputs)
{
    KeyTable oneLine;
    std::string bytes = std::string(kHeader) + "A,41,04,00,";
    bytes.resize(50u << 20, 'z'); // a 50 MB file that is one long row
    bytes += "\nB,42,05,00";
    ASSERT_TRUE(oneLine.LoadFromBytes(bytes));
    EXPECT_EQ(oneLine.Count(), 2u);

    const std::string row = "小键盘 7,0xAA7,0x5F,0x00\n";
    bytes = std::string(kHeader);
    while (bytes.size() < (10u << 20))
        bytes += row;
    const std::size_t rows = (bytes.size() - kHeader.size()) / row.size();
    KeyTable many;
    ASSERT_TRUE(many.LoadFromBytes(bytes));
    ASSERT_EQ(many.Count(), rows);
    EXPECT_EQ(many.Entry(rows - 1).Name, "小键盘 7");
    EXPECT_EQ(many.FindLastByKeyCode(0xAA7), rows - 1);
}

// ---------------------------------------------------------------------------
// Names: UTF-8, or the Chinese ANSI code page of a table saved on Windows.

TEST(KeyTableEncoding, NamesComeOutAsUtf8)
{
    struct Case {
        const char* Fixture;
        std::vector<Row> Expected;
    } cases[] = {
        {"keytable-gbk-crlf.csv",
         {{"", 0, 0, 0},
          {"小键盘 7", 0xAA7, 0x5F, 0},
          {"鼠标左键", 0xAB3, 1, 1},
          {"左 Shift", 0xAAC, 0xE1, 0},
          {"A", 0x41, 4, 0}}},
        {"keytable-utf8-bom.csv", {{"", 0, 0, 0}, {"空格", 0x20, 0x2C, 0}, {"滚轮向前", 0xAB6, 1, 2}}},
        {"keytable-mixed-gbk-utf8.csv", {{"", 0, 0, 0}, {"回车", 0x0D, 0x28, 0}, {"退格", 0x08, 0x2A, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Fixture);
        KeyTable table;
        Message error;
        EXPECT_TRUE(table.LoadFromFile(kData / c.Fixture, &error)) << error.Render();
        EXPECT_EQ(Rows(table), c.Expected);
    }
}

TEST(KeyTableEncoding, BytesThatAreNoTextBecomeReplacementCharacters)
{
    const std::string h(kHeader);
    // GBK table with a byte that starts no GBK character (0x80 followed by a
    // lead byte at the end of the name).
    KeyTable gbk;
    ASSERT_TRUE(gbk.LoadFromBytes(h + "\xBF\xD5\xB8\xF1,20\nx\xFF,1\n"));
    EXPECT_EQ(gbk.Entry(0).Name, "空格");
    EXPECT_EQ(gbk.Entry(1).Name, "x\xEF\xBF\xBD");

    // A byte-order mark says UTF-8: broken sequences are replaced, not reread as GBK.
    KeyTable bom;
    ASSERT_TRUE(bom.LoadFromBytes("\xEF\xBB\xBF" + h + "\xBF\xD5,20\n"));
    EXPECT_EQ(bom.Entry(0).Name, "\xEF\xBF\xBD\xEF\xBF\xBD");
}

// ---------------------------------------------------------------------------
// Files

TEST(KeyTableFile, MissingOrUnreadable)
{
    TempDir dir;
    const ScopedChdir cd(dir.path());
    struct Case {
        const char* What;
        fs::path Path;
        std::string Message; // in English
    } cases[] = {
        {"no such file", fs::path("KeyTable") / "KeyTable.csv",
         "cannot read \"KeyTable/KeyTable.csv\": no such file or folder"},
        {"a folder", dir.path(), "cannot read \"" + dir.path().string() + "\": it is a folder"},
        {"a FIFO, refused without waiting for a writer", "fifo.csv",
         "cannot read \"fifo.csv\": it is a FIFO (named pipe), not a regular file"},
        {"a device that never ends", "/dev/zero",
         "cannot read \"/dev/zero\": it is a device, not a regular file"},
        {"over the limit", "big.csv",
         "cannot read \"big.csv\": it is larger than 1 MiB; a key table beyond 1 MiB is not a key table"},
    };
    ASSERT_EQ(::mkfifo("fifo.csv", 0600), 0);
    std::ofstream("big.csv") << kHeader << std::string(zorvat::kKeyTableFileLimit, '\n');
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        KeyTable table;
        Message error;
        EXPECT_FALSE(table.LoadFromFile(c.Path, &error));
        EXPECT_EQ(table.Count(), 0u);
        EXPECT_EQ(error.Render(Language::English), c.Message);
    }
}

// A file reads as its bytes do from memory, long lines and CRLF pairs included.
TEST(KeyTableFile, ReadsLikeBytesAcrossPieces)
{
    std::string bytes(kHeader);
    for (int i = 0; bytes.size() < 300'000; ++i) {
        bytes += "row " + std::to_string(i) + "," + std::to_string(i % 0x1000) + ",";
        bytes += std::string(static_cast<std::size_t>(i % 1500), '1') + ",2"; // some rows over 1023
        bytes += (i % 3 == 0) ? "\r\n" : "\n";
    }
    for (std::size_t piece : {65536u, 131072u, 196608u}) { // put a CR right before a piece boundary
        bytes.insert(piece - 1, "\r\n");
    }
    TempDir dir;
    WriteFile(dir.path() / "big.csv", bytes);
    KeyTable fromFile, fromBytes;
    EXPECT_EQ(fromFile.LoadFromFile(dir.path() / "big.csv"), fromBytes.LoadFromBytes(bytes));
    ASSERT_GT(fromBytes.Count(), 300u);
    EXPECT_EQ(Rows(fromFile), Rows(fromBytes));
}

// ---------------------------------------------------------------------------
// Lookups

TEST(KeyTableLookup, LastByKeyCodeFirstByDeviceBytes)
{
    KeyTable table;
    ASSERT_TRUE(table.LoadFromBytes(
        std::string(kHeader) + "NULL,0,0,0\nA,41,04,00\nB,42,05,00\nA again,41,06,00\nA bytes,7F,04,00\n"));
    EXPECT_EQ(table.FindLastByKeyCode(0x41), 3u);
    EXPECT_EQ(table.FindLastByKeyCode(0x42), 2u);
    EXPECT_EQ(table.FindLastByKeyCode(0), 0u);
    EXPECT_EQ(table.FindLastByKeyCode(0x43), std::nullopt);
    EXPECT_EQ(table.FindFirstByDeviceBytes(0x04, 0x00), 1u);
    EXPECT_EQ(table.FindFirstByDeviceBytes(0x00, 0x00), 0u);
    EXPECT_EQ(table.FindFirstByDeviceBytes(0x04, 0x01), std::nullopt);

    const KeyTable empty;
    EXPECT_EQ(empty.FindLastByKeyCode(0), std::nullopt);
    EXPECT_EQ(empty.FindFirstByDeviceBytes(0, 0), std::nullopt);
    EXPECT_FALSE(empty.Contains(0));
    EXPECT_TRUE(table.Contains(4));
    EXPECT_FALSE(table.Contains(5));
    EXPECT_FALSE(table.Contains(-1));
}

// ---------------------------------------------------------------------------
// Where the table is looked for

TEST(KeyTableLocate, SearchOrder)
{
    const fs::path exeDir = "/opt/zorvat/bin";
    const std::vector<fs::path> paths = zorvat::KeyTableSearchPaths(exeDir);
    ASSERT_EQ(paths.size(), 5u);
    const fs::path tail = fs::path("KeyTable") / "KeyTable.csv";
    EXPECT_EQ(paths[0], tail);           // the current directory first
    EXPECT_TRUE(paths[1].is_absolute()); // the installed copy
    EXPECT_EQ(paths[1].filename(), "KeyTable.csv");
    EXPECT_EQ(paths[2].string().rfind("/opt/zorvat/", 0), 0u); // relocated install, beside bin/
    EXPECT_NE(paths[2].string().find("zorvatkey/KeyTable/KeyTable.csv"), std::string::npos);
    EXPECT_EQ(paths[3], exeDir / tail);
    EXPECT_EQ(paths[4], "/opt/zorvat" / tail);

    // Without a known executable folder only the fixed places remain.
    EXPECT_EQ(zorvat::KeyTableSearchPaths(fs::path()).size(), 2u);
}

TEST(KeyTableLocate, FirstExistingFileWins)
{
    TempDir dir;
    const fs::path root = dir.path();
    const fs::path exeDir = root / "install" / "bin";
    fs::create_directories(exeDir);
    fs::create_directories(root / "work");
    const std::vector<fs::path> paths = zorvat::KeyTableSearchPaths(exeDir);
    const ScopedChdir cd(root / "work");

    // Nothing anywhere (the installed copy may exist on this machine; leave it out):
    std::vector<fs::path> local = {paths[0], paths[2], paths[3], paths[4]};
    EXPECT_EQ(zorvat::LocateKeyTable(local), paths[0]);

    // A folder of that name is no table.
    fs::create_directories(paths[4]);
    EXPECT_EQ(zorvat::LocateKeyTable(local), paths[0]);
    fs::remove(paths[4]);

    for (std::size_t i = local.size(); i-- > 0;) { // add them from last to first
        WriteFile(local[i], "h\n");
        EXPECT_EQ(zorvat::LocateKeyTable(local), local[i]) << i;
    }
    EXPECT_EQ(zorvat::LocateKeyTable(), paths[0]); // the current directory's copy wins for real
    EXPECT_TRUE(fs::equivalent(zorvat::LocateKeyTable(), root / "work" / "KeyTable" / "KeyTable.csv"));
}

// ---------------------------------------------------------------------------
// The table we ship

class KeyTableShipped : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_bytes = ReadFile(ZORVAT_SOURCE_KEYTABLE);
        s_complete = s_table.LoadFromFile(ZORVAT_SOURCE_KEYTABLE, &s_error);
    }
    static inline KeyTable s_table;
    static inline std::string s_bytes;
    static inline bool s_complete = false;
    static inline Message s_error;
};

TEST_F(KeyTableShipped, LoadsCompletelyAsPlainUtf8)
{
    ASSERT_TRUE(s_complete) << s_error.Render();
    EXPECT_EQ(s_bytes.rfind("Name,KeyCode,DeviceByte1,DeviceByte2\n", 0), 0u); // no BOM, named columns
    EXPECT_EQ(s_bytes.find('\r'), std::string::npos);
    EXPECT_EQ(s_bytes.back(), '\n');
    // Every line after the header is a row (no blank or comment lines to shift indices).
    EXPECT_EQ(static_cast<std::size_t>(std::count(s_bytes.begin(), s_bytes.end(), '\n')),
              s_table.Count() + 1);

    ASSERT_GT(s_table.Count(), 0u);
    EXPECT_EQ(Rows(s_table)[0], (Row{"", 0, 0, 0}));
    for (std::size_t i = 1; i < s_table.Count(); ++i)
        EXPECT_FALSE(s_table.Entry(i).Name.empty()) << "row " << i;
}

TEST_F(KeyTableShipped, DeviceBytesNameOneInputEach)
{
    std::map<std::pair<int, int>, std::string> byBytes;
    std::map<std::string, std::pair<int, int>> byName;
    for (std::size_t i = 0; i < s_table.Count(); ++i) {
        const KeyTableEntry& e = s_table.Entry(i);
        const std::pair<int, int> bytes{e.DeviceByte1, e.DeviceByte2};
        const auto [pos, added] = byBytes.emplace(bytes, e.Name);
        EXPECT_TRUE(added || pos->second == e.Name)
            << "row " << i << " \"" << e.Name << "\" shares its device bytes with \"" << pos->second << "\"";
        const auto [npos, nadded] = byName.emplace(e.Name, bytes);
        EXPECT_TRUE(nadded || npos->second == bytes) << "two inputs are named \"" << e.Name << "\"";
    }
}

TEST_F(KeyTableShipped, CoversEveryCodeCaptureProduces)
{
    std::vector<std::int32_t> codes;
    for (std::int32_t c = 2720; c <= 2747; ++c) // keypad, Shift/Ctrl/Alt by side, F10, mouse, wheel
        codes.push_back(c);
    for (std::int32_t c = 'A'; c <= 'Z'; ++c)
        codes.push_back(c);
    for (std::int32_t c = '0'; c <= '9'; ++c)
        codes.push_back(c);
    for (std::int32_t c = 0x21; c <= 0x28; ++c) // Page Up .. Down arrow
        codes.push_back(c);
    for (std::int32_t c = 0x60; c <= 0x69; ++c) // keypad digits held with Num Lock on
        codes.push_back(c);
    for (std::int32_t c : {0xBA, 0xBB, 0xBC, 0xBD, 0xBE, 0xBF, 0xC0, 0xDB, 0xDC, 0xDD, 0xDE}) // punctuation
        codes.push_back(c);
    for (std::int32_t c : {0x08, 0x09, 0x0C, 0x0D, 0x13, 0x14, 0x1B, 0x20, 0x2C, 0x2D, 0x2E, 0x5B, 0x5C,
                           0x5D, 0x6A, 0x6B, 0x6D, 0x6E, 0x6F, 0x77, 0x78, 0x7A, 0x7B, 0x90, 0x91})
        codes.push_back(c);
    for (std::int32_t code : codes)
        EXPECT_TRUE(s_table.FindLastByKeyCode(code)) << "no row for key code 0x" << std::hex << code;

    // Held modifiers repeat with their generic codes; without rows for them a
    // slot keeps the side it was given on the first press.
    for (std::int32_t code : {0x10, 0x11, 0x12})
        EXPECT_FALSE(s_table.FindLastByKeyCode(code)) << std::hex << code;
}

TEST_F(KeyTableShipped, KeypadKeepsItsNameWhileHeld)
{
    // first press (scan code) and the auto-repeat with Num Lock on give the same input
    for (int digit = 0; digit <= 9; ++digit) {
        SCOPED_TRACE(digit);
        const auto first = s_table.FindLastByKeyCode(2720 + digit);
        const auto held = s_table.FindLastByKeyCode(0x60 + digit);
        ASSERT_TRUE(first && held);
        EXPECT_EQ(s_table.Entry(*first).Name, "小键盘 " + std::to_string(digit));
        EXPECT_EQ(s_table.Entry(*held).Name, s_table.Entry(*first).Name);
        // read back from the converter, the bytes name the first-press row
        EXPECT_EQ(s_table.FindFirstByDeviceBytes(s_table.Entry(*held).DeviceByte1, 0), first);
    }
    EXPECT_EQ(s_table.Entry(*s_table.FindLastByKeyCode(0x6E)).Name, "小键盘 .");
    EXPECT_EQ(s_table.Entry(*s_table.FindLastByKeyCode(0x0C)).Name, "小键盘 5"); // Num Lock off
}

TEST_F(KeyTableShipped, SampleRows)
{
    struct Case {
        std::int32_t Code;
        const char* Name;
        int Byte1;
        int Byte2;
    } cases[] = {
        {0x41, "A", 0x04, 0x00},
        {0x30, "0", 0x27, 0x00},
        {0x20, "空格", 0x2C, 0x00},
        {0x0D, "回车", 0x28, 0x00},
        {2731, "小键盘 回车", 0x58, 0x00},
        {2727, "小键盘 7", 0x5F, 0x00},
        {2732, "左 Shift", 0xE1, 0x00},
        {2735, "右 Ctrl", 0xE4, 0x00},
        {0x5C, "右 Win", 0xE7, 0x00},
        {2738, "F10", 0x43, 0x00},
        {0xBC, "逗号", 0x36, 0x00},
        {2739, "鼠标左键", 0x01, 0x01},
        {2747, "鼠标侧键 1 (后退)", 0x08, 0x01},
        {2746, "鼠标侧键 2 (前进)", 0x10, 0x01},
        {2742, "滚轮向前", 0x01, 0x02},
        {2745, "滚轮右倾", 0x04, 0x02},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const auto row = s_table.FindLastByKeyCode(c.Code);
        ASSERT_TRUE(row);
        EXPECT_EQ(Rows(s_table)[*row], (Row{c.Name, c.Code, c.Byte1, c.Byte2}));
    }
}

} // namespace
