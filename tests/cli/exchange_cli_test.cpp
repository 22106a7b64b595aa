// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
// zorvatctl export and import as a user runs them: every form is written, the
// PDF's text names the inputs, keys and settings, JSON and CSV come back as the
// same key map, and a wrong entry leaves the target file as it was.
#include "CliRunner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using cli_test::ReadAll;
using cli_test::Result;

class ExchangeCli : public ::testing::Test {
protected:
    void SetUp() override { m_dir = cli_test::MakeTestDir("zorvatctl-exchange-"); }
    void TearDown() override { fs::remove_all(m_dir); }

    Result Run(std::vector<std::string> args)
    {
        args.insert(args.begin(), {ZORVATCTL_PATH, "--keytable", ZORVAT_SOURCE_KEYTABLE});
        return cli_test::RunCaptured(args, m_dir, true);
    }
    std::string Path(const std::string& name) const { return (m_dir / name).string(); }

    fs::path m_dir;
};

TEST_F(ExchangeCli, ExportsEveryFormAndImportGivesTheSameKeyMapBack)
{
    ASSERT_EQ(Run({"set", "my.km", "l1=Q", "cross=Q", "r2=鼠标左键", "d-pad-up=W", "DeadZone11=30",
                   "RotationSpeed2=99"})
                  .Exit,
              0);
    const Result shown = Run({"--json", "show", "my.km"});
    ASSERT_EQ(shown.Exit, 0) << shown.Err;

    for (const char* out : {"my.png", "my.svg", "my.pdf", "my.json", "my.CSV"}) {
        const Result exported = Run({"export", "my.km", "-o", out});
        ASSERT_EQ(exported.Exit, 0) << out << ": " << exported.Err;
        EXPECT_EQ(exported.Err, "") << out;
        ASSERT_GT(fs::file_size(m_dir / out), 100u) << out;
    }
    EXPECT_EQ(ReadAll(m_dir / "my.png").substr(1, 3), "PNG");
    EXPECT_EQ(ReadAll(m_dir / "my.pdf").substr(0, 5), "%PDF-");

    for (const char* in : {"my.json", "my.CSV"}) {
        const std::string back = std::string(in) + ".km";
        const Result imported = Run({"import", in, "-o", back});
        ASSERT_EQ(imported.Exit, 0) << in << ": " << imported.Err;
        EXPECT_EQ(Run({"--json", "show", back}).Out, shown.Out) << in;
    }

    // The page's text, in English and in Chinese: inputs, keys and settings by name.
    ASSERT_EQ(Run({"--lang", "en", "export", "my.km", "-o", "en.pdf"}).Exit, 0);
    ASSERT_EQ(std::system(("pdftotext -v >/dev/null 2>&1")), 0) << "pdftotext (poppler-utils) is needed";
    for (const auto& [pdf, words] : std::vector<std::pair<std::string, std::vector<std::string>>>{
             {"en.pdf",
              {"my.km", "L1", "Cross", "D-pad up", "Left Button", "Dead zone 1", "DeadZone11", "Sniper mode",
               "30", "99"}},
             {"my.pdf",
              {"my.km", "L1", "DeadZone11", "RotationSpeed2", "方向键", "鼠标左键", "叉", "盲区", "狙击模式",
               "日期", "输入"}}}) {
        ASSERT_EQ(std::system(
                      ("pdftotext " + cli_test::Quote(Path(pdf)) + " " + cli_test::Quote(Path(pdf + ".txt")))
                          .c_str()),
                  0);
        const std::string text = ReadAll(m_dir / (pdf + ".txt"));
        for (const std::string& word : words)
            EXPECT_NE(text.find(word), std::string::npos) << pdf << " lacks " << word << ":\n" << text;
    }
    // The Chinese page's words, as text in the SVG too (the SVG splits a text
    // where its font changes, so no blanks here).
    const std::string svg = ReadAll(m_dir / "my.svg");
    for (const char* word : {"方向键", "鼠标左键", "叉", "盲区", "狙击模式", "日期"})
        EXPECT_NE(svg.find(word), std::string::npos) << "my.svg lacks " << word;
}

TEST_F(ExchangeCli, AWrongImportWritesNothingAndAnUnwritableExportLeavesNoFile)
{
    ASSERT_EQ(Run({"set", "target.km", "l1=A"}).Exit, 0);
    const std::string before = ReadAll(m_dir / "target.km");
    std::ofstream(m_dir / "bad.csv") << "name,value\nl1,Q\nr1,NoSuchKey\nDeadZone11,0\n";
    const Result refused = Run({"--lang", "en", "import", "bad.csv", "-o", "target.km"});
    EXPECT_EQ(refused.Exit, 1);
    EXPECT_NE(refused.Err.find("Line 3: the key table has no key named \"NoSuchKey\""), std::string::npos)
        << refused.Err;
    EXPECT_NE(refused.Err.find("Line 4: DeadZone11 takes 1 to 100, not 0"), std::string::npos) << refused.Err;
    EXPECT_EQ(ReadAll(m_dir / "target.km"), before);

    std::ofstream(m_dir / "map.txt") << "name,value\n";
    EXPECT_EQ(Run({"import", "map.txt", "-o", "target.km"}).Exit, 1);
    EXPECT_EQ(ReadAll(m_dir / "target.km"), before);

    // A folder that is not there cannot be written; a file in place of a folder neither.
    for (const char* out : {"missing/out.pdf", "target.km/out.json"}) {
        const Result failed = Run({"export", "target.km", "-o", out});
        EXPECT_EQ(failed.Exit, 1) << out;
        EXPECT_NE(failed.Err.find("无法写入"), std::string::npos) << failed.Err;
    }
    EXPECT_EQ(Run({"export", "target.km", "-o", "out.gif"}).Exit, 2);
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(m_dir))
        left.push_back(entry.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"bad.csv", "map.txt", "stderr", "stdout", "target.km"}));
}

// Crafted texts to import: each is refused with the program's own words
// naming the file and the entry, then "Nothing was written"; none crashes.
TEST_F(ExchangeCli, CraftedImportsAreRefusedInTheProgramsWords)
{
    std::string unknown = "{\"inputs\": {";
    for (int i = 0; i < 60000; ++i)
        unknown += (i ? ", \"x" : "\"x") + std::to_string(i) + "\": \"A\"";
    unknown += "}}";
    struct Case {
        const char* What;
        std::string Text;
        std::string Said; // in English
    };
    const Case cases[] = {
        {"a number beyond a double", R"({"settings": {"DeadZone11": 1e400}})",
         "in.json: Entry \"settings.DeadZone11\": the number is too large"},
        {"a huge number alone", "1e2027", "in.json: this is not a key map in JSON: the number is too large"},
        {"an integer beyond int32", R"({"settings": {"DeadZone11": 4294967326}})",
         "DeadZone11 takes 1 to 100, not 4294967326"},
        {"deep nesting",
         "{\"inputs\": {\"l1\": " + std::string(100000, '[') + std::string(100000, ']') + "}}",
         "Entry \"inputs.l1\": expected a key name"},
        {"broken JSON", "{\"inputs\":\n {\"l1\" \"A\"}}",
         "line 2, character 10 does not follow the JSON syntax"},
        {"control characters", R"({"inputs": {"l1": "\u001b[2Jred"}})", "no key named \"\\x1b[2Jred\""},
        {"60 000 unknown names", unknown, "59980 more problems"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        std::ofstream(m_dir / "in.json", std::ios::binary | std::ios::trunc) << c.Text;
        const Result result = Run({"--lang", "en", "import", "in.json", "-o", "out.km"});
        EXPECT_EQ(result.Exit, 1);
        EXPECT_NE(result.Err.find(c.Said), std::string::npos) << result.Err.substr(0, 2000);
        EXPECT_NE(result.Err.find("zorvatctl: out.km: Nothing was written."), std::string::npos);
        EXPECT_EQ(result.Err.find('\x1b'), std::string::npos);
        EXPECT_EQ(result.Err.find("json.exception"), std::string::npos);
        EXPECT_LE(std::count(result.Err.begin(), result.Err.end(), '\n'), 22);
        EXPECT_FALSE(fs::exists(m_dir / "out.km"));
    }

    // Where the key map may not go: onto the file read (also through a link),
    // or into a file of another kind.
    std::ofstream(m_dir / "in.json", std::ios::trunc) << R"({"inputs": {"l1": "A"}})";
    fs::create_symlink(m_dir / "in.json", m_dir / "link.km");
    std::ofstream(m_dir / "photo.png") << "\x89PNG";
    for (const char* out : {"in.json", "link.km", "photo.png", "photo"}) {
        const Result result = Run({"import", "in.json", "-o", out});
        EXPECT_EQ(result.Exit, 2) << out << ": " << result.Err;
        EXPECT_NE(result.Err.find("--help"), std::string::npos) << result.Err;
    }
    EXPECT_EQ(ReadAll(m_dir / "in.json"), R"({"inputs": {"l1": "A"}})");
    EXPECT_EQ(ReadAll(m_dir / "photo.png"), "\x89PNG");
}

// A file that is no key map (binary bytes, or text without one line of the
// format) is refused by every command that reads one, and never written
// over; an empty file and one of other sections only read as before.
TEST_F(ExchangeCli, AFileThatIsNoKeyMapIsRefusedEverywhere)
{
    std::string binary(4000, '\0');
    for (std::size_t i = 0; i < binary.size(); ++i)
        binary[i] = static_cast<char>((i * 7919 + 13) % 256);
    std::ofstream(m_dir / "x.km", std::ios::binary) << binary;
    std::ofstream(m_dir / "notes.km", std::ios::binary) << "just some notes\nwith no settings\n";
    std::ofstream(m_dir / "in.csv") << "name,value\nl1,A\n";
    for (const char* file : {"x.km", "notes.km"}) {
        SCOPED_TRACE(file);
        const std::string before = ReadAll(m_dir / file);
        for (const std::vector<std::string>& args :
             std::vector<std::vector<std::string>>{{"check", file},
                                                   {"show", file},
                                                   {"export", file, "-o", "x.json"},
                                                   {"set", file, "l1=A"},
                                                   {"import", "in.csv", "-o", file}}) {
            const Result result = Run(args);
            EXPECT_EQ(result.Exit, 1) << args[0] << ": " << result.Err;
            EXPECT_NE(result.Err.find(std::string("“") + file + "”不是键映射文件"), std::string::npos)
                << args[0] << ": " << result.Err;
        }
        EXPECT_EQ(ReadAll(m_dir / file), before);
    }
    EXPECT_FALSE(fs::exists(m_dir / "x.json"));

    std::ofstream(m_dir / "empty.km");
    std::ofstream(m_dir / "other.km") << "[Other]\r\nName=1\r\n";
    for (const char* file : {"empty.km", "other.km"})
        EXPECT_EQ(Run({"check", file}).Exit, 0) << file;
}

// A GIMX configuration: its keys go into the key map and the rest is printed;
// another controller's file, or a 100 MB one, writes nothing.
TEST_F(ExchangeCli, ImportsAGimxConfigurationAndPrintsWhatWasNotCarried)
{
    const fs::path data = fs::path(ZORVAT_TEST_DATA) / "gimx";
    fs::copy_file(data / "generic.xml", m_dir / "game.xml");
    const Result imported = Run({"--lang", "en", "import", "game.xml", "-o", "game.km"});
    ASSERT_EQ(imported.Exit, 0) << imported.Err;
    EXPECT_EQ(imported.Err, "");
    EXPECT_EQ(imported.Out.substr(0, imported.Out.find('\n')),
              "game.xml: These settings could not be carried into the key map:");
    EXPECT_EQ(std::count(imported.Out.begin(), imported.Out.end(), '\n'), 8) << imported.Out;
    EXPECT_NE(imported.Out.find("\n  Line 28, <button id=\"abs_axis_9\">: c is not carried"),
              std::string::npos)
        << imported.Out;
    const Result shown = Run({"--json", "show", "game.km"});
    EXPECT_NE(shown.Out.find("\"空格\""), std::string::npos) << shown.Out;
    EXPECT_NE(shown.Out.find("\"左 Ctrl\""), std::string::npos) << shown.Out;

    const std::string before = ReadAll(m_dir / "game.km");
    fs::copy_file(data / "ds4.xml", m_dir / "ds4.xml");
    const Result ds4 = Run({"--lang", "en", "import", "ds4.xml", "-o", "game.km"});
    EXPECT_EQ(ds4.Exit, 1);
    EXPECT_NE(
        ds4.Err.find("ds4.xml: Line 3, <controller id=\"1\">: this is a configuration for a DualShock4"),
        std::string::npos)
        << ds4.Err;
    EXPECT_NE(ds4.Err.find("game.km: Nothing was written."), std::string::npos);

    std::ofstream(m_dir / "huge.xml") << "<root>";
    fs::resize_file(m_dir / "huge.xml", 100u << 20); // sparse: takes no disk space
    const Result huge = Run({"import", "huge.xml", "-o", "game.km"});
    EXPECT_EQ(huge.Exit, 1);
    EXPECT_NE(huge.Err.find("huge.xml"), std::string::npos) << huge.Err;
    EXPECT_EQ(ReadAll(m_dir / "game.km"), before);
}

} // namespace
