// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
// A key map as text to share: the 22 inputs, each named as zorvatctl's set
// names it ("d-pad-up") with the key table name of its key ("A", "none" for an
// empty input, "#N" for key table row N where no name gives that row), and the
// 18 mouse settings by their .km keys ("DeadZone11"). The CSV form lives here;
// the JSON form (keymap/json) reads into the same entries and is checked here.
#pragma once

#include "base/Message.h"

#include "keymap/KeyMap.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zorvat {

class KeyTable;

// Files and clipboard texts to import are at most this long.
inline constexpr std::size_t kExchangeMaxBytes = 1024 * 1024;

// One name and its value, in the order they are written: the 22 inputs in
// slot order, then the 18 settings in exchange order.
struct ExchangeItem {
    std::string Name;
    std::string Value; // a key's name, or a setting's number
    bool IsSetting = false;
};
std::vector<ExchangeItem> ExchangeItems(const KeyMap& map, const KeyTable& table);

// How the key of `slot` is written: "none" for row 0, the row's name when that
// name reads back as the same row, else "#N" (also for a row the table lacks).
std::string ExchangeKeyName(const KeyMap& map, const KeyTable& table, int slot);

// One entry read from a JSON or CSV text, with where it stands for messages:
// "第 3 行" (line 3) or "条目“inputs.l1”" (entry "inputs.l1").
struct ExchangeEntry {
    Message Where;
    std::string Name;
    std::string Value;
};

// The Where of line `line` and of the JSON entry `path`.
Message LineWhere(std::size_t line);
Message EntryWhere(std::string_view path);

// At most this many problems are shown; a line tells how many more there are.
inline constexpr std::size_t kShownProblems = 20;

// What an import gives: the key map, or every problem found, each a line
// naming where it is and why.
struct ExchangeResult {
    KeyMap Map;
    std::vector<Message> Errors;
    bool Ok() const { return Errors.empty(); }
    // The first kShownProblems errors, a line each, then "还有 N 个问题" when
    // there are more.
    Message ErrorText() const;
};

// A key map from entries: an input not named is empty, a setting not named
// takes its default. Refuses an unknown input, setting or key, a key F1 to F8
// keeps for the converter, a setting that is not an integer or out of its
// range, and a second entry for the same input or setting. The slots get the
// device bytes of their rows.
ExchangeResult KeyMapFromEntries(const std::vector<ExchangeEntry>& entries, const KeyTable& table);

// The CSV form: a header line "name,value", then a line per input and per
// setting, UTF-8, lines ended by "\n".
std::string KeyMapToCsv(const KeyMap& map, const KeyTable& table);
// Reads the CSV form (a UTF-8 byte order mark, CRLF line ends and empty lines
// are taken; a field may be quoted as in RFC 4180, on one line).
ExchangeResult KeyMapFromCsv(std::string_view text, const KeyTable& table);

// Why `text` is not a UTF-8 text to read; empty when it is one.
Message ExchangeTextProblem(std::string_view text);

} // namespace zorvat
