// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
// install-udev-rule's core: the shipped rule written under a root folder,
// again without harm, never outside the root; udev is left alone below a root
// other than "/".
#include "FailingCalls.h"
#include "ScratchDir.h"

#include "base/FileIo.h"
#include "device/doctor/UdevRule.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

namespace zorvat::test {
namespace {

namespace fs = std::filesystem;

class RecordingRunner final : public ProgramRunner {
public:
    fs::path Find(std::string_view name) override { return fs::path("/usr/bin") / name; }
    int Run(const std::vector<std::string>& argv, std::uint32_t) override
    {
        Calls.push_back(argv);
        return 0;
    }
    std::vector<std::vector<std::string>> Calls;
};

std::string Read(const fs::path& path)
{
    return ReadRegularFile(path, 1 << 20).Bytes;
}

TEST(UdevRule, TheBuiltInRuleIsTheShippedFile)
{
    const fs::path source = fs::path(ZORVAT_SOURCE_KEYTABLE).parent_path().parent_path();
    EXPECT_EQ(ShippedRule(), Read(source / "res/udev/70-zorvat-converter.rules"));
    const std::string rule(ShippedRule());
    EXPECT_NE(rule.find(R"(ATTR{idVendor}=="054c", ATTR{idProduct}=="0268", TAG+="uaccess")"),
              std::string::npos);
    EXPECT_EQ(rule.find("0666"), std::string::npos);
}

TEST(UdevRule, InstallsUnderTheRootTwiceWithoutTouchingUdev)
{
    ScratchDir root;
    RecordingRunner runner;
    const fs::path file = root / "etc/udev/rules.d/70-zorvat-converter.rules";
    for (const char* expected : {"rule.installed", "rule.unchanged"}) {
        const RuleInstallResult result = InstallUdevRule(root.Path(), runner);
        ASSERT_EQ(result.Result, RuleInstallResult::Outcome::Installed)
            << result.Text.Render(Language::English);
        EXPECT_EQ(result.File, file);
        EXPECT_EQ(MessageKey(result.Text.Id()), expected);
        EXPECT_EQ(Read(file), ShippedRule());
    }
    EXPECT_TRUE(runner.Calls.empty());
    // Only the rule, nowhere else.
    std::vector<fs::path> written;
    for (const auto& entry : fs::recursive_directory_iterator(root.Path()))
        if (!entry.is_directory())
            written.push_back(entry.path());
    EXPECT_EQ(written, std::vector<fs::path>{file});

    // A changed rule is replaced by the shipped one.
    WriteFileAtomically(file, "# old\n", nullptr);
    EXPECT_EQ(MessageKey(InstallUdevRule(root.Path(), runner).Text.Id()), "rule.installed");
    EXPECT_EQ(Read(file), ShippedRule());
}

TEST(UdevRule, RefusesWhatWouldWriteOutsideTheRoot)
{
    ScratchDir root, elsewhere;
    RecordingRunner runner;
    fs::create_directory_symlink(elsewhere.Path(), root / "etc");
    RuleInstallResult result = InstallUdevRule(root.Path(), runner);
    EXPECT_EQ(result.Result, RuleInstallResult::Outcome::Failed);
    EXPECT_EQ(MessageKey(result.Text.Id()), "rule.outside_root");
    EXPECT_TRUE(fs::is_empty(elsewhere.Path()));

    // The rule's own file a link to a file outside: that file stays as it was.
    fs::remove(root / "etc");
    fs::create_directories(root / "etc/udev/rules.d");
    const fs::path outside = elsewhere / "passwd";
    WriteFileAtomically(outside, "root:x:0:0\n", nullptr);
    fs::create_symlink(outside, root / "etc/udev/rules.d/70-zorvat-converter.rules");
    result = InstallUdevRule(root.Path(), runner);
    EXPECT_EQ(result.Result, RuleInstallResult::Outcome::Failed);
    EXPECT_EQ(MessageKey(result.Text.Id()), "rule.outside_root");
    EXPECT_EQ(Read(outside), "root:x:0:0\n");
    EXPECT_TRUE(fs::is_symlink(root / "etc/udev/rules.d/70-zorvat-converter.rules"));

    WriteFileAtomically(root / "file", "x", nullptr);
    result = InstallUdevRule(root / "file", runner);
    EXPECT_EQ(result.Result, RuleInstallResult::Outcome::Failed);
    EXPECT_EQ(MessageKey(result.Text.Id()), "rule.root_not_folder");
}

// A user who may not write the folder is told so, and nothing is written
// (permissions bind nothing for root, so the refusal comes from the calls).
TEST(UdevRule, AFolderThisUserMayNotWriteNeedsRoot)
{
    ScratchDir root;
    fs::create_directories(root / "etc/udev/rules.d");
    RecordingRunner runner;
    FailingCalls denied(FailingCalls::Call::Access, EACCES);
    const RuleInstallResult result = InstallUdevRule(root.Path(), runner, denied);
    EXPECT_EQ(result.Result, RuleInstallResult::Outcome::NeedsRoot);
    EXPECT_FALSE(fs::exists(root / "etc/udev/rules.d/70-zorvat-converter.rules"));
    EXPECT_EQ(ElevatedInstallCommand("/usr/bin/pkexec", "/opt/bin/zorvatctl", Language::English),
              (std::vector<std::string>{"/usr/bin/pkexec", "/opt/bin/zorvatctl", "--lang", "en",
                                        "install-udev-rule"}));
}

} // namespace
} // namespace zorvat::test
