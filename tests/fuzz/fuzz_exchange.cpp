// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
// Feeds arbitrary bytes to the JSON and CSV readers of a key map (import and
// paste). Whatever the bytes, each gives a key map or its problems, never an
// exception (none is caught here: one ends the run as a failure) and never
// undefined behaviour; a key map read writes a text that reads back to it.
#include "keymap/KeyMapExchange.h"
#include "keymap/json/KeyMapJson.h"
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

void Check(const zorvat::ExchangeResult& result, bool json)
{
    if (!result.Ok()) {
        if (result.ErrorText().Render().empty())
            std::abort(); // a refusal always says why
        return;
    }
    const std::string text =
        json ? zorvat::KeyMapToJson(result.Map, Table()) : zorvat::KeyMapToCsv(result.Map, Table());
    const zorvat::ExchangeResult again =
        json ? zorvat::KeyMapFromJson(text, Table()) : zorvat::KeyMapFromCsv(text, Table());
    if (!again.Ok() || again.Map.Slots != result.Map.Slots || again.Map.Mouse1 != result.Map.Mouse1 ||
        again.Map.Mouse2 != result.Map.Mouse2)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Check(zorvat::KeyMapFromJson(text, Table()), true);
    Check(zorvat::KeyMapFromCsv(text, Table()), false);
    return 0;
}
