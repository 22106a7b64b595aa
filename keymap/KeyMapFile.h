// The .km file: section "Key_One" with the slot list "Oder", section
// "Mouse Set" with the 18 mouse settings ("DeadZone11" ... "RotationSpeed2").
#pragma once

#include "keymap/KeyMap.h"

#include <filesystem>
#include <string>

namespace zorvat {

// "0,0,0,...": Slots[0] with "%d", then ",%d" for each other slot.
std::string FormatSlotList(const std::array<std::int32_t, kSlotCount>& slots);

// Reads a .km file into `map` as the editor's reader does: the 18 mouse values
// (1 for a value the file lacks) and, when the "Oder" value holds a ",", the 22
// slots. FilePath and the device bytes are not touched (run RefreshSlots after).
// A missing or unreadable file reads as an empty one. `error` (when given) gets
// the reason when the file exists but cannot be read.
void ReadKeyMapFile(const std::filesystem::path& path, KeyMap& map, std::string* error = nullptr);

// Writes the slot list and the 18 mouse values into `path`, keeping any other
// sections and keys of an existing file, in one atomic replace. The bytes are
// those the 19 single profile writes would give. False with `error` set (a
// message naming the path and the reason) when the file cannot be written.
bool WriteKeyMapFile(const std::filesystem::path& path,
                     const std::array<std::int32_t, kSlotCount>& slots,
                     const MouseSet& mouse1, const MouseSet& mouse2,
                     std::string* error = nullptr);

inline bool WriteKeyMapFile(const std::filesystem::path& path, const KeyMap& map, std::string* error = nullptr)
{
    return WriteKeyMapFile(path, map.Slots, map.Mouse1, map.Mouse2, error);
}

// Letter case counts: "a.KM" does not end in ".km".
bool EndsWith(std::string_view text, std::string_view ending);

} // namespace zorvat
