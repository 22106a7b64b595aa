// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
// What the converter diagnosis looks at on this computer besides the USB
// transport: whether the udev rule is installed, whether the device node
// grants this user access (and through an ACL entry, as udev's "uaccess" tag
// makes one for the user of the active local session), and which processes
// hold the device node open. The real one reads the file system and /proc;
// tests give a fake.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zorvat {

// Whether the access ACL of a device node has an entry for one user that
// allows reading and writing.
enum class AclGrant {
    Granted,   // a user entry for the user, read and write (within the mask)
    NotGranted // an ACL without such an entry, or no ACL at all
};

// One process that has the device node open.
struct NodeHolder {
    int Pid = 0;
    std::string Name; // its command name (/proc/PID/comm); empty when unknown
};

struct HolderScan {
    std::vector<NodeHolder> Holders;
    bool Complete = true; // false: the time ran out before every process was looked at
};

class HostSystem {
public:
    virtual ~HostSystem() = default;
    // True when `path` is a regular file (a symbolic link to one counts).
    virtual bool IsRegularFile(const std::filesystem::path& path) = 0;
    // What the ACL of `node` grants this user; nothing when it cannot be read.
    virtual std::optional<AclGrant> AclForUser(const std::string& node) = 0;
    // The other processes that hold `node` open, looked for at most `maxMs`.
    virtual HolderScan ProcessesHolding(const std::string& node, std::uint32_t maxMs) = 0;
};

// The real computer: the file system, the node's "system.posix_acl_access"
// attribute and /proc/*/fd. Processes of other users are only seen by root.
class RealHostSystem final : public HostSystem {
public:
    bool IsRegularFile(const std::filesystem::path& path) override;
    std::optional<AclGrant> AclForUser(const std::string& node) override;
    HolderScan ProcessesHolding(const std::string& node, std::uint32_t maxMs) override;
};

// What the Linux form of an access ACL (the value of the attribute
// "system.posix_acl_access": a version 2 header, then entries of tag,
// permissions and id) grants `uid`. A value that is not such an ACL grants
// nothing.
AclGrant AclGrantFor(std::string_view attribute, uid_t uid);

} // namespace zorvat
