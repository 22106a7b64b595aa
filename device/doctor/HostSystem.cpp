// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
#include "device/doctor/HostSystem.h"

#include <dirent.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>

namespace zorvat {

namespace {

// The Linux ACL attribute format (linux/posix_acl_xattr.h).
constexpr std::uint32_t kAclVersion = 2;
// Tag values for a named-user entry and for the mask entry, then the read and write permission
// bits, as the kernel stores them; the header is the 4-byte version field alone.
constexpr std::uint16_t kAclUser = 0x02;
constexpr std::uint16_t kAclMask = 0x10;
constexpr std::uint16_t kAclRead = 0x04;
constexpr std::uint16_t kAclWrite = 0x02;
constexpr std::size_t kHeaderSize = 4;
constexpr std::size_t kEntrySize = 8; // tag (16 bits), permissions (16 bits), id (32 bits)

// Reads four bytes as an unsigned little-endian value, whatever the host's byte order; the caller
// makes sure four bytes are there.
std::uint32_t Little32(const unsigned char* bytes)
{
    return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
           static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

// The 16-bit counterpart, for the tag and permission fields of an entry.
std::uint16_t Little16(const unsigned char* bytes)
{
    return static_cast<std::uint16_t>(bytes[0] | bytes[1] << 8);
}

// Tells /proc entries that are process ids or descriptor numbers from names such as "self"; an
// empty name is refused.
bool AllDigits(const char* name)
{
    if (*name == '\0')
        return false;
    for (; *name != '\0'; ++name)
        if (*name < '0' || *name > '9')
            return false;
    return true;
}

// The first line of /proc/PID/comm without its newline; when the process is gone or the file
// cannot be read, getline leaves the string empty, the empty Name the header allows.
std::string CommandName(const std::string& pid)
{
    std::ifstream comm("/proc/" + pid + "/comm");
    std::string name;
    std::getline(comm, name);
    return name;
}

// True when one of the process's open files is `node`.
bool Holds(const std::string& pid, const std::string& node)
{
    const std::string fds = "/proc/" + pid + "/fd";
    DIR* dir = ::opendir(fds.c_str());
    if (dir == nullptr)
        return false; // gone, or another user's
    bool holds = false;
    // readlink adds no terminating zero, so a match is a returned length equal to the node's plus
    // the same bytes: the node must be spelled exactly as the kernel shows the link target, with
    // no normalising.
    char target[4096];
    while (const dirent* entry = ::readdir(dir)) {
        // Skips "." and ".." in the fd folder.
        if (!AllDigits(entry->d_name))
            continue;
        const std::string link = fds + "/" + entry->d_name;
        const ssize_t size = ::readlink(link.c_str(), target, sizeof target - 1);
        if (size > 0 && static_cast<std::size_t>(size) == node.size() &&
            std::memcmp(target, node.data(), node.size()) == 0) {
            holds = true;
            break;
        }
    }
    ::closedir(dir);
    return holds;
}

} // namespace

AclGrant AclGrantFor(std::string_view attribute, uid_t uid)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(attribute.data());
    // The value must be a 4-byte header plus whole 8-byte entries: 28 bytes (three entries)
    // passes, 30 does not, since 26 % 8 is 2; that, or another version, grants nothing.
    if (attribute.size() < kHeaderSize || (attribute.size() - kHeaderSize) % kEntrySize != 0 ||
        Little32(bytes) != kAclVersion)
        return AclGrant::NotGranted;
    std::uint16_t mask = kAclRead | kAclWrite; // no mask entry: nothing masked
    std::uint16_t user = 0;
    bool hasUser = false;
    for (std::size_t at = kHeaderSize; at < attribute.size(); at += kEntrySize) {
        const std::uint16_t tag = Little16(bytes + at);
        const std::uint16_t permissions = Little16(bytes + at + 2);
        // A later mask or matching user entry replaces an earlier one; otherwise entry order does
        // not matter, since the mask is applied only after the loop.
        if (tag == kAclMask)
            mask = permissions;
        else if (tag == kAclUser && Little32(bytes + at + 4) == static_cast<std::uint32_t>(uid)) {
            user = permissions;
            hasUser = true;
        }
    }
    const std::uint16_t wanted = kAclRead | kAclWrite;
    // Both bits must survive the mask: a user entry with read and write under a mask of read only
    // gives 0x06 & 0x04 & 0x06 = 0x04, so NotGranted; group and other entries are not looked at.
    return hasUser && (user & mask & wanted) == wanted ? AclGrant::Granted : AclGrant::NotGranted;
}

bool RealHostSystem::IsRegularFile(const std::filesystem::path& path)
{
    std::error_code ec;
    // The error_code form, so a path that cannot be examined counts as not a regular file instead
    // of throwing.
    return std::filesystem::is_regular_file(path, ec);
}

std::optional<AclGrant> RealHostSystem::AclForUser(const std::string& node)
{
    // A value longer than this buffer makes getxattr fail with ERANGE, which, like any error
    // except ENODATA, gives nullopt; ENODATA means the node has no access ACL, which grants
    // nothing.
    char value[1024];
    const ssize_t size = ::getxattr(node.c_str(), "system.posix_acl_access", value, sizeof value);
    if (size < 0)
        return errno == ENODATA ? std::optional(AclGrant::NotGranted) : std::nullopt;
    // Checked for the real user id, not the effective one.
    return AclGrantFor(std::string_view(value, static_cast<std::size_t>(size)), ::getuid());
}

HolderScan RealHostSystem::ProcessesHolding(const std::string& node, std::uint32_t maxMs)
{
    HolderScan scan;
    // The deadline is checked before each process is examined, not during one, so a single slow
    // Holds can run past it.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(maxMs);
    DIR* proc = ::opendir("/proc");
    // Without /proc nothing is known: an empty scan marked incomplete.
    if (proc == nullptr) {
        scan.Complete = false;
        return scan;
    }
    // This process is skipped, so a handle this program holds is never reported.
    const std::string self = std::to_string(::getpid());
    while (const dirent* entry = ::readdir(proc)) {
        if (!AllDigits(entry->d_name) || entry->d_name == self)
            continue;
        if (std::chrono::steady_clock::now() >= end) {
            scan.Complete = false;
            break;
        }
        const std::string pid = entry->d_name;
        // The pid is all digits here, so atoi gives the process id; the name is read separately
        // and is empty if the process ended meanwhile.
        if (Holds(pid, node))
            scan.Holders.push_back({std::atoi(pid.c_str()), CommandName(pid)});
    }
    ::closedir(proc);
    return scan;
}

} // namespace zorvat
