// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
// Feeds arbitrary bytes to the key table loader, then asks the lookups about
// what was loaded. Whatever the bytes, the load ends, and every row it keeps
// can be looked up again. Names always come out as UTF-8.
#include "keytable/KeyTable.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

bool IsUtf8(std::string_view s)
{
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        const std::size_t n = b < 0x80                 ? 1
                              : b >= 0xC2 && b <= 0xDF ? 2
                              : b >= 0xE0 && b <= 0xEF ? 3
                              : b >= 0xF0 && b <= 0xF4 ? 4
                                                       : 0;
        if (n == 0 || i + n > s.size())
            return false;
        for (std::size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80)
                return false;
        i += n;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    zorvat::KeyTable table;
    zorvat::Message error;
    const bool complete = table.LoadFromBytes(bytes, &error);
    if (complete != error.Empty())
        std::abort(); // a failure always says why, a success never complains

    for (std::size_t i = 0; i < table.Count(); ++i) {
        const zorvat::KeyTableEntry& e = table.Entry(i);
        if (!IsUtf8(e.Name) || e.Name.find('\0') != std::string::npos)
            std::abort();
        const auto last = table.FindLastByKeyCode(e.KeyCode);
        const auto first = table.FindFirstByDeviceBytes(e.DeviceByte1, e.DeviceByte2);
        if (!last || *last < i || !first || *first > i)
            std::abort();
    }
    (void)table.FindLastByKeyCode(0x41);
    (void)table.FindFirstByDeviceBytes(0x04, 0x00);
    return 0;
}
