// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
// Conversions between Qt text and the core's UTF-8 strings and paths.
#pragma once

#include <QFile>
#include <QString>

#include <filesystem>
#include <string>

namespace zorvat {

inline QString ToQString(const std::string& utf8)
{
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}
inline std::string ToUtf8(const QString& text)
{
    return text.toUtf8().toStdString();
}
// The path of the file system that `path` names. A name whose bytes are not
// UTF-8 reaches Qt (the command line, a file dialog) with U+FFFD in their
// place, which encodes back to other bytes: such a part is taken as the one
// entry of its folder whose name reads the same, so that the file opens and
// is saved where it is.
std::filesystem::path ToFsPath(const QString& path);

} // namespace zorvat
