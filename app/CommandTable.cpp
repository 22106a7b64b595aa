// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
#include "app/CommandTable.h"

#include <QCoreApplication>
#include <QSize>
#include <QString>

namespace zorvat {

std::span<const Command> Commands()
{
    static const Command commands[] = {
        {ID_FILE_NEW,
         //: Command ID_FILE_NEW: menu item.
         QT_TRANSLATE_NOOP("Commands", "新建"), "Ctrl+N",
         //: Command ID_FILE_NEW: status bar tip.
         QT_TRANSLATE_NOOP("Commands", "创建一个新的文档"),
         //: Command ID_FILE_NEW: toolbar button tooltip.
         QT_TRANSLATE_NOOP("Commands", "新建"), ":/icons/new.png", false},
        {ID_FILE_OPEN,
         //: Command ID_FILE_OPEN: menu item.
         QT_TRANSLATE_NOOP("Commands", "打开"), "Ctrl+O",
         //: Command ID_FILE_OPEN: status bar tip.
         QT_TRANSLATE_NOOP("Commands", "打开一个已存在的文档"),
         //: Command ID_FILE_OPEN: toolbar button tooltip.
         QT_TRANSLATE_NOOP("Commands", "打开"), ":/icons/open.png", false},
        {ID_FILE_NEW_FROM_TEMPLATE,
         //: Command ID_FILE_NEW_FROM_TEMPLATE: menu item.
         QT_TRANSLATE_NOOP("Commands", "从模板新建…"), nullptr,
         //: Command ID_FILE_NEW_FROM_TEMPLATE: status bar tip.
         QT_TRANSLATE_NOOP("Commands",
                           "从一个开始的布局（射击、动作、赛车、格斗……或你自己的模板）新建键映射"),
         //: Command ID_FILE_NEW_FROM_TEMPLATE: toolbar button tooltip.
         QT_TRANSLATE_NOOP("Commands", "从模板新建"), nullptr, false},
        {ID_FILE_SAVE_AS_TEMPLATE,
         //: Command ID_FILE_SAVE_AS_TEMPLATE: menu item.
         QT_TRANSLATE_NOOP("Commands", "另存为模板…"), nullptr,
         //: Command ID_FILE_SAVE_AS_TEMPLATE: status bar tip.
         QT_TRANSLATE_NOOP("Commands", "把键映射保存为你自己的模板，以后可以从它新建"),
         //: Command ID_FILE_SAVE_AS_TEMPLATE: toolbar button tooltip.
         QT_TRANSLATE_NOOP("Commands", "另存为模板"), nullptr, true},
        {ID_KEYMAP_SAVE,
         //: Command ID_KEYMAP_SAVE: menu item.
         QT_TRANSLATE_NOOP("Commands", "保存"), nullptr,
         //: Command ID_KEYMAP_SAVE: status bar tip.
         QT_TRANSLATE_NOOP("Commands", "保存文档"),
         //: Command ID_KEYMAP_SAVE: toolbar button tooltip.
         QT_TRANSLATE_NOOP("Commands", "保存"), ":/icons/save.png", true},
        {ID_KEYMAP_SAVEAS,
         //: Command ID_KEYMAP_SAVEAS: menu item.
         QT_TRANSLATE_NOOP("Commands", "另存为"), nullptr,
         //: Command ID_KEYMAP_SAVEAS: status bar tip.
         QT_TRANSLATE_NOOP("Commands", "把文档保存到其它地方"),
         //: Command ID_KEYMAP_SAVEAS: toolbar button tooltip.
         QT_TRANSLATE_NOOP("Commands", "另存为"), ":/icons/saveas.png", true},
        {ID_KEYMAP_LOAD,
         //: Command ID_KEYMAP_LOAD: menu item.
         QT_TRANSLATE_NOOP("Commands", "加载"), nullptr,
         //: Command ID_KEYMAP_LOAD: status bar tip.
         QT_TRANSLATE_NOOP("Commands", "加载一个文件到当前页"),
         //: Command ID_KEYMAP_LOAD: toolbar button tooltip.
         QT_TRANSLATE_NOOP("Commands", "加载"), ":/icons/load.png", true},
        {ID_FILE_CLOSE,
         //: Command ID_FILE_CLOSE: menu item.
         QT_TRANSLATE_NOOP("Commands", "关闭"), nullptr,
         //: Command ID_FILE_CLOSE: status bar tip.
         QT_TRANSLATE_NOOP("Commands", "关闭活动的文档"),
         //: Command ID_FILE_CLOSE: toolbar button tooltip.
         QT_TRANSLATE_NOOP("Commands", "关闭"), nullptr, true},
        {ID_SYNC,
         //: Command ID_SYNC: menu item.
         QT_TRANSLATE_NOOP("Commands", "同步"), nullptr,
         //: Command ID_SYNC: status bar tip.
         QT_TRANSLATE_NOOP("Commands", "同步"),
         //: Command ID_SYNC: toolbar button tooltip.
         QT_TRANSLATE_NOOP("Commands", "同步"), ":/icons/sync.png", false},
        {ID_APP_EXIT,
         //: Command ID_APP_EXIT: menu item.
         QT_TRANSLATE_NOOP("Commands", "退出"), nullptr,
         //: Command ID_APP_EXIT: status bar tip.
         QT_TRANSLATE_NOOP("Commands", "退出应用程序；提示保存文档"),
         //: Command ID_APP_EXIT: toolbar button tooltip.
         QT_TRANSLATE_NOOP("Commands", "退出"), nullptr, false},
        {ID_LOAD_BIN,
         //: Command ID_LOAD_BIN: menu item.
         QT_TRANSLATE_NOOP("Commands", "加载 Bin…"), nullptr,
         //: Command ID_LOAD_BIN: status bar tip.
         QT_TRANSLATE_NOOP("Commands", "把固件 .bin 文件发送到转换器"),
         //: Command ID_LOAD_BIN: toolbar button tooltip.
         QT_TRANSLATE_NOOP("Commands", "加载 Bin"), ":/icons/loadbin.png", false},
        {ID_SEND_TO_DEVICE,
         //: Command ID_SEND_TO_DEVICE: menu item.
         QT_TRANSLATE_NOOP("Commands", "发送到设备…"), "Ctrl+D",
         //: Command ID_SEND_TO_DEVICE: status bar tip.
         QT_TRANSLATE_NOOP("Commands", "把键映射写入转换器的存储 1 或 2"),
         //: Command ID_SEND_TO_DEVICE: toolbar button tooltip.
         QT_TRANSLATE_NOOP("Commands", "发送到设备"), nullptr, true},
        {ID_HELP_GUIDE,
         //: Command ID_HELP_GUIDE: menu item.
         QT_TRANSLATE_NOOP("Commands", "使用说明"), nullptr,
         //: Command ID_HELP_GUIDE: status bar tip.
         QT_TRANSLATE_NOOP("Commands", "显示键位映射与鼠标设置的使用说明"),
         //: Command ID_HELP_GUIDE: toolbar button tooltip.
         QT_TRANSLATE_NOOP("Commands", "使用说明"), nullptr, false},
        {ID_HELP_DIAGNOSIS,
         //: Command ID_HELP_DIAGNOSIS: menu item.
         QT_TRANSLATE_NOOP("Commands", "转换器诊断…"), nullptr,
         //: Command ID_HELP_DIAGNOSIS: status bar tip.
         QT_TRANSLATE_NOOP("Commands", "检查转换器为什么无法使用，并给出解决办法"),
         //: Command ID_HELP_DIAGNOSIS: toolbar button tooltip.
         QT_TRANSLATE_NOOP("Commands", "转换器诊断"), nullptr, false},
        {ID_HELP_SUPPORT,
         //: Command ID_HELP_SUPPORT: menu item.
         QT_TRANSLATE_NOOP("Commands", "支持"), nullptr, nullptr, nullptr, nullptr, false},
        {ID_HELP_ABOUT,
         //: Command ID_HELP_ABOUT: menu item.
         QT_TRANSLATE_NOOP("Commands", "关于 Zorvatkey3.0"), nullptr, nullptr, nullptr, ":/icons/about.png",
         false},
        {ID_FILE_IMPORT,
         //: Command ID_FILE_IMPORT: menu item.
         QT_TRANSLATE_NOOP("Commands", "导入…"), nullptr,
         //: Command ID_FILE_IMPORT: status bar tip.
         QT_TRANSLATE_NOOP("Commands", "从 GIMX 配置（.xml）或键映射的 JSON、CSV 形式新建键映射"),
         //: Command ID_FILE_IMPORT: toolbar button tooltip.
         QT_TRANSLATE_NOOP("Commands", "导入"), nullptr, false},
        {ID_FILE_EXPORT_PICTURE,
         //: Command ID_FILE_EXPORT_PICTURE: menu item.
         QT_TRANSLATE_NOOP("Commands", "导出图片…"), nullptr,
         //: Command ID_FILE_EXPORT_PICTURE: status bar tip.
         QT_TRANSLATE_NOOP("Commands", "把键映射保存为 PNG、SVG 或 PDF 图片"),
         //: Command ID_FILE_EXPORT_PICTURE: toolbar button tooltip.
         QT_TRANSLATE_NOOP("Commands", "导出图片"), nullptr, true},
        {ID_FILE_PRINT,
         //: Command ID_FILE_PRINT: menu item.
         QT_TRANSLATE_NOOP("Commands", "打印…"), nullptr,
         //: Command ID_FILE_PRINT: status bar tip.
         QT_TRANSLATE_NOOP("Commands", "打印键映射"),
         //: Command ID_FILE_PRINT: toolbar button tooltip.
         QT_TRANSLATE_NOOP("Commands", "打印"), nullptr, true},
        {ID_FILE_PRINT_PREVIEW,
         //: Command ID_FILE_PRINT_PREVIEW: menu item.
         QT_TRANSLATE_NOOP("Commands", "打印预览…"), nullptr,
         //: Command ID_FILE_PRINT_PREVIEW: status bar tip.
         QT_TRANSLATE_NOOP("Commands", "显示打印出来的键映射"),
         //: Command ID_FILE_PRINT_PREVIEW: toolbar button tooltip.
         QT_TRANSLATE_NOOP("Commands", "打印预览"), nullptr, true},
        {ID_FILE_SAVE, nullptr, "Ctrl+S",
         //: Command ID_FILE_SAVE: status bar tip.
         QT_TRANSLATE_NOOP("Commands", "保存活动的文档"),
         //: Command ID_FILE_SAVE: toolbar button tooltip.
         QT_TRANSLATE_NOOP("Commands", "保存"), nullptr, true},
        {ID_EDIT_UNDO,
         //: Command ID_EDIT_UNDO: menu item.
         QT_TRANSLATE_NOOP("Commands", "撤销"), "Ctrl+Z;Alt+Backspace",
         //: Command ID_EDIT_UNDO: status bar tip.
         QT_TRANSLATE_NOOP("Commands", "撤销上一步修改"),
         //: Command ID_EDIT_UNDO: toolbar button tooltip.
         QT_TRANSLATE_NOOP("Commands", "撤销"), ":/icons/undo.png", true},
        {ID_EDIT_REDO,
         //: Command ID_EDIT_REDO: menu item.
         QT_TRANSLATE_NOOP("Commands", "重做"), "Ctrl+Y;Ctrl+Shift+Z",
         //: Command ID_EDIT_REDO: status bar tip.
         QT_TRANSLATE_NOOP("Commands", "重做撤销的修改"),
         //: Command ID_EDIT_REDO: toolbar button tooltip.
         QT_TRANSLATE_NOOP("Commands", "重做"), ":/icons/redo.png", true},
        {ID_EDIT_CLEAR_SLOT,
         //: Command ID_EDIT_CLEAR_SLOT: menu item.
         QT_TRANSLATE_NOOP("Commands", "清除输入框"), nullptr,
         //: Command ID_EDIT_CLEAR_SLOT: status bar tip.
         QT_TRANSLATE_NOOP("Commands", "清除当前输入框的按键"),
         //: Command ID_EDIT_CLEAR_SLOT: toolbar button tooltip.
         QT_TRANSLATE_NOOP("Commands", "清除输入框"), nullptr, true},
        {ID_EDIT_PICK_KEY,
         //: Command ID_EDIT_PICK_KEY: menu item.
         QT_TRANSLATE_NOOP("Commands", "从列表选择按键…"), nullptr,
         //: Command ID_EDIT_PICK_KEY: status bar tip.
         QT_TRANSLATE_NOOP("Commands", "从按键列表为当前输入框选择按键"),
         //: Command ID_EDIT_PICK_KEY: toolbar button tooltip.
         QT_TRANSLATE_NOOP("Commands", "从列表选择按键"), nullptr, true},
        {ID_EDIT_RECORD_ALL,
         //: Command ID_EDIT_RECORD_ALL: menu item.
         QT_TRANSLATE_NOOP("Commands", "依次录制"), nullptr,
         //: Command ID_EDIT_RECORD_ALL: status bar tip.
         QT_TRANSLATE_NOOP("Commands", "从第一个输入起依次按下每个输入的按键；F7 跳过一个输入，F6 停止"),
         //: Command ID_EDIT_RECORD_ALL: toolbar button tooltip.
         QT_TRANSLATE_NOOP("Commands", "依次录制"), ":/icons/record.png", true},
        {ID_EDIT_SKIP_INPUT,
         //: Command ID_EDIT_SKIP_INPUT: menu item.
         QT_TRANSLATE_NOOP("Commands", "跳过此输入"), "F7",
         //: Command ID_EDIT_SKIP_INPUT: status bar tip.
         QT_TRANSLATE_NOOP("Commands", "依次录制时不改变此输入，转到下一个"),
         //: Command ID_EDIT_SKIP_INPUT: toolbar button tooltip.
         QT_TRANSLATE_NOOP("Commands", "跳过此输入"), nullptr, true},
        {ID_VIEW_INPUTS,
         //: Command ID_VIEW_INPUTS: menu item.
         QT_TRANSLATE_NOOP("Commands", "输入列表"), nullptr,
         //: Command ID_VIEW_INPUTS: status bar tip.
         QT_TRANSLATE_NOOP("Commands", "在键映射旁显示或隐藏 22 个输入及其按键的列表"),
         //: Command ID_VIEW_INPUTS: toolbar button tooltip.
         QT_TRANSLATE_NOOP("Commands", "输入列表"), nullptr, false},
        {ID_VIEW_TEST_MODE,
         //: Command ID_VIEW_TEST_MODE: menu item.
         QT_TRANSLATE_NOOP("Commands", "测试键映射"), nullptr,
         //: Command ID_VIEW_TEST_MODE: status bar tip.
         QT_TRANSLATE_NOOP("Commands",
                           "按下按键、鼠标按键或转动滚轮，看它驱动哪些输入；单击表单或按 F6 结束"),
         //: Command ID_VIEW_TEST_MODE: toolbar button tooltip.
         QT_TRANSLATE_NOOP("Commands", "测试键映射"), ":/icons/test.png", true},
        {ID_EDIT_COPY_KEYMAP,
         //: Command ID_EDIT_COPY_KEYMAP: menu item.
         QT_TRANSLATE_NOOP("Commands", "复制键映射"), nullptr,
         //: Command ID_EDIT_COPY_KEYMAP: status bar tip.
         QT_TRANSLATE_NOOP("Commands", "把整个键映射以 JSON 文本放到剪贴板上"),
         //: Command ID_EDIT_COPY_KEYMAP: toolbar button tooltip.
         QT_TRANSLATE_NOOP("Commands", "复制键映射"), nullptr, true},
        {ID_EDIT_PASTE_KEYMAP,
         //: Command ID_EDIT_PASTE_KEYMAP: menu item.
         QT_TRANSLATE_NOOP("Commands", "粘贴键映射"), nullptr,
         //: Command ID_EDIT_PASTE_KEYMAP: status bar tip.
         QT_TRANSLATE_NOOP("Commands", "用剪贴板上的 JSON 键映射替换当前键映射"),
         //: Command ID_EDIT_PASTE_KEYMAP: toolbar button tooltip.
         QT_TRANSLATE_NOOP("Commands", "粘贴键映射"), nullptr, true},
    };
    return commands;
}

QString CommandText(const char* text)
{
    return text ? QCoreApplication::translate("Commands", text) : QString();
}

const Command* FindCommand(int id)
{
    for (const Command& command : Commands()) {
        if (command.Id == id)
            return &command;
    }
    return nullptr;
}

QIcon CommandIcon(const Command& command)
{
    if (!command.Icon)
        return QIcon();
    const QString file = QString::fromLatin1(command.Icon);
    QIcon icon(file);
    icon.addFile(file.chopped(4) + QStringLiteral("-16.png"), QSize(16, 16));
    return icon;
}

QList<QKeySequence> CommandShortcuts(const Command& command)
{
    QList<QKeySequence> keys;
    if (command.Shortcut) {
        for (const QString& key : QString::fromLatin1(command.Shortcut).split(QLatin1Char(';')))
            keys << QKeySequence(key);
    }
    return keys;
}

std::span<const int> FileMenu()
{
    static const int items[] = {ID_FILE_NEW,
                                ID_FILE_NEW_FROM_TEMPLATE,
                                ID_FILE_OPEN,
                                0,
                                ID_KEYMAP_SAVE,
                                ID_KEYMAP_SAVEAS,
                                ID_FILE_SAVE_AS_TEMPLATE,
                                0,
                                ID_KEYMAP_LOAD,
                                ID_FILE_CLOSE,
                                0,
                                ID_FILE_IMPORT,
                                ID_FILE_EXPORT_PICTURE,
                                ID_FILE_PRINT,
                                ID_FILE_PRINT_PREVIEW,
                                0,
                                ID_SYNC,
                                ID_APP_EXIT,
                                ID_LOAD_BIN};
    return items;
}

std::span<const int> EditMenu()
{
    static const int items[] = {
        ID_EDIT_UNDO,       ID_EDIT_REDO,       0, ID_EDIT_CLEAR_SLOT,  ID_EDIT_PICK_KEY,    0,
        ID_EDIT_RECORD_ALL, ID_EDIT_SKIP_INPUT, 0, ID_EDIT_COPY_KEYMAP, ID_EDIT_PASTE_KEYMAP};
    return items;
}

std::span<const int> ViewMenu()
{
    static const int items[] = {ID_VIEW_INPUTS, ID_VIEW_TEST_MODE};
    return items;
}

std::span<const int> DeviceMenu()
{
    static const int items[] = {ID_SEND_TO_DEVICE, ID_SYNC, ID_LOAD_BIN,      0,
                                ID_VIEW_TEST_MODE, 0,       ID_HELP_DIAGNOSIS};
    return items;
}

std::span<const int> HelpMenu()
{
    static const int items[] = {ID_HELP_GUIDE, ID_HELP_DIAGNOSIS, 0, ID_HELP_SUPPORT, ID_HELP_ABOUT};
    return items;
}

std::span<const int> Toolbar()
{
    static const int items[] = {ID_FILE_NEW,
                                ID_FILE_OPEN,
                                ID_KEYMAP_SAVE,
                                0,
                                ID_KEYMAP_SAVEAS,
                                ID_KEYMAP_LOAD,
                                0,
                                ID_EDIT_UNDO,
                                ID_EDIT_REDO,
                                0,
                                ID_SYNC,
                                ID_HELP_ABOUT,
                                ID_LOAD_BIN,
                                0,
                                ID_VIEW_TEST_MODE,
                                ID_EDIT_RECORD_ALL};
    return items;
}

std::span<const char* const> InertShortcuts()
{
    static const char* const keys[] = {"Ctrl+C", "Ctrl+Ins",  "Ctrl+X", "Shift+Del",
                                       "Ctrl+V", "Shift+Ins", "Ctrl+P", "F6"};
    return keys;
}

} // namespace zorvat
