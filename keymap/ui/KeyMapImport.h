// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
// 文件 → 导入…: a key map read from a GIMX configuration (.xml) or from the
// JSON or CSV form of a key map (.json, .csv), as `zorvatctl import` reads them.
#pragma once

#include "keymap/KeyMap.h"

#include <QString>

#include <optional>

namespace zorvat {

class KeyTable;

struct ImportedKeyMap {
    std::optional<KeyMap> Map; // nothing when the file was refused
    QString Problem;           // why it was refused, a line each
    QString Report;            // what a GIMX configuration held that was not carried; empty when nothing
};

// The file dialog's filters of the files 导入… reads.
QStringList ImportFilters();

// Reads `path` (at most kExchangeMaxBytes) in the form its suffix names.
ImportedKeyMap ReadImportFile(const QString& path, const KeyTable& table);

} // namespace zorvat
