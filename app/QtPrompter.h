// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
// The editor's prompter: Qt's own file dialogs and message boxes, and the key
// map choice dialog of "发送到设备".
#pragma once

#include "qtutils/Prompter.h"

namespace zorvat {

// Qt's own dialogs. With `interactive` false (the screenshot and measuring
// runs), messages go to stderr, dialogs are cancelled and questions are
// answered "不保存" (the key map choice, the firmware question, the template
// choice and name, and the questions about a file another window or program
// changed are cancelled), so that nothing waits for a user.
class QtPrompter : public Prompter {
public:
    explicit QtPrompter(bool interactive = true) : m_interactive(interactive) {}

    std::optional<QString> OpenFile(QWidget* parent, const QStringList& filters,
                                    DialogFolder folder) override;
    std::optional<QString> SaveFile(QWidget* parent, const QStringList& filters,
                                    DialogFolder folder) override;
    void Message(QWidget* parent, const QString& text, MessageIcon icon) override;
    SaveChoice AskSaveChanges(QWidget* parent, const QString& documentTitle) override;
    ChangedFileChoice AskFileChanged(QWidget* parent, const QString& path) override;
    bool AskReplaceWindow(QWidget* parent, const QString& question) override;
    std::optional<KeyMapChoice> ChooseKeyMap(QWidget* parent) override;
    bool ConfirmSendBin(QWidget* parent, const QString& fileName, qint64 size) override;
    std::optional<std::size_t> ChooseTemplate(QWidget* parent, const TemplateList& list) override;
    std::optional<QString> AskTemplateName(QWidget* parent) override;

private:
    bool m_interactive;
};

} // namespace zorvat
