// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
// One key map: which key table row drives each of the controller's 22 inputs,
// and two groups of nine mouse-to-stick settings (normal play and sniper mode).
#pragma once

#include "base/Message.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zorvat {

class KeyTable;

constexpr int kSlotCount = 22;
constexpr int kFirstSlotBoxId = 1000; // slot i is edited in box 1000 + i
constexpr int kMouseFieldCount = 9;
constexpr int kMouseValueCount = 18; // both groups

enum MouseField : int {
    DeadZone1 = 0,
    DeadZone2,
    DeadZone3,
    DeadZone4,
    DeadZone5,
    SensitivityX,
    SensitivityY,
    Straightness,
    RotationSpeed
};

struct MouseSet {
    std::array<std::int32_t, kMouseFieldCount> Values{};
    std::int32_t& operator[](int field) { return Values[static_cast<std::size_t>(field)]; }
    std::int32_t operator[](int field) const { return Values[static_cast<std::size_t>(field)]; }
    bool operator==(const MouseSet&) const = default;
};

struct KeyMap {
    std::array<std::int32_t, kSlotCount> Slots{};
    std::array<std::uint8_t, kSlotCount> DeviceBytes1{};
    std::array<std::uint8_t, kSlotCount> DeviceBytes2{};
    MouseSet Mouse1;
    MouseSet Mouse2;

    KeyMap(); // a new key map: all slots 0, device bytes 0, default mouse settings

    // The 18 mouse values in exchange order: group 1 fields, then group 2.
    std::array<std::int32_t, kMouseValueCount> MouseValues() const;
    void SetMouseValues(const std::array<std::int32_t, kMouseValueCount>& values);
};

// --- fixed facts about slots and settings -----------------------------------

struct SlotInfo {
    int BoxId;           // 1000..1021
    const char* Input;   // controller input in Chinese, for accessible names and CLI labels ("方向键 上")
    const char* InputEn; // the same in English ("D-pad up")
};
// Indexed by slot 0..21.
const std::array<SlotInfo, kSlotCount>& Slots();

struct MouseFieldInfo {
    const char* Label;   // the form's label ("盲区 1")
    const char* LabelEn; // the same in English ("Dead zone 1")
    const char* KeyBase; // .km key without its group digit, e.g. "DeadZone1" or "SensitivityX"
    std::int32_t Min;
    std::int32_t Max;
    std::int32_t Default1; // group 1
    std::int32_t Default2; // group 2
    int BoxId1;            // group 1 box
    int BoxId2;            // group 2 box
};
// Indexed by MouseField.
const std::array<MouseFieldInfo, kMouseFieldCount>& MouseFields();

// The name of an input (slot 0..21) and of a mouse setting (MouseField) in the
// language the program speaks.
const char* InputName(int slot);
const char* MouseFieldName(int field);

// The .km key of a mouse setting: "DeadZone21" is dead zone 2 of group 1.
std::string MouseKeyName(int field, int group);

// --- slot refresh ------------------------------------------------------------

// Brings Slots and the device bytes in line with the key table: a negative index
// becomes 0; each slot takes the device bytes of its row. A slot whose index is
// at or beyond the table's row count keeps its index and gets device bytes 0;
// those slots are returned so a caller can report them.
std::vector<int> RefreshSlots(KeyMap& map, const KeyTable& table);

// What slot box `slot` shows: the row's name, or empty for an index the table
// does not have.
std::string SlotName(const KeyMap& map, const KeyTable& table, int slot);

// Puts the last key table row with `keyCode` into `slot` (index and device
// bytes). Returns the row, or nothing when no row has that code (the map is
// then unchanged).
std::optional<std::size_t> AssignKeyCode(KeyMap& map, const KeyTable& table, std::int32_t keyCode, int slot);

// --- settings exchange towards the model ------------------------------------

// Reads a settings box's text as the form's exchange does: blanks (spaces and
// tabs) allowed around an optional sign and decimal digits; nothing else. An
// empty text, or a number beyond the int32 range, is not an integer.
std::optional<std::int32_t> ParseSettingText(std::string_view text);
// Whether `text` is written as ParseSettingText reads a number, whatever its
// size: a text it refuses only for being beyond the int32 range is an integer
// out of range, not "not an integer".
bool IsIntegerText(std::string_view text);

struct ExchangeFailure {
    enum class Kind { NotInteger, OutOfRange };
    Kind What;
    int Position; // 0..17 in exchange order (group 1 fields, then group 2)
    int BoxId;
    std::int32_t Min;
    std::int32_t Max;
    zorvat::Message Text; // "输入一个整数。" or "输入一个位于 1 和 100 之间的整数。"
};

// Moves the 18 box texts (exchange order) into Mouse1/Mouse2 one by one, with
// the form's checks. Stops at the first failure: boxes before it are stored; a
// range failure has stored its own value too.
std::optional<ExchangeFailure> ExchangeToModel(const std::array<std::string, kMouseValueCount>& boxTexts,
                                               KeyMap& map);

// The 18 mouse values as the form's boxes show them ("%d"), in exchange order.
std::array<std::string, kMouseValueCount> MouseValueTexts(const KeyMap& map);

// The box id of exchange position 0..17.
int MouseBoxId(int position);

// "输入一个位于 1 和 100 之间的整数。"
Message RangeMessage(std::int32_t min, std::int32_t max);

} // namespace zorvat
