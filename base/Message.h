// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
// Messages as ids with their arguments. The core never writes a finished
// sentence: it says which message (an id of the catalogue, base/Catalogue.def)
// and what varies in it (a file, an input, a cause, numbers), and each front
// end renders it in the language it speaks. The catalogue holds every message
// in Chinese and English; "{1}".."{9}" stand for the arguments, so a language
// may place them in any order.
//
// A message may have several lines (a failure, then its cause, then what to
// do); each line is an id with its own arguments. An argument may be a text
// shown as it stands (a file name, libusb's name of an error), a number, a
// name the program has in both languages (an input, a key), or another
// message, rendered in the same language.
#pragma once

#include "base/Language.h"

#include <concepts>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zorvat {

enum class Msg : unsigned short {
#define ZORVAT_MESSAGE(id, key, chinese, english, ...) id,
#include "base/Catalogue.def"
#undef ZORVAT_MESSAGE
};

class Message;

class MessageArg {
public:
    // A text shown as it stands in every language.
    MessageArg(std::string text) : m_chinese(std::move(text)) {}
    MessageArg(const char* text) : m_chinese(text) {}
    MessageArg(std::string_view text) : m_chinese(text) {}
    // A number, written in decimal.
    template <std::integral T> MessageArg(T number) : m_chinese(std::to_string(number)) {}
    // Another message, rendered in the same language.
    MessageArg(const Message& message);
    // A name the program has in both languages (an input, a setting, a key).
    static MessageArg Named(std::string chinese, std::string english);

    std::string Render(Language language) const;

private:
    MessageArg() = default;
    std::string m_chinese;
    std::string m_english; // Named only
    bool m_named = false;
    std::shared_ptr<const Message> m_message;
};

class Message {
public:
    struct Line {
        Msg Id;
        std::vector<MessageArg> Args;
    };

    Message() = default;
    Message(Msg id, std::vector<MessageArg> args = {});

    // A line of text from outside the program, shown as it stands.
    static Message Verbatim(std::string text);

    bool Empty() const { return m_lines.empty(); }
    explicit operator bool() const { return !Empty(); }
    // The first line's id (Msg::Verbatim when empty).
    Msg Id() const;
    const std::vector<Line>& Lines() const { return m_lines; }
    // Whether any line is `id`.
    bool Has(Msg id) const;

    // Appends the lines of `more` after this message's own.
    Message& Then(const Message& more);
    Message& Then(Msg id, std::vector<MessageArg> args = {});

    // The message in `language`, its lines joined with '\n'.
    std::string Render(Language language) const;
    // In the language the program speaks (ProgramLanguage()).
    std::string Render() const;

private:
    std::vector<Line> m_lines;
};

// The stable key of a message ("file.too_large"), for --json and the tests.
std::string_view MessageKey(Msg id);
// The text of a message in `language`, with its "{n}" holes unfilled.
std::string_view MessageTemplate(Msg id, Language language);
// What a translator is told about a message: where it is shown and what its
// "{n}" holes stand for. Not shown to users.
std::string_view MessageContext(Msg id);
// Every message of the catalogue.
std::vector<Msg> AllMessages();

} // namespace zorvat
