// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
// The one seam between the editor's windows and the user's answers: file
// dialogs and message boxes. The editor uses QtPrompter; tests hand in a
// scripted prompter that answers without blocking.
#pragma once

#include <QString>
#include <QStringList>

#include <cstddef>
#include <optional>

class QWidget;

namespace zorvat {

struct TemplateList;

// The caption of every message box: the application title.
inline constexpr const char* kAppTitle = "Zorvat Converter 3.0";

enum class MessageIcon { None, Information, Exclamation, Error };

// The folder a file dialog starts in: key map dialogs start in the folder of
// the key map file last opened or saved, and remember the folder of the file
// chosen; other dialogs start in the current folder.
enum class DialogFolder { Current, KeyMaps };

// The answer to "save the changes of this window?".
enum class SaveChoice { Save, Discard, Cancel };

// The answer to "the file has changed since this window read or saved it".
enum class ChangedFileChoice {
    Reload,    // read the file again, setting the window's changes aside
    Overwrite, // write the window's key map over it
    Cancel,    // write nothing
};

// The answer of the key map choice dialog of "发送到设备".
struct KeyMapChoice {
    int KeyMap = 0;     // 0 for "写入键映射 1", 1 for "写入键映射 2"
    bool Verify = true; // "写入后校验": read the key map back after writing it
};

class Prompter {
public:
    virtual ~Prompter() = default;

    // An open-file dialog; the chosen full path, or nothing when cancelled.
    // `filters` are Qt filter strings such as "KeyMap 文件 (*.km)".
    virtual std::optional<QString> OpenFile(QWidget* parent, const QStringList& filters,
                                            DialogFolder folder) = 0;
    // A save-file dialog that asks before replacing an existing file.
    virtual std::optional<QString> SaveFile(QWidget* parent, const QStringList& filters,
                                            DialogFolder folder) = 0;
    // A modal message box with the application title and an OK button.
    virtual void Message(QWidget* parent, const QString& text, MessageIcon icon = MessageIcon::None) = 0;
    // "保存", "不保存", "取消" for a window whose key map has changed.
    virtual SaveChoice AskSaveChanges(QWidget* parent, const QString& documentTitle) = 0;
    // Before 保存 writes over a file that has changed since the window read or
    // saved it (another window, another program): "重新载入", "覆盖", "取消".
    virtual ChangedFileChoice AskFileChanged(QWidget* parent, const QString& path)
    {
        (void)parent;
        (void)path;
        return ChangedFileChoice::Cancel;
    }
    // A question with "替换" and "取消" (the default): another window shows the
    // file this window would save as or load, or a template of the name given
    // exists. True to replace.
    virtual bool AskReplaceWindow(QWidget* parent, const QString& question)
    {
        (void)parent;
        (void)question;
        return false;
    }
    // The key map choice of "发送到设备" (MemoryChoiceDialog): which memory and
    // whether to read it back, nothing when it was cancelled or closed.
    virtual std::optional<KeyMapChoice> ChooseKeyMap(QWidget* parent)
    {
        (void)parent;
        return std::nullopt;
    }
    // 文件 → 从模板新建…: the starting layouts of `list` (its broken files
    // named in a note); the index in list.Templates of the one chosen, nothing
    // when cancelled.
    virtual std::optional<std::size_t> ChooseTemplate(QWidget* parent, const TemplateList& list)
    {
        (void)parent;
        (void)list;
        return std::nullopt;
    }
    // 文件 → 另存为模板…: the name of the template, nothing when cancelled.
    virtual std::optional<QString> AskTemplateName(QWidget* parent)
    {
        (void)parent;
        return std::nullopt;
    }
    // Before "加载 Bin" sends a firmware file: the file's name and size, with
    // "发送" and "取消" (the default). True to send.
    virtual bool ConfirmSendBin(QWidget* parent, const QString& fileName, qint64 size)
    {
        (void)parent;
        (void)fileName;
        (void)size;
        return false;
    }
};

} // namespace zorvat
