// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
// 帮助 → 使用说明: the form's instructions and what the mouse settings do, in
// a window whose text can be searched (Ctrl+F, F3) and copied.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QTextBrowser;

class UserGuideDialog : public QDialog {
    Q_OBJECT
public:
    explicit UserGuideDialog(QWidget* parent = nullptr);

    QTextBrowser* Browser() const { return m_browser; }
    QLineEdit* FindBox() const { return m_findBox; }
    // Selects the next (or previous) match of the find box's text, from the
    // current selection round to the start; false when there is none.
    bool FindNext(bool backward = false);

private:
    QTextBrowser* m_browser;
    QLineEdit* m_findBox;
    QLabel* m_findStatus;
};
