// Output helpers of zorvatctl: JSON text, report lines and aligned columns.
#pragma once

#include "device/DeviceReport.h"

#include <nlohmann/json.hpp>

#include <iosfwd>
#include <string>
#include <string_view>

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

// Flushes `out` and tells whether everything written to it arrived; says so on
// `err` when it did not (a full disk, a closed pipe), so a command never reports
// success for output that was lost.
bool FinishOutput(std::ostream& out, std::ostream& err);

} // namespace zorvat::cli
