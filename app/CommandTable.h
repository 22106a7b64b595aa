// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
// The editor's commands: numbers, menu texts, keys, status-bar texts, tooltips
// and toolbar pictures.
#pragma once

#include <QIcon>
#include <QKeySequence>
#include <QList>
#include <QString>

#include <span>

namespace zorvat {

enum CommandId : int {
    ID_FILE_NEW = 57600,
    ID_FILE_OPEN = 57601,
    ID_FILE_CLOSE = 57602,
    ID_FILE_SAVE = 57603, // the standard save (Ctrl+S); does what "保存" does
    ID_APP_EXIT = 57665,
    ID_EDIT_UNDO = 57643,
    ID_EDIT_REDO = 57644,
    ID_EDIT_CLEAR_SLOT = 32800,
    ID_EDIT_PICK_KEY = 32801,
    ID_EDIT_RECORD_ALL = 32804, // 编辑 → 依次录制
    ID_EDIT_SKIP_INPUT = 32805, // 编辑 → 跳过此输入 (F7, while recording in turn)
    ID_VIEW_INPUTS = 32802,     // 视图 → 输入列表 (checkable)
    ID_VIEW_TEST_MODE = 32803,  // 视图 → 测试键映射 (checkable)
    ID_KEYMAP_SAVE = 32773,
    ID_KEYMAP_SAVEAS = 32774,
    ID_KEYMAP_LOAD = 32777,
    ID_HELP_SUPPORT = 32778,
    ID_SYNC = 32779,
    ID_HELP_ABOUT = 32788,
    ID_HELP_GUIDE = 32791,     // 使用说明
    ID_HELP_DIAGNOSIS = 32795, // 转换器诊断…
    ID_LOAD_BIN = 32790,
    ID_SEND_TO_DEVICE = 1468, // 设备 → 发送到设备…, as the form's button
    ID_FILE_EXPORT_PICTURE = 32792,
    ID_FILE_IMPORT = 32820, // 导入…: a GIMX configuration, or the JSON or CSV form
    ID_FILE_PRINT = 57607,
    ID_FILE_PRINT_PREVIEW = 57609,
    ID_EDIT_COPY_KEYMAP = 32793,
    ID_EDIT_PASTE_KEYMAP = 32794,
    ID_VIEW_CUSTOMIZE = 126,
    ID_WINDOW_MANAGER = 131,
    ID_FILE_NEW_FROM_TEMPLATE = 32810, // 文件 → 从模板新建…
    ID_FILE_SAVE_AS_TEMPLATE = 32811,  // 文件 → 另存为模板…
};

struct Command {
    int Id;
    const char* MenuText;  // null for a command without a menu item
    const char* Shortcut;  // QKeySequence texts separated by ";", or null
    const char* StatusTip; // null: none
    const char* ToolTip;   // null: none
    const char* Icon;      // toolbar picture (a PNG drawn at build time), or null
    bool NeedsKeymap;      // grey while no key map window is active
};

// The texts are Chinese; CommandText gives them in the user's language.
std::span<const Command> Commands();
// A text of the command table, translated (empty for null).
QString CommandText(const char* text);
const Command* FindCommand(int id);
// The command's picture at the toolbar's size, with its drawing at 16 x 16 for
// lists; a null icon for a command without one.
QIcon CommandIcon(const Command& command);

// The keys of a command (none for a command without keys).
QList<QKeySequence> CommandShortcuts(const Command& command);

// Menu 文件(&F) and the toolbar, in order; 0 stands for a separator.
std::span<const int> FileMenu();
std::span<const int> EditMenu();
std::span<const int> ViewMenu();
std::span<const int> DeviceMenu();
std::span<const int> HelpMenu();
std::span<const int> Toolbar();

// Keys bound to standard commands that nothing handles: they do nothing.
std::span<const char* const> InertShortcuts();

} // namespace zorvat
