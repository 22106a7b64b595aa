// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
// Output helpers of zorvatctl: JSON text, report lines and aligned columns.
#pragma once

#include "device/DeviceReport.h"
#include "keymap/KeyMapCheck.h"

#include <nlohmann/json.hpp>

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace zorvat::cli {

// The JSON text of `value` on one line, object members in the order they were
// added (a nlohmann::json converts to this and keeps its own order). Always
// valid UTF-8: a byte sequence that is not UTF-8 (a key name from a table in
// another encoding) becomes U+FFFD instead of aborting the output.
std::string JsonText(const nlohmann::ordered_json& value);

// One report as a line of 98 lowercase hex digits.
void WriteReportLine(std::ostream& out, const DeviceReport& report);

// The width of UTF-8 text on a terminal: wide (CJK) characters count two
// columns, combining marks none.
std::size_t DisplayWidth(std::string_view utf8);

// `text` followed by blanks up to `width` display columns (never cut).
std::string PadRight(std::string_view text, std::size_t width);
// Blanks before `text` up to `width` display columns (never cut).
std::string PadLeft(std::string_view text, std::size_t width);

// Writes `message` as one line of zorvatctl's on `err`: "zorvatctl: " and the
// message in the program's language.
void Say(std::ostream& err, const Message& message);

// A controller input by its name in both languages ("方向键 上", "D-pad up").
MessageArg InputArg(int slot);

// Flushes `out` and tells whether everything written to it arrived; says so on
// `err` when it did not (a full disk, a closed pipe), so a command never reports
// success for output that was lost.
bool FinishOutput(std::ostream& out, std::ostream& err);

// --- key map findings, as show, check and set word them ------------------------

// The keys on two or more inputs as JSON, one object per key in the order
// FindSharedKeys gives: [{"key": "A", "row": 1, "slots": [4, 10]}].
nlohmann::ordered_json SharedKeysJson(const std::vector<SharedKey>& shared, const KeyTable& table);

// One shared key as a line: "A (index 1) is on slot 4 (D-pad up) and slot 10 (L1)".
Message SharedKeyText(const SharedKey& key, const KeyTable& table);

// The name of the key on a slot in the program's language (text output; JSON
// gives the key table's own names, whatever the language); empty when none.
std::string ShownSlotName(const KeyMap& map, const KeyTable& table, int slot);

} // namespace zorvat::cli
