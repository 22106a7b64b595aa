// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
// 文件 → 从模板新建…: the starting layouts, each with its one-line
// description (the user's own marked), and a note naming the template files
// that cannot be used.
#pragma once

#include "keymap/KeyMapTemplates.h"

#include <QDialog>

#include <cstddef>
#include <optional>

class QDialogButtonBox;
class QLabel;
class QListWidget;

class TemplateDialog : public QDialog {
    Q_OBJECT
public:
    explicit TemplateDialog(const zorvat::TemplateList& list, QWidget* parent = nullptr);

    // The index in the list's Templates of the selected template; nothing
    // when none is selected.
    std::optional<std::size_t> Chosen() const;

    QListWidget* List() const { return m_list; }
    // The note on broken template files (hidden when there are none).
    QLabel* Note() const { return m_note; }

private:
    QListWidget* m_list;
    QLabel* m_note;
    QDialogButtonBox* m_buttons;
};
