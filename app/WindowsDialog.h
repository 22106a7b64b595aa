// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
// Command 131 "窗口(&W)...": the open key map windows, with buttons to bring
// one to the front or close it.
#pragma once

#include <QDialog>

class QListWidget;
class QMdiArea;

class WindowsDialog : public QDialog {
    Q_OBJECT
public:
    WindowsDialog(QMdiArea* area, QWidget* parent = nullptr);

    QListWidget* List() const { return m_list; }
    void ActivateSelected();
    void CloseSelected();

private:
    void Fill();

    QMdiArea* m_area;
    QListWidget* m_list;
};
