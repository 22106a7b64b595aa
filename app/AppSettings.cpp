// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
#include "app/AppSettings.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace zorvat::settings {

namespace {
// Each call opens its own QSettings on the same organisation and application; within the process,
// a value written through one is seen by the next.
QSettings Store()
{
    return QSettings(QString::fromUtf8(kOrganisation), QString::fromUtf8(kApplication));
}
} // namespace

int ApplicationLook()
{
    bool ok = false;
    // A stored value that does not read as a number (for example "abc") gives back kDefaultLook,
    // 210, as a missing key does.
    const int look = Store().value(QStringLiteral("ApplicationLook"), kDefaultLook).toInt(&ok);
    return ok ? look : kDefaultLook;
}

void SetApplicationLook(int look)
{
    // The main window writes its look back at every start: the same number
    // again would only cost a synchronous disk write (and its lock file).
    QSettings store = Store();
    const QString key = QStringLiteral("ApplicationLook");
    // Compares text forms: a stored "210" against look 210 writes nothing, while a missing key
    // reads as an empty string, so the first call always writes.
    if (store.value(key).toString() != QString::number(look))
        store.setValue(key, look);
}

QStringList RecentFiles()
{
    QSettings store = Store();
    QStringList files;
    // Empty or missing entries are skipped, so a gap (File2 empty, File3 set) closes up and
    // File3's path comes second in the list.
    for (int i = 1; i <= kRecentFileCount; ++i) {
        const QString file = store.value(QStringLiteral("Recent File List/File%1").arg(i)).toString();
        if (!file.isEmpty())
            files.append(file);
    }
    return files;
}

namespace {

void StoreRecentFiles(const QStringList& files)
{
    QSettings store = Store();
    // Keys past the list's end are removed; entries past kRecentFileCount are never written, so a
    // fifth file drops the oldest.
    for (int i = 1; i <= kRecentFileCount; ++i) {
        const QString key = QStringLiteral("Recent File List/File%1").arg(i);
        if (i <= files.size())
            store.setValue(key, files[i - 1]);
        else
            store.remove(key);
    }
}

// One name for each file: links, "." and ".." resolved (for a file that has
// gone, its absolute path), so that a file opened through two paths is listed once.
QString FullPath(const QString& path)
{
    // canonicalFilePath is empty for a path that does not exist, which selects the cleaned
    // absolute path instead.
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return QDir::toNativeSeparators(canonical.isEmpty() ? QDir::cleanPath(QDir().absoluteFilePath(path))
                                                        : canonical);
}

bool SameFolder(const QString& a, const QString& b)
{
    // A folder that does not exist never matches, not even another missing path.
    const QString canonicalA = QFileInfo(a).canonicalFilePath();
    return !canonicalA.isEmpty() && canonicalA == QFileInfo(b).canonicalFilePath();
}

} // namespace

void AddRecentFile(const QString& path)
{
    const QString full = FullPath(path);
    QStringList files = RecentFiles();
    // Removing before prepending keeps each path once and moves a reopened file to the front
    // rather than adding it again.
    files.removeAll(full);
    files.prepend(full);
    StoreRecentFiles(files);
    // The file's folder becomes where the next open or save dialog starts.
    SetKeyMapFolder(QFileInfo(full).absolutePath());
}

void RemoveRecentFile(const QString& path)
{
    QStringList files = RecentFiles();
    // Settings are written only when the path was listed.
    if (files.removeAll(FullPath(path)) > 0)
        StoreRecentFiles(files);
}

QString KeyMapFolder()
{
    // Never the folder whose files the next sync overwrites.
    const QString stored = Store().value(QStringLiteral("Settings/KeyMapFolder")).toString();
    // The stored folder counts only while it still exists as a folder and is not TemporaryFiles
    // under the current folder.
    if (!stored.isEmpty() && QFileInfo(stored).isDir() &&
        !SameFolder(stored, QDir().absoluteFilePath(QStringLiteral("TemporaryFiles"))))
        return stored;
    const QString save = QDir().absoluteFilePath(QStringLiteral("Save"));
    if (QFileInfo(save).isDir())
        return save;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // With no documents location known, the Save path is returned even though it is not a folder.
    return documents.isEmpty() ? save : documents;
}

void SetKeyMapFolder(const QString& folder)
{
    Store().setValue(QStringLiteral("Settings/KeyMapFolder"), folder);
}

QString SupportHost()
{
    return Store().value(QStringLiteral("SupportHost"), QStringLiteral("www.example.com")).toString();
}

QString SupportUrl()
{
    // The host goes in unchecked, so a host set in the settings decides where 帮助 → 支持 leads.
    return QStringLiteral("http://") + SupportHost() + QStringLiteral("/info/Zorvat%20Support%20Page.html");
}

QByteArray WorkspaceGeometry()
{
    return Store().value(QStringLiteral("Workspace/Geometry")).toByteArray();
}
QByteArray WorkspaceState()
{
    return Store().value(QStringLiteral("Workspace/State")).toByteArray();
}

void SaveWorkspace(const QByteArray& geometry, const QByteArray& state)
{
    QSettings store = Store();
    store.setValue(QStringLiteral("Workspace/Geometry"), geometry);
    store.setValue(QStringLiteral("Workspace/State"), state);
}

QList<int> HiddenToolbarCommands()
{
    QList<int> ids;
    // A missing key gives an empty list, and an entry that is not a number reads as command 0.
    for (const QVariant& v : Store().value(QStringLiteral("Workspace/HiddenToolbarButtons")).toList())
        ids.append(v.toInt());
    return ids;
}

void SetHiddenToolbarCommands(const QList<int>& ids)
{
    QVariantList list;
    for (int id : ids)
        list.append(id);
    Store().setValue(QStringLiteral("Workspace/HiddenToolbarButtons"), list);
}

bool InputsTableShown()
{
    // False until the user has once switched the inputs table on.
    return Store().value(QStringLiteral("Workspace/InputsTable"), false).toBool();
}

void SetInputsTableShown(bool shown)
{
    Store().setValue(QStringLiteral("Workspace/InputsTable"), shown);
}

} // namespace zorvat::settings
