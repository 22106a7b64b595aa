// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
// zorvatctl doctor and install-udev-rule as a user runs them, against the
// converter emulator's faults.
#include "CliRunner.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

using cli_test::ReadAll;
using cli_test::Result;

class DoctorCli : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_dir = cli_test::MakeTestDir("zorvatctl-doctor-");
        m_state = m_dir / "converter.json";
    }
    void TearDown() override { fs::remove_all(m_dir); }

    // Rewrites the emulator's state file with only the given faults before each run, so any
    // "received" list from an earlier run is gone; extra words go after "doctor", and zorvatctl
    // runs in the test's own folder.
    Result Doctor(const json& faults, const std::vector<std::string>& more = {})
    {
        std::ofstream(m_state) << json{{"faults", faults}}.dump();
        std::vector<std::string> words{ZORVATCTL_PATH, "--device", "emulator:" + m_state.string(), "doctor"};
        words.insert(words.end(), more.begin(), more.end());
        return cli_test::RunCaptured(words, m_dir, true);
    }

    fs::path m_dir;
    fs::path m_state;
};

TEST_F(DoctorCli, ExitsZeroOnlyWhenTheConverterCanBeUsedAndNamesCauseAndFix)
{
    struct Case {
        json Faults;
        int Exit;
        std::vector<std::string> Says;
    };
    // No faults is the only case expected to exit 0; each fault exits 1, and for an absent
    // converter the step that opens the device node is reported as skipped.
    const std::vector<Case> cases = {
        {json::object(),
         0,
         {"✓ emulator 已启动", "✓ 找到转换器 054c:0268：总线 001 地址 002", "✓ 转换器在",
          "转换器可以使用。"}},
        {{{"absent", true}}, 1, {"✗ 没有找到转换器", "解决：", "lsusb", "- 打开设备节点：跳过"}},
        {{{"openError", "permission"}},
         1,
         {"✗ 没有权限打开转换器", "70-zorvat-converter.rules", "zorvatctl install-udev-rule"}},
        {{{"openError", "busy"}}, 1, {"✗ 转换器正被其他程序占用", "解决：关闭占用转换器的程序"}},
        {{{"driverUnbound", true}}, 1, {"✗ 转换器没有绑定内核驱动", "解决：重新插拔转换器。"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Faults.dump());
        const Result result = Doctor(c.Faults);
        EXPECT_EQ(result.Exit, c.Exit) << result.Out << result.Err;
        // Each part is searched from the start of stdout, so the parts may appear in any order.
        for (const std::string& part : c.Says)
            EXPECT_NE(result.Out.find(part), std::string::npos) << part << "\nin:\n" << result.Out;
    }
}

TEST_F(DoctorCli, JsonGivesTheVerdictAndEveryCheck)
{
    // --no-exchange keeps doctor from sending any report, so the last check is skipped instead of
    // run.
    const Result result = Doctor({{"openError", "permission"}}, {"--json", "--lang", "en", "--no-exchange"});
    ASSERT_EQ(result.Exit, 1) << result.Err;
    const json out = json::parse(result.Out);
    EXPECT_EQ(out.at("ok"), false);
    std::vector<std::string> names;
    for (const json& check : out.at("checks"))
        names.push_back(check.at("name"));
    // The six checks come in this fixed order, which the index lookups below depend on.
    EXPECT_EQ(names,
              (std::vector<std::string>{"transport", "found", "access", "claim", "driver", "exchange"}));
    // Index 2 is "access", the check that the permission fault makes fail.
    const json& access = out.at("checks").at(2);
    EXPECT_EQ(access.at("result"), "failed");
    EXPECT_EQ(access.at("cause"), "permission");
    EXPECT_EQ(access.at("fix"),
              "Run `zorvatctl install-udev-rule`, then unplug the converter and plug it in again.");
    EXPECT_NE(access.at("why").dump().find("70-zorvat-converter.rules"), std::string::npos);
    // With access failed, the "claim" check after it is expected as skipped rather than failed.
    EXPECT_EQ(out.at("checks").at(3).at("result"), "skipped");

    const Result working = Doctor(json::object(), {"--json", "--no-exchange"});
    EXPECT_EQ(working.Exit, 0) << working.Err;
    EXPECT_EQ(json::parse(working.Out).at("ok"), true);
    EXPECT_EQ(json::parse(working.Out).at("checks").at(5).at("result"), "skipped");
    // value() with an empty array as default also passes when the state file has no "received" key
    // at all.
    EXPECT_TRUE(json::parse(ReadAll(m_state)).value("received", json::array()).empty()); // nothing sent

    // An unknown option is a usage error, exit 2.
    EXPECT_EQ(Doctor(json::object(), {"--bogus"}).Exit, 2);
}

TEST_F(DoctorCli, InstallUdevRuleIntoARootTwice)
{
    const fs::path root = m_dir / "root";
    fs::create_directory(root);
    const fs::path rule = root / "etc/udev/rules.d/70-zorvat-converter.rules";
    // A second install into the same root must also succeed and leave the same rule: uaccess tag
    // for 054c:0268 and no world-writable 0666 mode.
    for (int run = 0; run < 2; ++run) {
        const Result result = cli_test::RunCaptured(
            {ZORVATCTL_PATH, "install-udev-rule", "--root", root.string()}, m_dir, true);
        ASSERT_EQ(result.Exit, 0) << result.Err;
        EXPECT_NE(result.Out.find(rule.string()), std::string::npos) << result.Out;
        const std::string text = ReadAll(rule);
        EXPECT_NE(text.find(R"(ATTR{idVendor}=="054c", ATTR{idProduct}=="0268", TAG+="uaccess")"),
                  std::string::npos);
        EXPECT_EQ(text.find("0666"), std::string::npos);
    }
    // A --root that names the rule file rather than a folder is a usage error, exit 2.
    const Result notFolder =
        cli_test::RunCaptured({ZORVATCTL_PATH, "install-udev-rule", "--root", rule.string()}, m_dir, true);
    EXPECT_EQ(notFolder.Exit, 2) << notFolder.Err;
}

} // namespace
