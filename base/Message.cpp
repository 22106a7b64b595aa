// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
#include "base/Message.h"

#include "base/Text.h"

#include <array>
#include <cstddef>

namespace zorvat {

namespace {

struct Entry {
    std::string_view Key;
    std::string_view Chinese;
    std::string_view English;
    std::string_view Context; // for translators; "" when the entry gives none
};

// A context given as the fifth argument joins the empty literal before it.
constexpr Entry kCatalogue[] = {
#define ZORVAT_MESSAGE(id, key, chinese, english, ...) {key, chinese, english, "" __VA_ARGS__},
#include "base/Catalogue.def"
#undef ZORVAT_MESSAGE
};

const Entry& EntryOf(Msg id)
{
    return kCatalogue[static_cast<std::size_t>(id)];
}

// `pattern` with "{n}" replaced by the n-th argument (1-based); a hole without
// an argument is left empty.
std::string Fill(std::string_view pattern, const std::vector<MessageArg>& args, Language language)
{
    std::string out;
    out.reserve(pattern.size());
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '{' && i + 2 < pattern.size() && pattern[i + 1] >= '1' && pattern[i + 1] <= '9' &&
            pattern[i + 2] == '}') {
            const std::size_t n = static_cast<std::size_t>(pattern[i + 1] - '1');
            if (n < args.size())
                out += args[n].Render(language);
            i += 2;
            continue;
        }
        out += pattern[i];
    }
    return out;
}

} // namespace

MessageArg::MessageArg(const Message& message) : m_message(std::make_shared<const Message>(message)) {}

MessageArg MessageArg::Named(std::string chinese, std::string english)
{
    MessageArg arg;
    arg.m_chinese = std::move(chinese);
    arg.m_english = std::move(english);
    arg.m_named = true;
    return arg;
}

std::string MessageArg::Render(Language language) const
{
    if (m_message)
        return m_message->Render(language);
    if (m_named && language == Language::English)
        return m_english;
    if (m_named)
        return m_chinese;
    // A text from outside the program (a file's content, a file name) never
    // reaches a terminal with its control characters.
    return EscapeControls(m_chinese);
}

Message::Message(Msg id, std::vector<MessageArg> args)
{
    m_lines.push_back({id, std::move(args)});
}

Message Message::Verbatim(std::string text)
{
    return Message(Msg::Verbatim, {MessageArg(std::move(text))});
}

Msg Message::Id() const
{
    return m_lines.empty() ? Msg::Verbatim : m_lines.front().Id;
}

bool Message::Has(Msg id) const
{
    for (const Line& line : m_lines) {
        if (line.Id == id)
            return true;
    }
    return false;
}

Message& Message::Then(const Message& more)
{
    m_lines.insert(m_lines.end(), more.m_lines.begin(), more.m_lines.end());
    return *this;
}

Message& Message::Then(Msg id, std::vector<MessageArg> args)
{
    m_lines.push_back({id, std::move(args)});
    return *this;
}

std::string Message::Render(Language language) const
{
    std::string out;
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        if (i > 0)
            out += '\n';
        out += Fill(MessageTemplate(m_lines[i].Id, language), m_lines[i].Args, language);
    }
    return out;
}

std::string Message::Render() const
{
    return Render(ProgramLanguage());
}

std::string_view MessageKey(Msg id)
{
    return EntryOf(id).Key;
}

std::string_view MessageTemplate(Msg id, Language language)
{
    const Entry& entry = EntryOf(id);
    return language == Language::English ? entry.English : entry.Chinese;
}

std::string_view MessageContext(Msg id)
{
    return EntryOf(id).Context;
}

std::vector<Msg> AllMessages()
{
    std::vector<Msg> all;
    for (std::size_t i = 0; i < std::size(kCatalogue); ++i)
        all.push_back(static_cast<Msg>(i));
    return all;
}

} // namespace zorvat
