// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
// The device node's access ACL as udev's "uaccess" leaves it, read from the
// bytes of the attribute "system.posix_acl_access".
#include "device/doctor/HostSystem.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace zorvat {
namespace {

// One ACL entry as stored in the attribute: a 2-byte tag, 2-byte permissions and a 4-byte id.
struct Entry {
    std::uint16_t Tag;
    std::uint16_t Permissions;
    std::uint32_t Id;
};

// Builds a 4-byte version followed by 8 bytes per entry, each number written least significant
// byte first. For example, put(0x0102, 2) appends 0x02 and then 0x01.
std::string Attribute(const std::vector<Entry>& entries, std::uint32_t version = 2)
{
    std::string bytes;
    const auto put = [&bytes](std::uint32_t value, int size) {
        for (int i = 0; i < size; ++i)
            bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
    };
    put(version, 4);
    for (const Entry& e : entries) {
        put(e.Tag, 2);
        put(e.Permissions, 2);
        put(e.Id, 4);
    }
    return bytes;
}

TEST(Acl, GrantsOnlyAUserEntryWithReadAndWriteWithinTheMask)
{
    constexpr std::uint32_t me = 1000;
    // Permission 6 is read plus write, and 4 is read only.
    constexpr std::uint16_t userObj = 0x01, user = 0x02, group = 0x04, mask = 0x10, other = 0x20;
    // The id stored for entries that name no particular user.
    constexpr std::uint32_t none = 0xFFFFFFFF;
    struct Case {
        const char* Name;
        std::string Bytes;
        AclGrant Expected;
    };
    // Only "uaccess" is granted. "masked" loses write through the mask. "cut short" keeps 9 bytes:
    // the header and 5 of the entry's 8 bytes.
    const Case cases[] = {
        {"uaccess",
         Attribute({{userObj, 6, none}, {user, 6, me}, {group, 6, none}, {mask, 6, none}, {other, 0, none}}),
         AclGrant::Granted},
        {"another user", Attribute({{userObj, 6, none}, {user, 6, 1001}, {mask, 6, none}, {other, 0, none}}),
         AclGrant::NotGranted},
        {"read only", Attribute({{user, 4, me}, {mask, 6, none}}), AclGrant::NotGranted},
        {"masked", Attribute({{user, 6, me}, {mask, 4, none}}), AclGrant::NotGranted},
        {"no user entries", Attribute({{userObj, 6, none}, {group, 6, none}, {other, 0, none}}),
         AclGrant::NotGranted},
        {"wrong version", Attribute({{user, 6, me}}, 1), AclGrant::NotGranted},
        {"cut short", Attribute({{user, 6, me}}).substr(0, 9), AclGrant::NotGranted},
        {"empty", std::string(), AclGrant::NotGranted},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AclGrantFor(c.Bytes, me), c.Expected) << c.Name;
}

} // namespace
} // namespace zorvat
