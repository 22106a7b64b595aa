// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
#include "cli/Output.h"

#include "base/Text.h"
#include "keymap/KeyMap.h"
#include "keytable/KeyNames.h"
#include "keytable/KeyTable.h"

#include <ostream>

namespace zorvat::cli {

std::string JsonText(const nlohmann::ordered_json& value)
{
    return value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void WriteReportLine(std::ostream& out, const DeviceReport& report)
{
    out << ToHex(report) << '\n';
}

namespace {

bool IsWide(char32_t c)
{
    // Any code point outside these ranges, including those between two listed ranges, counts one
    // column in DisplayWidth.
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0x303E) || (c >= 0x3041 && c <= 0x33FF) ||
           (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xA000 && c <= 0xA4CF) ||
           (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
           (c >= 0xFF00 && c <= 0xFF60) || (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
}

bool IsCombining(char32_t c)
{
    // These count no column, so a character followed by such a mark adds only the width of the
    // character before it.
    return (c >= 0x0300 && c <= 0x036F) || (c >= 0x200B && c <= 0x200F) || (c >= 0xFE00 && c <= 0xFE0F);
}

} // namespace

std::size_t DisplayWidth(std::string_view utf8)
{
    std::size_t width = 0;
    // For "a中" the loop adds 1 for 'a' and 2 for U+4E2D, giving 3; i steps by the decoded length,
    // so it never lands inside a character.
    for (std::size_t i = 0; i < utf8.size();) {
        const Utf8Char c = DecodeUtf8At(utf8, i);
        if (c.Length == 0) { // not UTF-8: one column per byte
            ++width;
            ++i;
            continue;
        }
        // Wideness is tested first, so a code point counts two columns before the combining test
        // is reached.
        width += IsWide(c.Code) ? 2 : IsCombining(c.Code) ? 0 : 1;
        i += c.Length;
    }
    return width;
}

std::string PadRight(std::string_view text, std::size_t width)
{
    std::string result(text);
    const std::size_t shown = DisplayWidth(text);
    // Text already as wide as `width` or wider comes back unchanged; "中" padded to 4 columns gets
    // two blanks.
    if (shown < width)
        result.append(width - shown, ' ');
    return result;
}

std::string PadLeft(std::string_view text, std::size_t width)
{
    const std::size_t shown = DisplayWidth(text);
    // Taking the difference only when shown < width keeps the unsigned subtraction from wrapping
    // to a huge blank count.
    std::string result(shown < width ? width - shown : 0, ' ');
    result.append(text);
    return result;
}

void Say(std::ostream& err, const Message& message)
{
    err << "zorvatctl: " << message.Render() << '\n';
}

MessageArg InputArg(int slot)
{
    // `slot` must be a valid, non-negative index into Slots(); nothing here checks it.
    const SlotInfo& info = Slots()[static_cast<std::size_t>(slot)];
    return MessageArg::Named(info.Input, info.InputEn);
}

bool FinishOutput(std::ostream& out, std::ostream& err)
{
    // Flushing first makes a write error of buffered text show in the stream's state before it is
    // tested.
    out.flush();
    if (out)
        return true;
    Say(err, Message(Msg::CtlOutputLost));
    return false;
}

nlohmann::ordered_json SharedKeysJson(const std::vector<SharedKey>& shared, const KeyTable& table)
{
    // Starting from an explicit array makes an empty list dump as [] rather than null.
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const SharedKey& key : shared)
        list.push_back({{"key", table.Entry(key.Row).Name}, {"row", key.Row}, {"slots", key.Slots}});
    return list;
}

Message SharedKeyText(const SharedKey& key, const KeyTable& table)
{
    const KeyTableEntry& entry = table.Entry(key.Row);
    Message slotList;
    // The list is built pairwise: for slots 4, 10 and 12, slot 4 stands alone, k=1 wraps it as
    // CtlListMore(4, 10), and k=2, the last, wraps that as CtlListLast(…, 12); with two slots k=1
    // is already the last.
    for (std::size_t k = 0; k < key.Slots.size(); ++k) {
        const Message slot(Msg::CtlSlot, {key.Slots[k], InputArg(key.Slots[k])});
        if (k == 0)
            slotList = slot;
        else
            slotList =
                Message(k + 1 == key.Slots.size() ? Msg::CtlListLast : Msg::CtlListMore, {slotList, slot});
    }
    // Both language names go in, so the message can be rendered in either language later.
    return Message(Msg::CtlSharedKey,
                   {MessageArg::Named(KeyDisplayName(entry.KeyCode, entry.Name, Language::Chinese),
                                      KeyDisplayName(entry.KeyCode, entry.Name, Language::English)),
                    key.Row, slotList});
}

std::string ShownSlotName(const KeyMap& map, const KeyTable& table, int slot)
{
    // An out-of-range slot becomes -1, so table.Contains alone decides whether a name is returned.
    const std::int32_t index =
        slot >= 0 && slot < kSlotCount ? map.Slots[static_cast<std::size_t>(slot)] : -1;
    if (!table.Contains(index))
        return {};
    const KeyTableEntry& entry = table.Entry(static_cast<std::size_t>(index));
    return KeyDisplayName(entry.KeyCode, entry.Name);
}

} // namespace zorvat::cli
