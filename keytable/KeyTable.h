// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
// The table of assignable inputs: keyboard keys, mouse buttons and wheel
// directions, each with the name a slot box shows, the key code that key
// capture produces for it, and the converter's two bytes for it.
//
// Rows are indexed from 0 in file order; a key map stores row indices, so the
// order of the rows is part of the .km file contract. Row 0 is the empty key.
#pragma once

#include "base/Message.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zorvat {

// A key table beyond 1 MiB is not a key table: the one shipped is about 10 KiB.
inline constexpr std::size_t kKeyTableFileLimit = std::size_t{1} << 20;

struct KeyTableEntry {
    std::string Name; // UTF-8; empty for the "NULL" row
    std::int32_t KeyCode = 0;
    std::uint8_t DeviceByte1 = 0;
    std::uint8_t DeviceByte2 = 0;
};

class KeyTable {
public:
    // Reads a key table file and appends its rows. True when the whole file was
    // read. On false, `error` (when given) says why, naming the file; rows read
    // before a fault stay in the table. Only a regular file of at
    // most kKeyTableFileLimit bytes is read: a FIFO, a device or a folder is
    // refused at once.
    //
    // The file: line 1 is a header and is thrown away; CRLF ends a line like LF;
    // a line without "," is skipped and takes no index; a line that begins with
    // "," ends the load with false. A row is split at "," (a run of commas is one
    // separator): name ("NULL" gives an empty name), then key code, device byte 1
    // and device byte 2 as hexadecimal numbers read the way strtol reads base 16.
    // Missing numbers read 0; fields after the fourth are ignored. A line counts
    // its first 1023 characters only. Names come out as UTF-8: a table in UTF-8
    // (with or without a byte-order mark) is used as it is, one that is not is
    // read as the Chinese ANSI code page (GBK, code page 936).
    bool LoadFromFile(const std::filesystem::path& path, Message* error = nullptr);

    // The same on text already in memory (the file's bytes). Used by the fuzz
    // target and by tests.
    bool LoadFromBytes(std::string_view bytes, Message* error = nullptr);

    void Append(KeyTableEntry entry);

    std::size_t Count() const { return m_rows.size(); }
    // False when the last load did not read the whole file (a file missing or
    // unreadable, or one that stops at a bad line): the rows are not to be
    // trusted then for anything written to the converter.
    bool Complete() const { return m_complete; }
    // 0 <= index < Count()
    const KeyTableEntry& Entry(std::size_t index) const { return m_rows[index]; }
    bool Contains(std::int64_t index) const
    {
        return index >= 0 && static_cast<std::size_t>(index) < m_rows.size();
    }

    // The last row (highest index) whose KeyCode equals `code`.
    std::optional<std::size_t> FindLastByKeyCode(std::int32_t code) const;
    // The first row (lowest index) with these device bytes.
    std::optional<std::size_t> FindFirstByDeviceBytes(std::uint8_t byte1, std::uint8_t byte2) const;

private:
    friend class KeyTableReader;
    std::vector<KeyTableEntry> m_rows;
    bool m_complete = true;
};

// A number of key table rows: "1 row", "126 rows".
Message RowCount(std::size_t rows);

// Where the key table is looked for, in order:
//   1. KeyTable/KeyTable.csv under the current directory (a relative path);
//   2. the installed copy, <prefix>/share/zorvatkey/KeyTable/KeyTable.csv;
//   3. the same below the executable's parent folder, <exe dir>/../share/zorvatkey/...,
//      for an install that was moved (a package unpacked somewhere else);
//   4. <exe dir>/KeyTable/KeyTable.csv and 5. <exe dir>/../KeyTable/KeyTable.csv,
//      for a program run from its build or unpacked folder.
// The no-argument forms take the executable's folder from /proc/self/exe (the
// entries that need it are left out when it cannot be read).
std::vector<std::filesystem::path> KeyTableSearchPaths();
std::vector<std::filesystem::path> KeyTableSearchPaths(const std::filesystem::path& exeDir);
// Where the program's data file or folder `tail` may be: the install's data
// folder, then beside the program and one folder up (a build tree).
std::vector<std::filesystem::path> DataSearchPaths(const std::filesystem::path& exeDir,
                                                   const std::filesystem::path& tail);

// The first of `candidates` that is an existing file, or the first candidate
// (the current-directory path) when none is, so that the load error names it.
std::filesystem::path LocateKeyTable();
std::filesystem::path LocateKeyTable(const std::vector<std::filesystem::path>& candidates);

} // namespace zorvat
