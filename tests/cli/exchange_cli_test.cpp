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

} // namespace
