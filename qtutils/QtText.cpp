// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
#include "qtutils/QtText.h"

#include <system_error>

namespace zorvat {

namespace {

// True when anything, even a dangling symbolic link, is at `path`: symlink_status does not follow
// the link. An error while reading the status counts as absent.
bool Exists(const std::filesystem::path& path)
{
    std::error_code ec;
    return std::filesystem::symlink_status(path, ec).type() != std::filesystem::file_type::not_found && !ec;
}

// The one entry of `folder` whose name reads as `name`, or nothing.
std::filesystem::path EntryReadingAs(const std::filesystem::path& folder, const QString& name)
{
    std::error_code ec;
    std::filesystem::path found;
    // Matches are counted rather than taking the first, so two entries that decode to the same
    // text give an empty path instead of an arbitrary pick.
    int count = 0;
    for (std::filesystem::directory_iterator it(folder.empty() ? std::filesystem::path(".") : folder, ec),
         end;
         !ec && it != end; it.increment(ec)) {
        const std::filesystem::path entry = it->path().filename();
        if (QFile::decodeName(entry.c_str()) == name) {
            found = entry;
            ++count;
        }
    }
    return count == 1 ? found : std::filesystem::path();
}

} // namespace

std::filesystem::path ToFsPath(const QString& path)
{
    const std::filesystem::path encoded(QFile::encodeName(path).toStdString());
    // Fast path: a path without U+FFFD, or whose encoded bytes already name something, is used as
    // it is.
    if (!path.contains(QChar::ReplacementCharacter) || Exists(encoded))
        return encoded;
    std::filesystem::path resolved;
    for (const std::filesystem::path& part : encoded) {
        const std::filesystem::path next = resolved / part;
        const QString name = QFile::decodeName(part.c_str());
        if (!name.contains(QChar::ReplacementCharacter) || Exists(next)) {
            resolved = next;
            continue;
        }
        const std::filesystem::path entry = EntryReadingAs(resolved, name);
        // With no single match the encoded part is kept, so the result still names a place, for
        // example a file about to be created.
        resolved = entry.empty() ? next : resolved / entry;
    }
    return resolved;
}

} // namespace zorvat
