#include "device/doctor/UdevRule.h"

#include "device/DeviceReport.h"
#include "device/doctor/HostSystem.h"
#include "device/doctor/ShippedRuleText.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <thread>

extern char** environ;

namespace zorvat {

namespace {

constexpr std::size_t kRuleFileLimit = 64 * 1024;

bool IsFilesystemRoot(const std::filesystem::path& root)
{
    std::error_code ec;
    const std::filesystem::path canonical = std::filesystem::canonical(root, ec);
    return !ec && canonical == canonical.root_path();
}

bool MayNotWrite(const std::filesystem::path& folder, FileSystemCalls& calls)
{
    if (calls.Access(folder.c_str(), W_OK) == 0)
        return false;
    return errno == EACCES || errno == EPERM;
}

RuleInstallResult Fail(Message text)
{
    RuleInstallResult result;
    result.Text = std::move(text);
    return result;
}

// Tells udev to read its rules again and to apply them to the converter
// present now; says what was done or what the user does instead.
void ReloadUdev(ProgramRunner& runner, Message& text)
{
    const std::filesystem::path udevadm = runner.Find("udevadm");
    if (udevadm.empty()) {
        text.Then(Msg::RuleNoUdevadm);
        return;
    }
    char vendor[40], product[40];
    std::snprintf(vendor, sizeof vendor, "--attr-match=idVendor=%04x", kConverterVendorId);
    std::snprintf(product, sizeof product, "--attr-match=idProduct=%04x", kConverterProductId);
    const std::vector<std::vector<std::string>> calls = {
        {udevadm.string(), "control", "--reload"},
        {udevadm.string(), "trigger", "--action=add", "--subsystem-match=usb", vendor, product},
    };
    for (const std::vector<std::string>& call : calls) {
        const int status = runner.Run(call, kUdevadmMs);
        if (status != 0) {
            text.Then(Msg::RuleUdevadmFailed, {call[1], status});
            return;
        }
    }
    text.Then(Msg::RuleReloaded);
}

} // namespace

std::string_view ShippedRule()
{
    return kShippedRuleText;
}

std::vector<std::filesystem::path> RuleFolders()
{
    return {"/etc/udev/rules.d", "/usr/lib/udev/rules.d", "/lib/udev/rules.d"};
}

std::vector<std::filesystem::path> InstalledRules(HostSystem& host)
{
    std::vector<std::filesystem::path> found;
    for (const std::filesystem::path& folder : RuleFolders())
        if (host.IsRegularFile(folder / kRuleFileName))
            found.push_back(folder / kRuleFileName);
    return found;
}

RuleInstallResult InstallUdevRule(const std::filesystem::path& root, ProgramRunner& runner,
                                  FileSystemCalls& calls)
{
    std::error_code ec;
    if (!std::filesystem::is_directory(root, ec))
        return Fail(Message(Msg::RuleRootNotFolder, {root.string()}));
    const bool systemRoot = IsFilesystemRoot(root);

    // The folders below the root, made where missing; none may lead elsewhere.
    std::filesystem::path folder = root;
    for (const char* part : {"etc", "udev", "rules.d"}) {
        folder /= part;
        const std::filesystem::file_status status = std::filesystem::symlink_status(folder, ec);
        if (status.type() == std::filesystem::file_type::not_found) {
            if (MayNotWrite(folder.parent_path(), calls)) {
                RuleInstallResult result;
                result.Result = RuleInstallResult::Outcome::NeedsRoot;
                result.Text = Message(Msg::RuleNeedsRoot, {folder.parent_path().string()});
                return result;
            }
            if (!std::filesystem::create_directory(folder, ec) && ec)
                return Fail(Message(Msg::CannotWriteFolderNamed, {folder.string()})
                                .Then(Message::Verbatim(ec.message())));
        } else if (status.type() == std::filesystem::file_type::symlink && !systemRoot) {
            return Fail(Message(Msg::RuleOutsideRoot, {folder.string()}));
        } else if (!std::filesystem::is_directory(folder, ec)) {
            return Fail(Message(Msg::RuleNotFolder, {folder.string()}));
        }
    }

    RuleInstallResult result;
    result.File = folder / kRuleFileName;
    const FileReadResult present = ReadRegularFile(result.File, kRuleFileLimit);
    if (present.Ok() && present.Bytes == ShippedRule()) {
        result.Text = Message(Msg::RuleUnchanged, {result.File.string()});
    } else {
        if (MayNotWrite(folder, calls)) {
            result.Result = RuleInstallResult::Outcome::NeedsRoot;
            result.Text = Message(Msg::RuleNeedsRoot, {folder.string()});
            return result;
        }
        Message why;
        if (!WriteFileAtomically(result.File, ShippedRule(), &why, calls))
            return Fail(Message(Msg::RuleWriteFailed).Then(why));
        result.Text = Message(Msg::RuleInstalled, {result.File.string()});
    }
    result.Result = RuleInstallResult::Outcome::Installed;
    if (systemRoot)
        ReloadUdev(runner, result.Text);
    result.Text.Then(Msg::RuleReplug);
    return result;
}

std::vector<std::string> ElevatedInstallCommand(const std::filesystem::path& pkexec,
                                                const std::filesystem::path& zorvatctl, Language language)
{
    return {pkexec.string(), zorvatctl.string(), "--lang", LanguageCode(language), "install-udev-rule"};
}

std::filesystem::path SystemProgramRunner::Find(std::string_view name)
{
    std::vector<std::filesystem::path> folders;
    if (const char* path = std::getenv("PATH")) {
        std::string_view rest = path;
        while (!rest.empty()) {
            const std::size_t colon = rest.find(':');
            const std::string_view entry = rest.substr(0, colon);
            if (!entry.empty())
                folders.emplace_back(entry);
            rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
        }
    }
    for (const char* usual : {"/usr/sbin", "/usr/bin", "/sbin", "/bin"})
        folders.emplace_back(usual);
    for (const std::filesystem::path& folder : folders) {
        if (!folder.is_absolute())
            continue; // a relative entry would run whatever the current folder holds
        const std::filesystem::path candidate = folder / name;
        std::error_code ec;
        if (std::filesystem::is_regular_file(candidate, ec) && ::access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return {};
}

int SystemProgramRunner::Run(const std::vector<std::string>& argv, std::uint32_t maxMs)
{
    if (argv.empty())
        return -1;
    std::vector<char*> args;
    for (const std::string& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    pid_t child = 0;
    if (::posix_spawn(&child, args[0], nullptr, nullptr, args.data(), environ) != 0)
        return -1;
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(maxMs);
    int status = 0;
    for (;;) {
        const pid_t done = ::waitpid(child, &status, WNOHANG);
        if (done == child)
            break;
        if (done < 0 && errno != EINTR)
            return -1;
        if (std::chrono::steady_clock::now() >= end) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace zorvat
