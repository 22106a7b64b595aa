// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
#include "device/doctor/UdevRule.h"

#include "base/Text.h"
#include "device/DeviceReport.h"
#include "device/doctor/HostSystem.h"
#include "device/doctor/ShippedRuleText.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <thread>

// The process environment, handed unchanged to posix_spawn in Run.
extern char** environ;

namespace zorvat {

namespace {

// Resolves links and ".." first: "/" gives "/" (true), "/srv/image" gives a path whose root_path
// "/" differs (false); a root that cannot be resolved counts as not the system's, which means the
// stricter no-follow walk.
bool IsFilesystemRoot(const std::filesystem::path& root)
{
    std::error_code ec;
    const std::filesystem::path canonical = std::filesystem::canonical(root, ec);
    return !ec && canonical == canonical.root_path();
}

// Whether this user may not write into the open folder `folderFd`.
bool MayNotWrite(int folderFd, FileSystemCalls& calls)
{
    // Only EACCES and EPERM mean the user lacks the right; any other failure of the check returns
    // false, so the following mkdirat or write reports its own error.
    if (calls.Access(folderFd, ".", W_OK) == 0)
        return false;
    return errno == EACCES || errno == EPERM;
}

// An open file or folder, closed when it goes.
class OpenFd {
public:
    // Holds at most one descriptor; copying is deleted so none is closed twice, and Reset closes
    // the previous one before taking the next.
    explicit OpenFd(int fd = -1) : m_fd(fd) {}
    ~OpenFd()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    OpenFd(const OpenFd&) = delete;
    OpenFd& operator=(const OpenFd&) = delete;
    void Reset(int fd)
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = fd;
    }
    int Get() const { return m_fd; }

private:
    int m_fd;
};

// Result keeps its default, Failed.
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
    // Without udevadm nothing is run; the message tells the user what to do instead.
    const std::filesystem::path udevadm = runner.Find("udevadm");
    if (udevadm.empty()) {
        text.Then(Msg::RuleNoUdevadm);
        return;
    }
    // Each id is written as four lowercase hex digits.
    const std::string vendor = "--attr-match=idVendor=" + Hex(kConverterVendorId, 4, HexCase::Lower);
    const std::string product = "--attr-match=idProduct=" + Hex(kConverterProductId, 4, HexCase::Lower);
    const std::vector<std::vector<std::string>> calls = {
        {udevadm.string(), "control", "--reload"},
        {udevadm.string(), "trigger", "--action=add", "--subsystem-match=usb", vendor, product},
    };
    // Run in order and stopped at the first non-zero status, so trigger never runs after a failed
    // reload; a timeout or failed start comes back as -1 and is reported with the subcommand,
    // call[1].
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
    // InstalledRules returns its findings in this order.
    return {"/etc/udev/rules.d", "/usr/lib/udev/rules.d", "/lib/udev/rules.d"};
}

std::vector<std::filesystem::path> InstalledRules(HostSystem& host)
{
    std::vector<std::filesystem::path> found;
    // IsRegularFile follows links, so a link in a rules folder to a regular file counts as
    // installed.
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
    // Below a root of the user's choosing no link is followed, from the root
    // down: every folder is opened from the one above it (openat, O_NOFOLLOW),
    // so nothing can lead the rule outside the root, whatever changes meanwhile.
    // The system's own folders may be links (a distribution's choice).
    const int noFollow = systemRoot ? 0 : O_NOFOLLOW;
    // Builds the NeedsRoot result naming the folder the user could not write.
    const auto needsRoot = [](const std::filesystem::path& folder) {
        RuleInstallResult result;
        result.Result = RuleInstallResult::Outcome::NeedsRoot;
        result.Text = Message(Msg::RuleNeedsRoot, {folder.string()});
        return result;
    };

    // The root itself is opened following links; only the steps below it use noFollow.
    OpenFd folderFd(::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folderFd.Get() < 0)
        return Fail(Message(Msg::CannotWriteFolderNamed, {root.string()}).Then(ErrnoReason(errno)));
    std::filesystem::path folder = root;
    for (const char* part : {"etc", "udev", "rules.d"}) {
        // The parent is kept so that a missing folder the user may not make names the folder
        // needing write access.
        const std::filesystem::path parent = folder;
        folder /= part;
        struct stat st {};
        // AT_SYMLINK_NOFOLLOW reports a link as a link, not as what it points to.
        if (::fstatat(folderFd.Get(), part, &st, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno != ENOENT)
                return Fail(Message(Msg::CannotWriteFolderNamed, {folder.string()}).Then(ErrnoReason(errno)));
            // Permission is checked before mkdirat so a lacking right becomes NeedsRoot instead of
            // a failure.
            if (MayNotWrite(folderFd.Get(), calls))
                return needsRoot(parent);
            // EEXIST is tolerated: something made the folder meanwhile, and the openat below, with
            // noFollow, still refuses a link there through ELOOP.
            if (::mkdirat(folderFd.Get(), part, 0755) != 0 && errno != EEXIST)
                return Fail(Message(Msg::CannotWriteFolderNamed, {folder.string()}).Then(ErrnoReason(errno)));
        } else if (S_ISLNK(st.st_mode) && !systemRoot) {
            return Fail(Message(Msg::RuleOutsideRoot, {folder.string()}));
        }
        const int next = ::openat(folderFd.Get(), part, O_RDONLY | O_DIRECTORY | O_CLOEXEC | noFollow);
        // Any failure other than ELOOP, such as a plain file in the folder's place, is reported as
        // not a folder.
        if (next < 0) {
            if (errno == ELOOP)
                return Fail(Message(Msg::RuleOutsideRoot, {folder.string()}));
            return Fail(Message(Msg::RuleNotFolder, {folder.string()}));
        }
        // Reset closes the parent's descriptor; the loop ends holding the rules.d descriptor.
        folderFd.Reset(next);
    }

    RuleInstallResult result;
    result.File = folder / kRuleFileName;
    struct stat st {};
    const bool exists = ::fstatat(folderFd.Get(), kRuleFileName, &st, AT_SYMLINK_NOFOLLOW) == 0;
    // A link in the rule's place would have the write replace what it points to.
    if (exists && S_ISLNK(st.st_mode))
        return Fail(Message(Msg::RuleOutsideRoot, {result.File.string()}));
    // A folder, FIFO or device in the file's place fails, reported with EISDIR's reason.
    if (exists && !S_ISREG(st.st_mode))
        return Fail(Message(Msg::RuleWriteFailed)
                        .Then(Message(Msg::FileCannotWrite, {result.File.string(), ErrnoReason(EISDIR)})));
    bool same = false;
    // Only a file of exactly the rule's size is read; any other size goes straight to the write.
    if (exists && st.st_size == static_cast<off_t>(ShippedRule().size())) {
        const OpenFd file(
            ::openat(folderFd.Get(), kRuleFileName, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        // One byte more than the rule is asked for, so a file that grew since fstatat reads more
        // and is not taken as the same; a short or failed read also counts as different and leads
        // to a rewrite.
        std::string bytes(ShippedRule().size() + 1, '\0');
        const ssize_t n = file.Get() < 0 ? -1 : ::read(file.Get(), bytes.data(), bytes.size());
        same = n == static_cast<ssize_t>(ShippedRule().size()) &&
               std::string_view(bytes.data(), static_cast<std::size_t>(n)) == ShippedRule();
    }
    if (same) {
        result.Text = Message(Msg::RuleUnchanged, {result.File.string()});
    } else {
        // Checked again for the rules folder itself, which may exist yet not be writable; an
        // unchanged rule skips this, so a user who cannot write still gets Installed then.
        if (MayNotWrite(folderFd.Get(), calls))
            return needsRoot(folder);
        Message why;
        // Written through the open folder descriptor, so the path is not looked up again.
        if (!WriteFileAtomicallyIn(folderFd.Get(), kRuleFileName, result.File, ShippedRule(), &why, calls))
            return Fail(Message(Msg::RuleWriteFailed).Then(why));
        result.Text = Message(Msg::RuleInstalled, {result.File.string()});
    }
    // Installed covers both the unchanged and the written case.
    result.Result = RuleInstallResult::Outcome::Installed;
    // udev is only told when the rule went into the running system's own folders.
    if (systemRoot)
        ReloadUdev(runner, result.Text);
    // The replug hint ends the text in every Installed case, after any reload message.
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
    // PATH entries come first, then the usual system folders, so a PATH entry wins; duplicates do
    // no harm since the first match returns.
    std::vector<std::filesystem::path> folders;
    if (const char* path = std::getenv("PATH")) {
        std::string_view rest = path;
        while (!rest.empty()) {
            const std::size_t colon = rest.find(':');
            const std::string_view entry = rest.substr(0, colon);
            // Empty entries are skipped: "a::b" gives a and b.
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
        // Must be a regular file (links followed) that this user may execute.
        if (std::filesystem::is_regular_file(candidate, ec) && ::access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return {};
}

int SystemProgramRunner::Run(const std::vector<std::string>& argv, std::uint32_t maxMs)
{
    if (argv.empty())
        return -1;
    // posix_spawn takes a char* array ending in a null pointer; the strings stay owned by argv and
    // are not changed.
    std::vector<char*> args;
    for (const std::string& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    pid_t child = 0;
    if (::posix_spawn(&child, args[0], nullptr, nullptr, args.data(), environ) != 0)
        return -1;
    // The deadline starts after the spawn; the child is polled every 10 ms instead of waited for,
    // so it can be killed in time.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(maxMs);
    int status = 0;
    for (;;) {
        const pid_t done = ::waitpid(child, &status, WNOHANG);
        if (done == child)
            break;
        // EINTR only retries the poll; any other waitpid error ends with -1.
        if (done < 0 && errno != EINTR)
            return -1;
        // Past the deadline the child gets SIGKILL and a blocking waitpid reaps it, so no zombie
        // is left; the result is -1.
        if (std::chrono::steady_clock::now() >= end) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // A child ended by a signal has no exit status, hence -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace zorvat
