// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
#include "keymap/KeyMapExchange.h"

#include "base/Text.h"
#include "keymap/InputNames.h"
#include "keytable/KeyTable.h"

#include <algorithm>
#include <array>
#include <optional>

namespace zorvat {

namespace {

// KeyMapFromCsv compares each header field folded and trimmed, so "Name, VALUE" passes too.
constexpr std::string_view kCsvHeader = "name,value";

// "#12": key table row 12.
std::optional<std::size_t> RowNumber(std::string_view text)
{
    // At most six digits follow "#", so the number stays below 1000000 while it is accumulated;
    // "#" alone or any non-digit is refused.
    if (text.size() < 2 || text.size() > 7 || text[0] != '#')
        return std::nullopt;
    std::size_t row = 0;
    for (const char c : text.substr(1)) {
        if (c < '0' || c > '9')
            return std::nullopt;
        row = row * 10 + static_cast<std::size_t>(c - '0');
    }
    return row;
}

std::string Trimmed(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return std::string(text);
}

// The row `value` names for an input, or the reason it names none.
std::optional<std::size_t> KeyRow(const std::string& value, const KeyTable& table, Message& problem)
{
    // "none" in any letter case clears the input to row 0 before any row or name lookup.
    if (FoldName(value) == "none")
        return 0;
    std::optional<std::size_t> row = RowNumber(value);
    // A "#n" text is taken only as a row number: when that row is beyond the table, the name
    // lookup is not tried.
    if (row && *row >= table.Count()) {
        problem = Message(Msg::ImportNoSuchRow, {*row});
        return std::nullopt;
    }
    if (!row)
        row = FindKeyRow(table, value);
    if (!row) {
        problem = Message(Msg::ImportNoSuchKey, {value});
        return std::nullopt;
    }
    // A row whose key code IsReservedKeyCode flags is refused whether it was named by number or by
    // name; row 0 is not tested.
    if (*row != 0 && IsReservedKeyCode(table.Entry(*row).KeyCode)) {
        problem = Message(Msg::ImportReserved, {value});
        return std::nullopt;
    }
    return row;
}

std::string CsvField(const std::string& text)
{
    // Only a comma or a quote forces quoting; inside quotes each quote is doubled, so a"b becomes
    // "a""b".
    if (text.find_first_of(",\"") == std::string::npos)
        return text;
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

// The fields of one CSV line; nothing when a quote is not closed.
std::optional<std::vector<std::string>> CsvFields(std::string_view line)
{
    std::vector<std::string> fields;
    std::string field;
    bool quoted = false;
    bool wasQuoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        // Inside quotes a doubled quote stands for one quote and a single quote ends the quoting;
        // commas there are ordinary characters.
        if (quoted) {
            if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == '"' && Trimmed(field).empty()) {
            quoted = wasQuoted = true;
            field.clear();
        } else if (c == ',') {
            // A quoted field keeps its text as is, including anything after its closing quote,
            // while an unquoted field is trimmed.
            fields.push_back(wasQuoted ? field : Trimmed(field));
            field.clear();
            wasQuoted = false;
        } else {
            field += c;
        }
    }
    // A line ending inside quotes yields no fields at all, which the caller reports like a wrong
    // field count.
    if (quoted)
        return std::nullopt;
    fields.push_back(wasQuoted ? field : Trimmed(field));
    return fields;
}

} // namespace

std::string ExchangeKeyName(const KeyMap& map, const KeyTable& table, int slot)
{
    const std::int32_t index = map.Slots[static_cast<std::size_t>(slot)];
    // Row 0 writes "none", and a name is written only when FindKeyRow maps it back to this same
    // row; any other index, such as a later row sharing an earlier row's name, is written as "#n".
    if (index == 0)
        return "none";
    if (index > 0 && static_cast<std::size_t>(index) < table.Count()) {
        const std::string& name = table.Entry(static_cast<std::size_t>(index)).Name;
        if (!name.empty() && FindKeyRow(table, name) == static_cast<std::size_t>(index))
            return name;
    }
    return "#" + std::to_string(index);
}

std::vector<ExchangeItem> ExchangeItems(const KeyMap& map, const KeyTable& table)
{
    std::vector<ExchangeItem> items;
    // The 22 inputs come first, then the 18 settings in exchange order; the third member is set
    // only for the settings.
    for (int slot = 0; slot < kSlotCount; ++slot)
        items.push_back({InputWord(slot), ExchangeKeyName(map, table, slot), false});
    const auto values = map.MouseValues();
    for (int position = 0; position < kMouseValueCount; ++position)
        items.push_back({MouseKeyName(position % kMouseFieldCount, position < kMouseFieldCount ? 1 : 2),
                         std::to_string(values[static_cast<std::size_t>(position)]), true});
    return items;
}

Message LineWhere(std::size_t line)
{
    return Message(Msg::ImportAtLine, {line});
}

Message EntryWhere(std::string_view path)
{
    return Message(Msg::ImportAtEntry, {path});
}

Message ExchangeResult::ErrorText() const
{
    Message text;
    // At most kShownProblems errors are listed; the rest are summed up as one count, Errors.size()
    // - kShownProblems.
    for (std::size_t i = 0; i < Errors.size() && i < kShownProblems; ++i)
        text.Then(Errors[i]);
    if (Errors.size() > kShownProblems)
        text.Then(Msg::ImportMoreProblems, {Errors.size() - kShownProblems});
    return text;
}

ExchangeResult KeyMapFromEntries(const std::vector<ExchangeEntry>& entries, const KeyTable& table)
{
    ExchangeResult result;
    // Starts from a new map's defaults, so an input or setting the entries never name keeps row 0
    // or its default value.
    auto values = result.Map.MouseValues();
    // Flags for names already met: every later entry for a flagged name is a duplicate, even when
    // the first entry was refused.
    std::array<bool, kSlotCount> slotSeen{};
    std::array<bool, kMouseValueCount> settingSeen{};
    for (const ExchangeEntry& entry : entries) {
        const auto fail = [&](const Message& reason) {
            result.Errors.push_back(Message(Msg::About, {entry.Where, reason}));
        };
        if (const std::optional<int> slot = FindInput(entry.Name)) {
            const auto s = static_cast<std::size_t>(*slot);
            Message problem;
            if (slotSeen[s]) {
                fail(Message(Msg::ImportDuplicate, {InputWord(*slot)}));
            } else if (const std::optional<std::size_t> row = KeyRow(entry.Value, table, problem)) {
                result.Map.Slots[s] = static_cast<std::int32_t>(*row);
            } else {
                fail(problem);
            }
            slotSeen[s] = true;
        } else if (const std::optional<int> position = FindSetting(entry.Name)) {
            const auto p = static_cast<std::size_t>(*position);
            const MouseFieldInfo& info = MouseFields()[p % kMouseFieldCount];
            const std::string key =
                MouseKeyName(*position % kMouseFieldCount, *position < kMouseFieldCount ? 1 : 2);
            const std::optional<std::int32_t> value = ParseSettingText(entry.Value);
            // A text ParseSettingText refuses but IsIntegerText accepts is beyond int32, so
            // "99999999999" is reported as out of range, not as not an integer.
            if (settingSeen[p])
                fail(Message(Msg::ImportDuplicate, {key}));
            else if (!value && !IsIntegerText(entry.Value))
                fail(Message(Msg::ImportNotInteger, {entry.Value}));
            else if (!value || *value < info.Min || *value > info.Max)
                fail(Message(Msg::ImportOutOfRange, {key, info.Min, info.Max, entry.Value}));
            else
                values[p] = *value;
            settingSeen[p] = true;
        } else {
            fail(Message(Msg::ImportNoSuchName, {entry.Name}));
        }
    }
    // Settings are written back together after all entries, then RefreshSlots fills each slot's
    // device bytes from its row; its list of unknown slots is not used here.
    result.Map.SetMouseValues(values);
    RefreshSlots(result.Map, table);
    return result;
}

std::string KeyMapToCsv(const KeyMap& map, const KeyTable& table)
{
    std::string csv = std::string(kCsvHeader) + '\n';
    for (const ExchangeItem& item : ExchangeItems(map, table))
        csv += CsvField(item.Name) + ',' + CsvField(item.Value) + '\n';
    return csv;
}

Message ExchangeTextProblem(std::string_view text)
{
    // The size limit is tested before the UTF-8 check; an empty Message means the text may be
    // read.
    if (text.size() > kExchangeMaxBytes)
        return Message(Msg::ImportTooLarge);
    if (!IsValidUtf8(text))
        return Message(Msg::ImportNotUtf8);
    return {};
}

ExchangeResult KeyMapFromCsv(std::string_view text, const KeyTable& table)
{
    if (Message problem = ExchangeTextProblem(text); !problem.Empty())
        return {KeyMap{}, {std::move(problem)}};
    // A leading UTF-8 byte order mark is dropped before the first line is read.
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    std::vector<ExchangeEntry> entries;
    std::vector<Message> errors;
    bool header = true;
    std::size_t number = 0;
    // Running while from <= size reads a last line that has no newline; after a final newline it
    // yields one empty line, which is skipped.
    for (std::size_t from = 0; from <= text.size();) {
        const std::size_t end = std::min(text.find('\n', from), text.size());
        std::string_view line = text.substr(from, end - from);
        from = end + 1;
        // The count includes blank lines, so LineWhere names the line as an editor numbers it.
        ++number;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (Trimmed(line).empty())
            continue;
        const std::optional<std::vector<std::string>> fields = CsvFields(line);
        // The first non-blank line must be the header; a wrong one ends the import at once with a
        // fresh map and that single error.
        if (header) {
            header = false;
            if (!fields || fields->size() != 2 || FoldName((*fields)[0]) != "name" ||
                FoldName((*fields)[1]) != "value")
                return {KeyMap{}, {Message(Msg::About, {LineWhere(number), Message(Msg::ImportCsvHeader)})}};
            continue;
        }
        if (!fields || fields->size() != 2 || (*fields)[0].empty())
            errors.push_back(Message(Msg::About, {LineWhere(number), Message(Msg::ImportTwoFields)}));
        else
            entries.push_back({LineWhere(number), (*fields)[0], (*fields)[1]});
    }
    if (header)
        return {KeyMap{}, {Message(Msg::ImportCsvEmpty)}};
    ExchangeResult result = KeyMapFromEntries(entries, table);
    // Line-shape errors come first and entry errors after them, each group in line order, rather
    // than merged by line.
    errors.insert(errors.end(), result.Errors.begin(), result.Errors.end());
    result.Errors = std::move(errors);
    return result;
}

} // namespace zorvat
