// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
// Command 126 "自定义...": choose which buttons the toolbar shows. The choice
// is kept in the settings.
#pragma once

#include <QDialog>

class QListWidget;
class QToolBar;

class CustomizeDialog : public QDialog {
    Q_OBJECT
public:
    CustomizeDialog(QToolBar* toolBar, QWidget* parent = nullptr);

private:
    void Apply();

    QToolBar* m_toolBar;
    QListWidget* m_list;
};
