// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
// The About box "关于 Zorvat 3.0": the application icon, version, credits,
// copyright and trademark lines, and "确定".
#pragma once

#include <QDialog>

namespace zorvat {

class AboutDialog : public QDialog {
    Q_OBJECT
public:
    explicit AboutDialog(QWidget* parent = nullptr);

    static QString VersionLine();
};

} // namespace zorvat
