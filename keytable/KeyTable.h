// The table of assignable inputs: keyboard keys, mouse buttons and wheel
// directions, each with the name a slot box shows, the key code that key
// capture produces for it, and the converter's two bytes for it.
//
// Rows are indexed from 0 in file order; a key map stores row indices, so the
// order of the rows is part of the .km file contract. Row 0 is the empty key.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zorvat {

struct KeyTableEntry {
    std::string Name;        // UTF-8; empty for the "NULL" row
    std::int32_t KeyCode = 0;
    std::uint8_t DeviceByte1 = 0;
    std::uint8_t DeviceByte2 = 0;
};

class KeyTable {
public:
    // Reads a key table file and appends its rows. True when the whole file was
    // read. On false, `error` (when given) says why in plain English; rows read
    // before a fault stay in the table.
    bool LoadFromFile(const std::filesystem::path& path, std::string* error = nullptr);

    // The same on text already in memory (the file's bytes). Used by LoadFromFile
    // and by the fuzz target.
    bool LoadFromBytes(std::string_view bytes, std::string* error = nullptr);

    void Append(KeyTableEntry entry);

    std::size_t Count() const { return m_rows.size(); }
    // 0 <= index < Count()
    const KeyTableEntry& Entry(std::size_t index) const { return m_rows[index]; }
    bool Contains(std::int64_t index) const { return index >= 0 && static_cast<std::size_t>(index) < m_rows.size(); }

    // The last row (highest index) whose KeyCode equals `code`.
    std::optional<std::size_t> FindLastByKeyCode(std::int32_t code) const;
    // The first row (lowest index) with these device bytes.
    std::optional<std::size_t> FindFirstByDeviceBytes(std::uint8_t byte1, std::uint8_t byte2) const;

private:
    std::vector<KeyTableEntry> m_rows;
};

// Where the key table is looked for, in order: KeyTable/KeyTable.csv under the
// current directory, the installed copy (<prefix>/share/zorvatkey/KeyTable/...,
// also relative to the executable's ../share for a relocated install), and
// KeyTable/KeyTable.csv beside the executable. Returns the first that exists,
// or the current-directory path when none does (so the error names it).
std::filesystem::path LocateKeyTable();
std::vector<std::filesystem::path> KeyTableSearchPaths();

} // namespace zorvat
