// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
#include "keymap/KeyMap.h"

#include "base/Language.h"
#include "base/Text.h"
#include "keytable/KeyTable.h"

namespace zorvat {

namespace {

// Indexed by slot: entry i has box id 1000 + i, matching kFirstSlotBoxId, with the input's Chinese
// and English names.
constexpr std::array<SlotInfo, kSlotCount> kSlots{{
    {1000, "Select", "Select"},
    {1001, "L3", "L3"},
    {1002, "R3", "R3"},
    {1003, "Start", "Start"},
    {1004, "方向键 上", "D-pad up"},
    {1005, "方向键 右", "D-pad right"},
    {1006, "方向键 下", "D-pad down"},
    {1007, "方向键 左", "D-pad left"},
    {1008, "L2", "L2"},
    {1009, "R2", "R2"},
    {1010, "L1", "L1"},
    {1011, "R1", "R1"},
    {1012, "三角", "Triangle"},
    {1013, "圆圈", "Circle"},
    {1014, "叉", "Cross"},
    {1015, "方块", "Square"},
    {1016, "Home", "Home"},
    {1017, "左摇杆 左", "Left stick left"},
    {1018, "左摇杆 右", "Left stick right"},
    {1019, "左摇杆 上", "Left stick up"},
    {1020, "左摇杆 下", "Left stick down"},
    {1021, "开启狙击模式", "Sniper mode key"},
}};

// Field order; group 1 boxes 1022..1029 then 1038, group 2 boxes 1030..1037
// then 1039. All minimums are 1. Group 2 differs from group 1 only in the two
// sensitivities.
constexpr std::array<MouseFieldInfo, kMouseFieldCount> kMouseFields{{
    {"盲区 1", "Dead zone 1", "DeadZone1", 1, 100, 29, 29, 1022, 1030},
    {"盲区 2", "Dead zone 2", "DeadZone2", 1, 100, 14, 14, 1023, 1031},
    {"盲区 3", "Dead zone 3", "DeadZone3", 1, 100, 25, 25, 1024, 1032},
    {"盲区 4", "Dead zone 4", "DeadZone4", 1, 100, 14, 14, 1025, 1033},
    {"盲区 5", "Dead zone 5", "DeadZone5", 1, 100, 29, 29, 1026, 1034},
    {"X 轴灵敏度", "X sensitivity", "SensitivityX", 1, 30, 2, 4, 1027, 1035},
    {"Y 轴灵敏度", "Y sensitivity", "SensitivityY", 1, 30, 4, 8, 1028, 1036},
    {"角度修正", "Angle correction", "Straightness", 1, 20, 10, 10, 1029, 1037},
    {"转向速度限制", "Turn speed limit", "RotationSpeed", 1, 127, 127, 127, 1038, 1039},
}};

} // namespace

// Slots and both device byte arrays start at 0 through their member initializers, so only the two
// mouse groups need filling from Default1 and Default2; group 2 starts with sensitivities 4 and 8
// where group 1 has 2 and 4.
KeyMap::KeyMap()
{
    for (int f = 0; f < kMouseFieldCount; ++f) {
        Mouse1[f] = kMouseFields[static_cast<std::size_t>(f)].Default1;
        Mouse2[f] = kMouseFields[static_cast<std::size_t>(f)].Default2;
    }
}

// Field f of group 1 goes to position f and field f of group 2 to f + 9, so group 2's SensitivityY
// (field 6) lands at position 15.
std::array<std::int32_t, kMouseValueCount> KeyMap::MouseValues() const
{
    std::array<std::int32_t, kMouseValueCount> values{};
    for (int f = 0; f < kMouseFieldCount; ++f) {
        values[static_cast<std::size_t>(f)] = Mouse1[f];
        values[static_cast<std::size_t>(f + kMouseFieldCount)] = Mouse2[f];
    }
    return values;
}

// The inverse of MouseValues, with the same position layout; no value is range-checked here.
void KeyMap::SetMouseValues(const std::array<std::int32_t, kMouseValueCount>& values)
{
    for (int f = 0; f < kMouseFieldCount; ++f) {
        Mouse1[f] = values[static_cast<std::size_t>(f)];
        Mouse2[f] = values[static_cast<std::size_t>(f + kMouseFieldCount)];
    }
}

const std::array<SlotInfo, kSlotCount>& Slots()
{
    return kSlots;
}

const std::array<MouseFieldInfo, kMouseFieldCount>& MouseFields()
{
    return kMouseFields;
}

// Appends the group as one digit to the field's base, so field 0 of group 2 gives "DeadZone1" +
// '2' = "DeadZone12"; a field outside 0..8 or a group other than 1 or 2 gives an empty string.
std::string MouseKeyName(int field, int group)
{
    if (field < 0 || field >= kMouseFieldCount || (group != 1 && group != 2))
        return {};
    return std::string(kMouseFields[static_cast<std::size_t>(field)].KeyBase) +
           static_cast<char>('0' + group);
}

std::vector<int> RefreshSlots(KeyMap& map, const KeyTable& table)
{
    std::vector<int> unknown;
    // Walks all 22 slots in order, so the returned slots come out ascending.
    for (int i = 0; i < kSlotCount; ++i) {
        const auto s = static_cast<std::size_t>(i);
        // A negative index is rewritten to 0 before the table test, so it is looked up as row 0
        // rather than kept like a too-large index.
        if (map.Slots[s] < 0)
            map.Slots[s] = 0;
        if (table.Contains(map.Slots[s])) {
            const KeyTableEntry& row = table.Entry(static_cast<std::size_t>(map.Slots[s]));
            map.DeviceBytes1[s] = row.DeviceByte1;
            map.DeviceBytes2[s] = row.DeviceByte2;
        } else {
            // An index the table does not have (a file made with a longer
            // table): keep it, so a save writes it back unchanged, and send
            // the empty key for it.
            map.DeviceBytes1[s] = 0;
            map.DeviceBytes2[s] = 0;
            unknown.push_back(i);
        }
    }
    return unknown;
}

std::string SlotName(const KeyMap& map, const KeyTable& table, int slot)
{
    // An out-of-range slot and an index the table lacks both give an empty name.
    if (slot < 0 || slot >= kSlotCount)
        return {};
    const std::int32_t index = map.Slots[static_cast<std::size_t>(slot)];
    if (!table.Contains(index))
        return {};
    return table.Entry(static_cast<std::size_t>(index)).Name;
}

std::optional<std::size_t> AssignKeyCode(KeyMap& map, const KeyTable& table, std::int32_t keyCode, int slot)
{
    if (slot < 0 || slot >= kSlotCount)
        return std::nullopt;
    // When several rows share the code the last one wins; a bad slot or an unknown code returns
    // before anything is written, so the map stays unchanged.
    const std::optional<std::size_t> row = table.FindLastByKeyCode(keyCode);
    if (!row)
        return std::nullopt;
    const auto s = static_cast<std::size_t>(slot);
    const KeyTableEntry& entry = table.Entry(*row);
    map.Slots[s] = static_cast<std::int32_t>(*row);
    map.DeviceBytes1[s] = entry.DeviceByte1;
    map.DeviceBytes2[s] = entry.DeviceByte2;
    return row;
}

namespace {

// The number of a setting's text, when the whole text is one (Overflow tells
// one beyond the int32 range).
std::optional<LeadingInteger> SettingNumber(std::string_view text)
{
    // Decimal digits, with blanks skipped before the number; blanks after it are skipped below.
    constexpr IntegerSyntax kSetting{IntegerSyntax::Skip::Blanks, true, IntegerSyntax::Base::Decimal};
    const LeadingInteger number = ReadLeadingInteger(text, 0, kSetting);
    // No digits read, as for an empty or all-blank text, means no number.
    if (!number.HasDigits)
        return std::nullopt;
    std::size_t i = number.End;
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    // Anything but blanks after the digits refuses the whole text: "12 " is read, "12a" and "12 3"
    // are not.
    if (i != text.size())
        return std::nullopt;
    // Returned even when Overflow is set, so IsIntegerText can tell a well-formed but too-large
    // number from a malformed text.
    return number;
}

} // namespace

std::optional<std::int32_t> ParseSettingText(std::string_view text)
{
    const std::optional<LeadingInteger> number = SettingNumber(text);
    // An overflowing number such as "3000000000" is refused here, though IsIntegerText still
    // accepts it.
    if (!number || number->Overflow)
        return std::nullopt;
    return number->Value;
}

bool IsIntegerText(std::string_view text)
{
    return SettingNumber(text).has_value();
}

int MouseBoxId(int position)
{
    // Position modulo 9 picks the field and a position below 9 picks group 1: position 17 is
    // RotationSpeed of group 2, box 1039. A position outside 0..17 gives 0.
    if (position < 0 || position >= kMouseValueCount)
        return 0;
    const MouseFieldInfo& info = kMouseFields[static_cast<std::size_t>(position % kMouseFieldCount)];
    return position < kMouseFieldCount ? info.BoxId1 : info.BoxId2;
}

const char* InputName(int slot)
{
    // at() throws std::out_of_range for a slot outside 0..21; the Chinese name is used for every
    // language but English.
    const SlotInfo& info = Slots().at(static_cast<std::size_t>(slot));
    return ProgramLanguage() == Language::English ? info.InputEn : info.Input;
}

const char* MouseFieldName(int field)
{
    const MouseFieldInfo& info = MouseFields().at(static_cast<std::size_t>(field));
    return ProgramLanguage() == Language::English ? info.LabelEn : info.Label;
}

Message RangeMessage(std::int32_t min, std::int32_t max)
{
    return Message(Msg::EnterIntegerBetween, {min, max});
}

std::optional<ExchangeFailure> ExchangeToModel(const std::array<std::string, kMouseValueCount>& boxTexts,
                                               KeyMap& map)
{
    // Positions are checked in order 0..17 and the first bad box returns, so later boxes keep
    // their old values.
    for (int position = 0; position < kMouseValueCount; ++position) {
        const int field = position % kMouseFieldCount;
        const MouseFieldInfo& info = kMouseFields[static_cast<std::size_t>(field)];
        MouseSet& set = position < kMouseFieldCount ? map.Mouse1 : map.Mouse2;

        const std::optional<std::int32_t> value =
            ParseSettingText(boxTexts[static_cast<std::size_t>(position)]);
        // A text that is not an integer leaves this box's old value in place, unlike a range
        // failure below.
        if (!value) {
            return ExchangeFailure{
                ExchangeFailure::Kind::NotInteger, position, MouseBoxId(position), info.Min, info.Max,
                Message(Msg::EnterInteger)};
        }
        // The value is stored before its range is checked.
        set[field] = *value;
        if (*value < info.Min || *value > info.Max) {
            return ExchangeFailure{
                ExchangeFailure::Kind::OutOfRange, position, MouseBoxId(position), info.Min, info.Max,
                RangeMessage(info.Min, info.Max)};
        }
    }
    return std::nullopt;
}

std::array<std::string, kMouseValueCount> MouseValueTexts(const KeyMap& map)
{
    std::array<std::string, kMouseValueCount> texts;
    const auto values = map.MouseValues();
    for (std::size_t i = 0; i < values.size(); ++i)
        texts[i] = std::to_string(values[i]);
    return texts;
}

} // namespace zorvat
