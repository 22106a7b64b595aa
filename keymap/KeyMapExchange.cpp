#include "keymap/KeyMapExchange.h"

#include "base/Text.h"
#include "keymap/InputNames.h"
#include "keytable/KeyTable.h"

#include <algorithm>
#include <array>
#include <optional>

namespace zorvat {

namespace {

constexpr std::string_view kCsvHeader = "name,value";

// "#12": key table row 12.
std::optional<std::size_t> RowNumber(std::string_view text)
{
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
std::optional<std::size_t> KeyRow(const std::string& value, const KeyTable& table, std::string& problem)
{
    if (FoldName(value) == "none")
        return 0;
    std::optional<std::size_t> row = RowNumber(value);
    if (row && *row >= table.Count()) {
        problem = "按键表中没有第 " + std::to_string(*row) + " 行";
        return std::nullopt;
    }
    if (!row)
        row = FindKeyRow(table, value);
    if (!row) {
        problem = "按键表中没有名为“" + value + "”的按键";
        return std::nullopt;
    }
    if (*row != 0 && IsReservedKeyCode(table.Entry(*row).KeyCode)) {
        problem = value + " 保留给转换器的高级校准，不能映射";
        return std::nullopt;
    }
    return row;
}

std::string CsvField(const std::string& text)
{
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
            fields.push_back(wasQuoted ? field : Trimmed(field));
            field.clear();
            wasQuoted = false;
        } else {
            field += c;
        }
    }
    if (quoted)
        return std::nullopt;
    fields.push_back(wasQuoted ? field : Trimmed(field));
    return fields;
}

} // namespace

std::string ExchangeKeyName(const KeyMap& map, const KeyTable& table, int slot)
{
    const std::int32_t index = map.Slots[static_cast<std::size_t>(slot)];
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
    for (int slot = 0; slot < kSlotCount; ++slot)
        items.push_back({InputWord(slot), ExchangeKeyName(map, table, slot), false});
    const auto values = map.MouseValues();
    for (int position = 0; position < kMouseValueCount; ++position)
        items.push_back({MouseKeyName(position % kMouseFieldCount, position < kMouseFieldCount ? 1 : 2),
                         std::to_string(values[static_cast<std::size_t>(position)]), true});
    return items;
}

std::string LineWhere(std::size_t line)
{
    return "第 " + std::to_string(line) + " 行";
}

std::string EntryWhere(std::string_view path)
{
    return "条目“" + std::string(path) + "”";
}

std::string ExchangeResult::ErrorText() const
{
    std::string text;
    for (const std::string& error : Errors)
        text += (text.empty() ? "" : "\n") + error;
    return text;
}

ExchangeResult KeyMapFromEntries(const std::vector<ExchangeEntry>& entries, const KeyTable& table)
{
    ExchangeResult result;
    auto values = result.Map.MouseValues();
    std::array<bool, kSlotCount> slotSeen{};
    std::array<bool, kMouseValueCount> settingSeen{};
    for (const ExchangeEntry& entry : entries) {
        const auto fail = [&](const std::string& reason) {
            result.Errors.push_back(entry.Where + "：" + reason);
        };
        if (const std::optional<int> slot = FindInput(entry.Name)) {
            const auto s = static_cast<std::size_t>(*slot);
            std::string problem;
            if (slotSeen[s]) {
                fail("重复的条目：" + InputWord(*slot) + " 已经给出");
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
            if (settingSeen[p])
                fail("重复的条目：" + key + " 已经给出");
            else if (!value)
                fail("“" + entry.Value + "”不是整数");
            else if (*value < info.Min || *value > info.Max)
                fail(key + " 的取值范围是 " + std::to_string(info.Min) + " 到 " + std::to_string(info.Max) +
                     "，不能是 " + entry.Value);
            else
                values[p] = *value;
            settingSeen[p] = true;
        } else {
            fail("没有名为“" + entry.Name + "”的输入或设置");
        }
    }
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

std::string ExchangeTextProblem(std::string_view text)
{
    if (text.size() > kExchangeMaxBytes)
        return "文本超过 1 MiB";
    if (!IsValidUtf8(text))
        return "这不是 UTF-8 文本";
    return {};
}

ExchangeResult KeyMapFromCsv(std::string_view text, const KeyTable& table)
{
    if (std::string problem = ExchangeTextProblem(text); !problem.empty())
        return {KeyMap{}, {std::move(problem)}};
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    std::vector<ExchangeEntry> entries;
    std::vector<std::string> errors;
    bool header = true;
    std::size_t number = 0;
    for (std::size_t from = 0; from <= text.size();) {
        const std::size_t end = std::min(text.find('\n', from), text.size());
        std::string_view line = text.substr(from, end - from);
        from = end + 1;
        ++number;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (Trimmed(line).empty())
            continue;
        const std::optional<std::vector<std::string>> fields = CsvFields(line);
        if (header) {
            header = false;
            if (!fields || fields->size() != 2 || FoldName((*fields)[0]) != "name" ||
                FoldName((*fields)[1]) != "value")
                return {KeyMap{},
                        {LineWhere(number) + "：这不是键映射的 CSV 文件：第一行应当是“name,value”"}};
            continue;
        }
        if (!fields || fields->size() != 2 || (*fields)[0].empty())
            errors.push_back(LineWhere(number) + "：应当是“名称,值”两列");
        else
            entries.push_back({LineWhere(number), (*fields)[0], (*fields)[1]});
    }
    if (header)
        return {KeyMap{}, {"这不是键映射的 CSV 文件：它是空的"}};
    ExchangeResult result = KeyMapFromEntries(entries, table);
    errors.insert(errors.end(), result.Errors.begin(), result.Errors.end());
    result.Errors = std::move(errors);
    return result;
}

} // namespace zorvat
