// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
// Feeds arbitrary bytes to the GIMX configuration reader (import). Whatever the
// bytes, it gives a key map or its problems, never an exception and never
// undefined behaviour; a refusal always says why, a key map read holds only
// rows of the key table, and the report stays within its bound.
#include "keymap/gimx/KeyMapGimx.h"
#include "keytable/KeyTable.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

const zorvat::KeyTable& Table()
{
    static const zorvat::KeyTable table = [] {
        zorvat::KeyTable t;
        t.LoadFromFile(ZORVAT_SOURCE_KEYTABLE);
        return t;
    }();
    return table;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const zorvat::GimxResult result = zorvat::KeyMapFromGimx(text, Table());
    if (!result.Ok()) {
        if (result.ErrorText().Render().empty())
            std::abort();
        return 0;
    }
    for (const std::int32_t row : result.Map.Slots)
        if (!Table().Contains(row))
            std::abort();
    if (result.NotCarried.size() > zorvat::kGimxReportLines)
        std::abort();
    result.ReportText().Render();
    return 0;
}
