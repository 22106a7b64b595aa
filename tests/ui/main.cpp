// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
// The GUI tests' entry point: one QApplication for all tests, on the
// offscreen platform unless another one is asked for, with settings and
// standard folders kept apart from the user's (settings and $XDG_STATE_HOME in
// a folder that is removed when the run ends).
#include <QApplication>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // No GUI test may reach a real converter: making a USB link stops the run.
    qputenv("ZORVAT_FORBID_USB", "1");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);

    const QTemporaryDir settingsDir;
    if (settingsDir.isValid()) {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir.path());
        // The record of what the converter's memories hold, never the user's.
        qputenv("XDG_STATE_HOME", QFile::encodeName(settingsDir.filePath(QStringLiteral("state"))));
    }
    return RUN_ALL_TESTS();
}
