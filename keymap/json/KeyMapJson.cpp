// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
#include "keymap/json/KeyMapJson.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <optional>
#include <set>
#include <vector>

namespace zorvat {

namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kInputs = "inputs";
constexpr const char* kSettings = "settings";

// The parser's code for a number beyond what a double holds.
constexpr int kNumberOverflow = 406;

// Reads the JSON form as the parser meets it, without building a document:
// the entries and the problems come in the order of the text, each name is
// looked at once (so many thousands of names read in linear time), and a name
// given twice in one object is seen (a document would keep only the last).
// Values nested below an entry are skipped.
class EntryReader final : public nlohmann::json_sax<Json> {
public:
    std::vector<ExchangeEntry> Entries;
    std::vector<Message> Errors;
    // Why the text as a whole is refused: no JSON, or no object at the top.
    Message Fatal;

    bool null() override { return Value(std::nullopt, false); }
    bool boolean(bool) override { return Value(std::nullopt, false); }
    bool number_integer(number_integer_t value) override { return Value(std::to_string(value), false); }
    bool number_unsigned(number_unsigned_t value) override { return Value(std::to_string(value), false); }
    bool number_float(number_float_t, const string_t&) override { return Value(std::nullopt, false); }
    bool string(string_t& value) override { return Value(value, true); }
    bool binary(binary_t&) override { return Value(std::nullopt, false); }

    bool start_object(std::size_t) override { return Open(true); }
    bool start_array(std::size_t) override { return Open(false); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }

    bool key(string_t& name) override
    {
        if (m_depth == 1) {
            m_section = name;
            m_where = name;
            m_skipValue = !m_sectionNames.insert(name).second;
        } else if (m_depth == 2) {
            m_name = name;
            m_where = m_section + "." + name;
            m_skipValue = !m_entryNames.insert(name).second;
        } else {
            return true;
        }
        if (m_skipValue)
            Problem(Message(Msg::ImportDuplicate, {name}));
        return true;
    }

    bool parse_error(std::size_t position, const std::string&,
                     const nlohmann::detail::exception& error) override
    {
        if (error.id == kNumberOverflow && m_depth >= 1)
            Fatal = Message(Msg::About, {EntryWhere(m_where), Message(Msg::ImportNumberTooLarge)});
        else if (error.id == kNumberOverflow)
            Fatal = Message(Msg::ImportJsonSyntax, {Message(Msg::ImportNumberTooLarge)});
        else
            m_syntaxErrorAt = std::max<std::size_t>(position, 1);
        return false;
    }

    // Why the text was refused as a whole, once the parser stopped; `text` is
    // what it read.
    void Finish(std::string_view text)
    {
        if (m_syntaxErrorAt == 0)
            return;
        // The line and the character of the line where the parser stopped.
        std::size_t line = 1;
        std::size_t column = 0;
        const std::size_t end = std::min(m_syntaxErrorAt, text.size());
        for (std::size_t i = 0; i < end; ++i) {
            const auto c = static_cast<unsigned char>(text[i]);
            if (c == '\n') {
                ++line;
                column = 0;
            } else if ((c & 0xC0) != 0x80) { // a character, not a byte within one
                ++column;
            }
        }
        if (m_syntaxErrorAt > text.size())
            column += m_syntaxErrorAt - text.size(); // past the end of the text
        Fatal = Message(Msg::ImportJsonSyntax,
                        {Message(Msg::ImportSyntaxAt, {line, std::max<std::size_t>(column, 1)})});
    }

private:
    void Problem(const Message& reason)
    {
        Errors.push_back(Message(Msg::About, {EntryWhere(m_where), reason}));
    }
    bool KnownSection() const { return m_section == kInputs || m_section == kSettings; }

    // A value that is no object or list; `text` tells a string from a number.
    bool Value(const std::optional<std::string>& value, bool text)
    {
        if (m_depth == 0) {
            Fatal = Message(Msg::ImportJsonTop);
            return false;
        }
        if (m_depth == 1 && !m_skipValue)
            Problem(Message(KnownSection() ? Msg::ImportExpectObject : Msg::ImportOnlyTwoParts));
        else if (m_depth == 2)
            Entry(value, text);
        return true;
    }

    bool Open(bool object)
    {
        if (m_depth == 0 && !object) {
            Fatal = Message(Msg::ImportJsonTop);
            return false;
        }
        if (m_depth == 1) {
            // A section: an object of entries, read when it is one of the two.
            m_entryNames.clear();
            m_readSection = object && KnownSection() && !m_skipValue;
            m_settings = m_section == kSettings;
            if (!m_skipValue && !m_readSection)
                Problem(Message(KnownSection() ? Msg::ImportExpectObject : Msg::ImportOnlyTwoParts));
        } else if (m_depth == 2) {
            Entry(std::nullopt, false); // a list or an object where an entry's value belongs
        }
        ++m_depth;
        return true;
    }
    bool Close()
    {
        --m_depth;
        return true;
    }

    void Entry(const std::optional<std::string>& value, bool text)
    {
        if (!m_readSection || m_skipValue)
            return;
        if (value && text != m_settings)
            Entries.push_back({EntryWhere(m_where), m_name, *value});
        else
            Problem(Message(m_settings ? Msg::ImportExpectInteger : Msg::ImportExpectKeyName));
    }

    int m_depth = 0;
    std::string m_section; // the name of the section open now (or last)
    std::string m_name;    // the name of the entry
    std::string m_where;   // "settings.DeadZone11", or the section's name
    bool m_readSection = false;
    bool m_settings = false;
    bool m_skipValue = false; // the value of a name given twice
    std::set<std::string> m_sectionNames;
    std::set<std::string> m_entryNames; // of the section open now
    std::size_t m_syntaxErrorAt = 0;    // bytes read when the parser found no JSON
};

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

    EntryReader reader;
    try {
        Json::sax_parse(text.begin(), text.end(), &reader);
    } catch (const nlohmann::json::exception&) {
        // The reader answers every fault the parser reports; this is for one it
        // would throw all the same.
        return {KeyMap{}, {Message(Msg::ImportJsonSyntax, {Message(Msg::ImportJsonUnreadable)})}};
    }
    reader.Finish(text);
    if (!reader.Fatal.Empty())
        return {KeyMap{}, {reader.Fatal}};

    ExchangeResult result = KeyMapFromEntries(reader.Entries, table);
    std::vector<Message> errors = std::move(reader.Errors);
    errors.insert(errors.end(), result.Errors.begin(), result.Errors.end());
    result.Errors = std::move(errors);
    return result;
}

} // namespace zorvat
