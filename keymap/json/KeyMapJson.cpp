#include "keymap/json/KeyMapJson.h"

#include <nlohmann/json.hpp>

#include <set>
#include <vector>

namespace zorvat {

namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kInputs = "inputs";
constexpr const char* kSettings = "settings";

} // namespace

std::string KeyMapToJson(const KeyMap& map, const KeyTable& table)
{
    Json json = {{kInputs, Json::object()}, {kSettings, Json::object()}};
    for (const ExchangeItem& item : ExchangeItems(map, table)) {
        if (item.IsSetting)
            json[kSettings][item.Name] = std::stoll(item.Value);
        else
            json[kInputs][item.Name] = item.Value;
    }
    return json.dump(2) + '\n';
}

ExchangeResult KeyMapFromJson(std::string_view text, const KeyTable& table)
{
    if (Message problem = ExchangeTextProblem(text); !problem.Empty())
        return {KeyMap{}, {std::move(problem)}};

    // A name given twice in one object would be lost by the parser (the last
    // one wins), so the keys are watched while parsing.
    std::vector<Message> errors;
    std::vector<std::set<std::string>> objects;
    std::string openSection;

    Json json;
    try {
        json = Json::parse(text.begin(), text.end(), [&](int depth, Json::parse_event_t event, Json& parsed) {
            if (event == Json::parse_event_t::object_start)
                objects.emplace_back();
            else if (event == Json::parse_event_t::object_end && !objects.empty())
                objects.pop_back();
            else if (event == Json::parse_event_t::key && !objects.empty() && parsed.is_string()) {
                const std::string key = parsed.get<std::string>();
                if (depth == 1)
                    openSection = key;
                const std::string where = depth == 2 ? openSection + "." + key : key;
                if (!objects.back().insert(key).second)
                    errors.push_back(Message(Msg::ImportProblem,
                                             {EntryWhere(where), Message(Msg::ImportDuplicate, {key})}));
            }
            return true;
        });
    } catch (const Json::parse_error& e) {
        return {KeyMap{}, {Message(Msg::ImportJsonSyntax, {std::string(e.what())})}};
    }
    if (!errors.empty())
        return {KeyMap{}, std::move(errors)};

    if (!json.is_object())
        return {KeyMap{}, {Message(Msg::ImportJsonTop)}};
    std::vector<ExchangeEntry> entries;
    for (const auto& [section, members] : json.items()) {
        if (section != kInputs && section != kSettings) {
            errors.push_back(
                Message(Msg::ImportProblem, {EntryWhere(section), Message(Msg::ImportOnlyTwoParts)}));
            continue;
        }
        if (!members.is_object()) {
            errors.push_back(
                Message(Msg::ImportProblem, {EntryWhere(section), Message(Msg::ImportExpectObject)}));
            continue;
        }
        const bool settings = section == kSettings;
        for (const auto& [name, value] : members.items()) {
            const Message where = EntryWhere(section + "." + name);
            if (settings && value.is_number_integer())
                entries.push_back({where, name, value.dump()});
            else if (!settings && value.is_string())
                entries.push_back({where, name, value.get<std::string>()});
            else
                errors.push_back(Message(
                    Msg::ImportProblem,
                    {where, Message(settings ? Msg::ImportExpectInteger : Msg::ImportExpectKeyName)}));
        }
    }
    ExchangeResult result = KeyMapFromEntries(entries, table);
    errors.insert(errors.end(), result.Errors.begin(), result.Errors.end());
    result.Errors = std::move(errors);
    return result;
}

} // namespace zorvat
