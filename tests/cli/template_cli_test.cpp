// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
// zorvatctl new and templates: a key map started from a starting layout is the
// layout's key map; the list names both folders' templates and the broken ones.
#include "CliRunner.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using cli_test::Result;
using nlohmann::json;

// The shipped templates folder: a "templates" folder beside the folder that holds the key table's
// folder. The test compares its fps.km with the file that new --template fps writes.
const fs::path kTemplates = fs::path(ZORVAT_SOURCE_KEYTABLE).parent_path().parent_path() / "templates";

class TemplateCli : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each test gets its own folder, and TearDown removes all of it, so user templates and
        // output files never carry over between tests.
        m_dir = cli_test::MakeTestDir("zorvatctl-templates-");
        // Run points XDG_DATA_HOME at m_dir/data, so this is the user's template folder that
        // zorvatctl reads; it is created here so that Put can write into it.
        m_user = m_dir / "data" / "zorvatkey" / "templates";
        fs::create_directories(m_user);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    // zorvatctl with the user's data folder in the test's folder.
    Result Run(const std::vector<std::string>& args)
    {
        // Every run uses the source key table, and the test's own words go after these fixed
        // options.
        std::vector<std::string> words{"env", "XDG_DATA_HOME=" + (m_dir / "data").string(), ZORVATCTL_PATH,
                                       "--keytable", ZORVAT_SOURCE_KEYTABLE};
        words.insert(words.end(), args.begin(), args.end());
        // The command runs in m_dir, so relative names such as -o fps.km land in the test's
        // folder.
        return cli_test::RunCaptured(words, m_dir, true);
    }
    json Show(const fs::path& file)
    {
        // Key maps are compared by their JSON rendering from show, not by their bytes.
        const Result shown = Run({"--json", "show", file.string()});
        EXPECT_EQ(shown.Exit, 0) << shown.Err;
        return json::parse(shown.Out);
    }
    void Put(const fs::path& path, const std::string& bytes)
    {
        // Binary mode writes the bytes exactly as given, including a NUL.
        std::ofstream(path, std::ios::binary) << bytes;
    }

    fs::path m_dir;
    fs::path m_user;
};

TEST_F(TemplateCli, ListsShippedAndUserTemplatesAndWarnsOfBrokenOnes)
{
    Put(m_user / "mine.km", "[Key_One]\nOder=1,2\n[Template]\nDescriptionEn=Mine\n");
    // Building the string with a length of 5 keeps the trailing NUL byte, which a plain literal
    // would drop.
    Put(m_user / "broken.km", std::string("junk\0", 5));

    // Without --lang the output is in Chinese. A user template is marked （我的） before its
    // description, and a broken one is reported on stderr together with its file name.
    const Result text = Run({"templates"});
    EXPECT_EQ(text.Exit, 0);
    EXPECT_NE(text.Out.find("fps "), std::string::npos) << text.Out;
    EXPECT_NE(text.Out.find("\nmine "), std::string::npos) << text.Out;
    EXPECT_NE(text.Out.find(" （我的） Mine\n"), std::string::npos) << text.Out;
    EXPECT_NE(text.Err.find("警告：模板 broken 无法使用"), std::string::npos) << text.Err;
    EXPECT_NE(text.Err.find("broken.km"), std::string::npos) << text.Err;

    const Result listed = Run({"--json", "--lang", "en", "templates"});
    ASSERT_EQ(listed.Exit, 0) << listed.Err;
    const json list = json::parse(listed.Out);
    std::vector<std::string> shipped;
    // Every entry flagged as user must be mine. The shipped names are collected in the order they
    // are listed.
    for (const json& entry : list["templates"]) {
        if (entry["user"])
            EXPECT_EQ(entry["name"], "mine");
        else
            shipped.push_back(entry["name"]);
    }
    EXPECT_EQ(shipped, (std::vector<std::string>{"fighting", "fps", "racing", "third-person"}));
    // broken.km appears only under "broken", never among the templates.
    ASSERT_EQ(list["broken"].size(), 1u);
    EXPECT_EQ(list["broken"][0]["name"], "broken");
}

// new writes the template's key map (or the empty one) into a new file, and
// nothing at all when the file exists, the template is unknown or broken.
TEST_F(TemplateCli, NewWritesTheTemplatesKeyMapOrNothing)
{
    ASSERT_EQ(Run({"new", "--template", "fps", "-o", "fps.km"}).Exit, 0);
    EXPECT_EQ(Show(m_dir / "fps.km"), Show(kTemplates / "fps.km"));
    // The template's own [Template] section is not copied into the new key map.
    EXPECT_EQ(cli_test::ReadAll(m_dir / "fps.km").find("Template"), std::string::npos);

    ASSERT_EQ(Run({"new", "-o", "empty.km"}).Exit, 0);
    const json empty = Show(m_dir / "empty.km");
    // With no template, the new key map has 22 slots that are all zero, plus these mouse1 values.
    EXPECT_EQ(empty["slots"], json(std::vector<int>(22, 0)));
    EXPECT_EQ(empty["mouse1"], json({29, 14, 25, 14, 29, 2, 4, 10, 127}));

    // This broken template parses but has no key list, which is unlike the NUL junk in the first
    // test.
    Put(m_user / "broken.km", "[Template]\nDescription=no keys\n");
    struct Refusal {
        std::vector<std::string> Args;
        int Exit;
        std::string Says;
    };
    // Refused actions exit with 1 and a bad output name exits with 2. The first case targets
    // empty.km, which already exists.
    const std::vector<Refusal> refusals = {
        {{"new", "-t", "fps", "-o", "empty.km"}, 1, "文件已经存在"},
        {{"new", "-t", "nope", "-o", "new.km"}, 1, "没有名为“nope”的模板"},
        {{"new", "-t", "broken", "-o", "new.km"}, 1, "中没有键位列表"},
        {{"new", "-o", "new.txt"}, 2, "必须以 .km 结尾"},
    };
    for (const Refusal& refusal : refusals) {
        SCOPED_TRACE(refusal.Args[2]);
        const Result result = Run(refusal.Args);
        EXPECT_EQ(result.Exit, refusal.Exit);
        EXPECT_NE(result.Err.find(refusal.Says), std::string::npos) << result.Err;
    }
    // None of the refusals left a file behind.
    EXPECT_FALSE(fs::exists(m_dir / "new.km") || fs::exists(m_dir / "new.txt"));
    // Refusing to overwrite kept empty.km exactly as it was.
    EXPECT_EQ(Show(m_dir / "empty.km"), empty);
}

} // namespace
