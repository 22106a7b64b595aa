// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
#include "keymap/KeyMapFile.h"

#include "keymap/ProfileFile.h"

#include "base/Text.h"

namespace zorvat {

namespace {

// What a slot list reads when it is missing: it holds no ",", so the slots stay.
constexpr const char* kMissingSlotList = "Error";
// A mouse value the file lacks reads as 1 (not as the new key map's default).
constexpr std::int32_t kMissingMouseValue = 1;

std::int32_t NumberAtStart(std::string_view part)
{
    return ReadLeadingInteger(part, 0, kAtoi).Value;
}

} // namespace

std::string FormatSlotList(const std::array<std::int32_t, kSlotCount>& slots)
{
    std::string text = std::to_string(slots[0]);
    for (std::size_t i = 1; i < slots.size(); ++i) {
        text += ',';
        text += std::to_string(slots[i]);
    }
    return text;
}

bool ReadSlotList(std::string_view text, std::array<std::int32_t, kSlotCount>& slots)
{
    if (text.find(',') == std::string_view::npos)
        return false;
    for (std::size_t i = 0; i + 1 < slots.size(); ++i) {
        const std::size_t comma = text.find(',');
        if (comma == std::string_view::npos) {
            // No "," left: the part before it is empty, and the text stays.
            slots[i] = 0;
            continue;
        }
        slots[i] = NumberAtStart(text.substr(0, comma));
        text.remove_prefix(comma + 1);
    }
    slots[kSlotCount - 1] = NumberAtStart(text);
    return true;
}

void ReadKeyMapProfile(const ProfileFile& profile, KeyMap& map)
{
    const std::string slotList = profile.GetString(kSlotSection, kSlotKey, kMissingSlotList);
    for (int group = 1; group <= 2; ++group) {
        MouseSet& set = group == 1 ? map.Mouse1 : map.Mouse2;
        for (int field = 0; field < kMouseFieldCount; ++field)
            set[field] = profile.GetInt(kMouseSection, MouseKeyName(field, group), kMissingMouseValue);
    }
    ReadSlotList(slotList, map.Slots);
}

void ReadKeyMapBytes(std::string_view bytes, KeyMap& map)
{
    ReadKeyMapProfile(ProfileFile::FromBytes(bytes), map);
}

void ReadKeyMapFile(const std::filesystem::path& path, KeyMap& map, Message* error)
{
    ReadKeyMapFile(path, ReadRegularFile(path, kKeyMapFileLimit), map, error);
}

void ReadKeyMapFile(const std::filesystem::path& path, FileReadResult file, KeyMap& map, Message* error)
{
    const ProfileFile profile = ProfileFile::FromRead(std::move(file), error);
    if (!profile.IsProfileText()) {
        if (error)
            *error = Message(Msg::KeyMapNotKeyMap, {path.string()});
        return;
    }
    ReadKeyMapProfile(profile, map);
}

void PutKeyMap(ProfileFile& profile, const std::array<std::int32_t, kSlotCount>& slots,
               const MouseSet& mouse1, const MouseSet& mouse2)
{
    profile.SetString(kSlotSection, kSlotKey, FormatSlotList(slots));
    for (int group = 1; group <= 2; ++group) {
        const MouseSet& set = group == 1 ? mouse1 : mouse2;
        for (int field = 0; field < kMouseFieldCount; ++field)
            profile.SetString(kMouseSection, MouseKeyName(field, group), std::to_string(set[field]));
    }
}

bool WriteKeyMapFile(const std::filesystem::path& path, const std::array<std::int32_t, kSlotCount>& slots,
                     const MouseSet& mouse1, const MouseSet& mouse2, Message* error, FileSystemCalls& calls)
{
    // An existing file that cannot be read is left alone: writing only our 19
    // values over it would lose whatever else it holds.
    Message readError;
    ProfileFile profile = ProfileFile::Load(path, &readError);
    if (!readError.Empty()) {
        if (error)
            *error = readError;
        return false;
    }
    // Nor is a file that is no key map (a picture named .km): what the user
    // meant to keep there would be lost in the lines of a key map.
    if (!profile.IsProfileText()) {
        if (error)
            *error = Message(Msg::FileCannotWrite,
                             {path.string(), Message(Msg::KeyMapNotKeyMap, {path.string()})});
        return false;
    }
    PutKeyMap(profile, slots, mouse1, mouse2);
    return profile.Save(path, error, calls);
}

int SyncFileMemory(std::string_view fileName)
{
    if (fileName == kSyncFileName1)
        return 1;
    if (fileName == kSyncFileName2)
        return 2;
    return 0;
}

bool EndsWith(std::string_view text, std::string_view ending)
{
    return text.size() >= ending.size() && text.substr(text.size() - ending.size()) == ending;
}

} // namespace zorvat
