// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
// Any bytes as a .km file: reading never crashes or hangs, values stay within
// what a reader can see, and what the profile layer writes reads back the same.
#include "base/Text.h"
#include "keymap/KeyMapFile.h"
#include "keymap/ProfileFile.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

using namespace zorvat;

namespace {

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

struct Seen {
    std::string SlotList;
    std::array<std::int32_t, kMouseValueCount> Mouse{};
    bool operator==(const Seen&) const = default;
};

Seen Read(const ProfileFile& profile)
{
    Seen seen;
    seen.SlotList = profile.GetString(kSlotSection, kSlotKey, "Error");
    for (int k = 0; k < kMouseValueCount; ++k)
        seen.Mouse[static_cast<std::size_t>(k)] =
            profile.GetInt(kMouseSection, MouseKeyName(k % kMouseFieldCount, k / kMouseFieldCount + 1), 1);
    return seen;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    ProfileFile profile = ProfileFile::FromBytes(bytes);

    // A reader sees at most 99 characters of a value, in valid UTF-8.
    const Seen seen = Read(profile);
    Check(Utf16Length(seen.SlotList) <= 99);
    Check(IsValidUtf8(seen.SlotList));

    KeyMap map;
    ReadKeyMapBytes(bytes, map);
    Check(map.MouseValues() == seen.Mouse);

    // Untouched, the profile gives its bytes back, and they read the same.
    const std::string again = profile.ToBytes();
    const ProfileFile reread = ProfileFile::FromBytes(again);
    Check(Read(reread) == seen);
    Check(reread.ToBytes() == again);

    // Writing the key map into the file and reading it back gives the key map,
    // as long as its slot list fits into what a reader sees.
    PutKeyMap(profile, map.Slots, map.Mouse1, map.Mouse2);
    const std::string written = profile.ToBytes();
    // 8-bit text is read as UTF-8 when it is valid UTF-8, else as GBK. A write
    // that replaces the only bytes that were not UTF-8 changes how the file
    // reads (lines may then fall into other sections): no round trip to check.
    if (IsValidUtf8(bytes) != IsValidUtf8(written))
        return 0;
    KeyMap back;
    back.Slots.fill(-1);
    ReadKeyMapBytes(written, back);
    Check(back.Mouse1 == map.Mouse1 && back.Mouse2 == map.Mouse2);
    if (FormatSlotList(map.Slots).size() <= 99)
        Check(back.Slots == map.Slots);

    // A second write of the same values changes no byte.
    ProfileFile rewritten = ProfileFile::FromBytes(written);
    PutKeyMap(rewritten, map.Slots, map.Mouse1, map.Mouse2);
    Check(rewritten.ToBytes() == written);
    return 0;
}
