// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
// The .km file: section "Key_One" with the slot list "Oder", section
// "Mouse Set" with the 18 mouse settings ("DeadZone11" ... "RotationSpeed2").
#pragma once

#include "base/FileIo.h"
#include "keymap/KeyMap.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace zorvat {

class ProfileFile;

inline constexpr const char* kSlotSection = "Key_One";
inline constexpr const char* kSlotKey = "Oder";
inline constexpr const char* kMouseSection = "Mouse Set";

// The files a sync reads the converter's key maps 1 and 2 into (under
// "TemporaryFiles"). They are the sync's own: each sync writes over them.
inline constexpr const char* kSyncFileName1 = "SynKeymap1.km";
inline constexpr const char* kSyncFileName2 = "SynKeymap2.km";
// The key map (1 or 2) whose sync file is named exactly `fileName` (letter
// case counting), else 0.
int SyncFileMemory(std::string_view fileName);

// "0,0,0,...": Slots[0] with "%d", then ",%d" for each other slot.
std::string FormatSlotList(const std::array<std::int32_t, kSlotCount>& slots);

// Reads a .km file into `map` as the editor's reader does: the 18 mouse values
// (1 for a value the file lacks) and, when the "Oder" value holds a ",", the 22
// slots. The device bytes are not touched (run RefreshSlots after).
// A missing or unreadable file reads as an empty one. `error` (when given) gets
// the reason when the file exists but cannot be read, or is no key map file
// (Msg::KeyMapNotKeyMap: it holds a NUL character, or not one line of the
// format; `map` is then left as it was). An empty file, or one of other
// sections only, reads as a file without values.
void ReadKeyMapFile(const std::filesystem::path& path, KeyMap& map, Message* error = nullptr);
// The same on the file at `path` as ReadRegularFile has read it with
// kKeyMapFileLimit: for a caller that also needs the file's bytes.
void ReadKeyMapFile(const std::filesystem::path& path, FileReadResult file, KeyMap& map,
                    Message* error = nullptr);

// The same on a file's bytes in memory, and on a profile already read.
void ReadKeyMapBytes(std::string_view bytes, KeyMap& map);
void ReadKeyMapProfile(const ProfileFile& profile, KeyMap& map);

// Reads an "Oder" value into `slots` as the reader does, when it holds a ",":
// slot i (0..20) takes the number at the start of the text before the next ","
// and the text goes on after that ","; when no "," is left, the slot reads 0 and
// the text stays; slot 21 takes the number at the start of what is left. A
// number is leading blanks, an optional sign and digits, else 0; beyond the
// int32 range it reads as the nearest bound. A text without "," leaves `slots`
// as it is; returns whether the slots were set.
bool ReadSlotList(std::string_view text, std::array<std::int32_t, kSlotCount>& slots);

// Puts the 19 values into a profile as the 19 single profile writes would:
// "Key_One"/"Oder", then the 18 "Mouse Set" keys in table order.
void PutKeyMap(ProfileFile& profile, const std::array<std::int32_t, kSlotCount>& slots,
               const MouseSet& mouse1, const MouseSet& mouse2);

// Writes the slot list and the 18 mouse values into `path`, keeping any other
// sections and keys of an existing file, in one atomic replace. An existing
// file that is no key map file (see ReadKeyMapFile) is not written over. The bytes are
// those the 19 single profile writes would give. False with `error` set
// (naming the path and the reason) when the file cannot be written, or
// when an existing file cannot be read (it is not overwritten then). `calls`
// lets tests make a system call fail.
bool WriteKeyMapFile(const std::filesystem::path& path, const std::array<std::int32_t, kSlotCount>& slots,
                     const MouseSet& mouse1, const MouseSet& mouse2, Message* error = nullptr,
                     FileSystemCalls& calls = SystemCalls());

inline bool WriteKeyMapFile(const std::filesystem::path& path, const KeyMap& map, Message* error = nullptr,
                            FileSystemCalls& calls = SystemCalls())
{
    return WriteKeyMapFile(path, map.Slots, map.Mouse1, map.Mouse2, error, calls);
}

// Letter case counts: "a.KM" does not end in ".km".
bool EndsWith(std::string_view text, std::string_view ending);

} // namespace zorvat
