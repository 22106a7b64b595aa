// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
// The editor's settings, kept by QSettings under the organisation "Local
// AppWizard-Generated Applications" and the application "Zorvat Converter 3.0".
#pragma once

#include <QString>
#include <QStringList>

namespace zorvat::settings {

inline constexpr const char* kOrganisation = "Local AppWizard-Generated Applications";
inline constexpr const char* kApplication = "Zorvat Converter 3.0";
inline constexpr int kDefaultLook = 210;
inline constexpr int kRecentFileCount = 4;

int ApplicationLook();
void SetApplicationLook(int look);

// "Recent File List/File1" .. "File4", most recent first; each file once,
// by its canonical path.
QStringList RecentFiles();
void AddRecentFile(const QString& path);
void RemoveRecentFile(const QString& path);

// The folder the open and save dialogs of key map files start in: the one of
// the key map file last opened or saved, unless that is "TemporaryFiles" (which
// the next sync overwrites), else "Save" under the current folder, else the
// user's documents folder.
QString KeyMapFolder();
void SetKeyMapFolder(const QString& folder);

// The host of the support page; a harmless placeholder unless set.
QString SupportHost();
QString SupportUrl();

// The main window's layout, section "Workspace".
QByteArray WorkspaceGeometry();
QByteArray WorkspaceState();
void SaveWorkspace(const QByteArray& geometry, const QByteArray& state);

// Toolbar buttons the user has hidden (by command number).
QList<int> HiddenToolbarCommands();
void SetHiddenToolbarCommands(const QList<int>& ids);

// Whether 视图 → 输入列表 shows the inputs table beside each key map.
bool InputsTableShown();
void SetInputsTableShown(bool shown);

} // namespace zorvat::settings
