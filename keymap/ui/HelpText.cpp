// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
#include "keymap/ui/HelpText.h"

#include "keymap/KeyMap.h"

#include <QStringList>

namespace zorvat::help {

namespace {

struct Section {
    QString Title;
    QStringList Items; // numbered notes
    QString Footer;    // unnumbered text after the notes
};

Section Instructions()
{
    return {
        //: Heading of the key mapping instructions (user guide window and the picture beside the form).
        HelpText::tr("键位映射说明"),
        //: Key mapping instructions, item 1 (user guide window and the picture beside the form).
        {HelpText::tr("单击手柄图上要设置的输入框，然后按下要映射的键盘按键或鼠标按键，或者转动、左右倾斜"
                      "鼠标滚轮；要映射鼠标左键，请在框中双击。"),
         //: Key mapping instructions, item 2 (user guide window and the picture beside the form).
         HelpText::tr("设置好后按“发送到设备”，选择转换器的键映射存储：“写入键映射 1”或“写入键映射 2”。"),
         //: Key mapping instructions, item 3 (user guide window and the picture beside the form).
         HelpText::tr("F1～F8 不能映射：转换器把它们留作高级校准使用。"),
         //: Key mapping instructions, item 4 (user guide window and the picture beside the form).
         HelpText::tr("狙击模式：按住“开启狙击模式”框中的按键时，转换器改用鼠标设置右列（狙击模式）的参数，"
                      "松开后恢复左列。建议设为游戏的瞄准键，例如鼠标右键。"),
         //: Key mapping instructions, item 5 (user guide window and the picture beside the form).
         HelpText::tr("大多数无线键盘和鼠标，以及需要专用驱动的键盘，不能接在转换器上使用；转换器只支持 USB "
                      "HID 键盘和鼠标。")},
        //: Key mapping instructions, closing paragraph (user guide window and the picture beside the form).
        HelpText::tr("按键的名称显示在对应的输入框中。键映射可用“保存”存为 .km 文件，以后用“打开”或“加载”"
                     "再次编辑。")};
}

// The calibration picture: two headed parts and a third, numbered on.
Section Calibration()
{
    return {
        //: Heading of the calibration and firmware update notes (user guide window and the picture beside the
        //: form).
        HelpText::tr("高级校准与固件更新"),
        //: Calibration and firmware update notes, item 1.
        {HelpText::tr("高级校准在转换器上进行：F1～F8 由转换器保留，专门用于设备上的高级校准，所以不能映射到"
                      "手柄按键。"),
         //: Calibration and firmware update notes, item 2.
         HelpText::tr("鼠标转右摇杆的参数（盲区、灵敏度、角度修正、转向速度限制）填在左侧表格中：“查看模式”"
                      "列平时使用，“狙击模式”列在按住狙击键时使用。"),
         //: Calibration and firmware update notes, item 3.
         HelpText::tr("这些参数与键映射一起由“发送到设备”写入转换器；保存键映射时，也一并存入 .km 文件。"),
         //: Calibration and firmware update notes, item 4.
         HelpText::tr("用 USB 线把转换器连接到电脑，选择文件 → 加载 Bin，再选中固件的 .bin 文件。"),
         //: Calibration and firmware update notes, item 5.
         HelpText::tr("传送时窗口下方显示进度条，出现“完成”前请勿拔下转换器。"),
         //: Calibration and firmware update notes, item 6.
         HelpText::tr("选择文件 → 同步（或工具栏的 syn 按钮），读回转换器中保存的两个键映射，分别显示在 "
                      "SynKeymap1.km 和 SynKeymap2.km 窗口中。")},
        QString()};
}

// The headings of the calibration picture, before notes 1, 4 and 6.
QString CalibrationHeading(int item)
{
    switch (item) {
    case 0:
        //: Subheading in the calibration and firmware update notes, before item 1.
        return HelpText::tr("高级校准");
    case 3:
        //: Subheading in the calibration and firmware update notes, before item 4.
        return HelpText::tr("固件更新");
    case 5:
        return /*: Subheading in the calibration and firmware update notes, before item 6. */ HelpText::tr(
            "同步");
    default:
        return QString();
    }
}

QString AsPlainText(const Section& section, bool calibrationHeadings)
{
    QStringList lines{section.Title};
    for (int i = 0; i < section.Items.size(); ++i) {
        if (calibrationHeadings && !CalibrationHeading(i).isEmpty())
            lines << CalibrationHeading(i);
        lines << QStringLiteral("%1. %2").arg(i + 1).arg(section.Items[i]);
    }
    if (!section.Footer.isEmpty())
        lines << section.Footer;
    return lines.join(QLatin1Char('\n'));
}

QString AsHtml(const Section& section, bool calibrationHeadings)
{
    QString html = QStringLiteral("<h2>%1</h2>").arg(section.Title.toHtmlEscaped());
    bool open = false;
    for (int i = 0; i < section.Items.size(); ++i) {
        if (calibrationHeadings && !CalibrationHeading(i).isEmpty()) {
            if (open)
                html += QStringLiteral("</ol>");
            html += QStringLiteral("<h3>%1</h3>").arg(CalibrationHeading(i).toHtmlEscaped());
            open = false;
        }
        if (!open)
            html += QStringLiteral("<ol start=\"%1\">").arg(i + 1);
        open = true;
        html += QStringLiteral("<li>%1</li>").arg(section.Items[i].toHtmlEscaped());
    }
    if (open)
        html += QStringLiteral("</ol>");
    if (!section.Footer.isEmpty())
        html += QStringLiteral("<p>%1</p>").arg(section.Footer.toHtmlEscaped());
    return html;
}

// What each mouse setting does, in MouseField order.
QString MouseFieldHelp(int field)
{
    switch (field) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 4:
        //: User guide, mouse settings table: what the dead zone settings 1 to 5 do.
        return HelpText::tr("盲区 1～5 一起决定鼠标的小幅移动怎样变成右摇杆的偏移：游戏对摇杆中心附近的小偏移"
                            "没有反应，盲区让转换器越过这段，鼠标一动视角就跟着动。数值越大，起步的偏移越大；"
                            "太大时视角会在鼠标轻微抖动时乱跳，太小时慢慢移动鼠标没有反应。");
    case 5:
        //: User guide, mouse settings table: what the horizontal sensitivity does.
        return HelpText::tr("左右移动鼠标时右摇杆偏移的倍数：数值越大，视角左右转得越快。");
    case 6:
        //: User guide, mouse settings table: what the vertical sensitivity does.
        return HelpText::tr("上下移动鼠标时右摇杆偏移的倍数：数值越大，视角上下转得越快。");
    case 7:
        //: User guide, mouse settings table: what the angle correction does.
        return HelpText::tr("斜向移动鼠标时对方向的修正：让接近水平或竖直的移动保持笔直，数值越大修正越强。");
    case 8:
        //: User guide, mouse settings table: what the turn speed limit does.
        return HelpText::tr("右摇杆偏移的上限，即视角转动的最快速度：127 不加限制，数值越小，快速甩动鼠标时"
                            "转得越慢。");
    default:
        return QString();
    }
}

QString MouseSettingsHtml()
{
    QString html =
        QStringLiteral("<h2>%1</h2><p>%2</p>")
            //: User guide: heading of the mouse settings section.
            .arg(HelpText::tr("鼠标设置").toHtmlEscaped(),
                 //: User guide: introduction to the mouse settings section.
                 HelpText::tr("转换器把鼠标移动变成右摇杆的动作。左列（查看模式）平时使用，右列（狙击模式）"
                              "在按住“开启狙击模式”框中的按键时使用；两列的项目相同。修改后按“发送到设备”"
                              "写入转换器，在游戏中试一试，再一次改一点。")
                     .toHtmlEscaped());
    html +=
        QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"4\"><tr><th>%1</th><th>%2</th>"
                       "<th>%3</th><th>%4</th></tr>")
            //: User guide, mouse settings table: column heading for the setting's name.
            .arg(HelpText::tr("设置").toHtmlEscaped(),
                 //: User guide, mouse settings table: column heading for the allowed range.
                 HelpText::tr("范围").toHtmlEscaped(),
                 //: User guide, mouse settings table: column heading for the default values in view mode and
                 //: sniper mode.
                 HelpText::tr("默认（查看 / 狙击）").toHtmlEscaped(),
                 //: User guide, mouse settings table: column heading for what the setting does.
                 HelpText::tr("作用").toHtmlEscaped());
    const auto& fields = MouseFields();
    for (int f = 0; f < kMouseFieldCount; ++f) {
        const MouseFieldInfo& info = fields[static_cast<std::size_t>(f)];
        html += QStringLiteral("<tr><td>%1</td><td>%2–%3</td><td>%4 / %5</td><td>%6</td></tr>")
                    .arg(QString::fromUtf8(MouseFieldName(f)).toHtmlEscaped())
                    .arg(info.Min)
                    .arg(info.Max)
                    .arg(info.Default1)
                    .arg(info.Default2)
                    .arg(MouseFieldHelp(f).toHtmlEscaped());
    }
    html +=
        QStringLiteral("</table><p>%1</p>")
            //: User guide: advice below the mouse settings table.
            .arg(HelpText::tr("建议：先调灵敏度，让视角速度合适；狙击模式的灵敏度通常设得比查看模式低，便于"
                              "精确瞄准。盲区只在慢慢移动鼠标时视角不动或乱跳时再调，每次改 1～2。超出范围的"
                              "数值不能保存或发送。")
                     .toHtmlEscaped());
    return html;
}

// Working without the mouse: the way out of the slot boxes and the inputs table.
QString KeyboardHtml()
{
    const QStringList items{
        //: User guide, keyboard use section: item 1.
        HelpText::tr(
            "输入框有焦点时，按下的每个键都会映射到该框，Tab、菜单键和快捷键也一样。按 F6 离开输入框，"
            "不映射任何按键：焦点移到输入列表（已显示时），否则移到第一个鼠标设置框；按 Shift+F6 "
            "回到原来的输入框。"),
        //: User guide, keyboard use section: item 2.
        HelpText::tr(
            "视图 → 输入列表在窗口旁显示 22 个输入及其按键。用方向键选择一行，按 Enter 或 F2 打开按键"
            "列表（输入文字筛选，Enter 选定，“（无）”清除，Esc 关闭），按 Delete 清除该行的按键；"
            "在列表中按下的键不会被直接映射。撤销和重做对输入列表中的修改同样有效。"),
        //: User guide, keyboard use section: item 3.
        HelpText::tr("每个输入框右边缘的小箭头（指针在框上或框有焦点时出现）也会打开按键列表。"),
        //: User guide, keyboard use section: item 4.
        HelpText::tr(
            "视图 → 测试键映射在游戏前试用键映射：按住按键或鼠标按键、转动滚轮，它驱动的输入在表单上"
            "亮起，状态栏列出这些输入（“测试：L1、叉”）；不会映射任何按键。单击表单、再次选择该菜单项"
            "或按 F6 结束测试。")};
    //: User guide: heading of the keyboard use section.
    QString html = QStringLiteral("<h2>%1</h2><ol>").arg(HelpText::tr("键盘操作").toHtmlEscaped());
    for (const QString& item : items)
        html += QStringLiteral("<li>%1</li>").arg(item.toHtmlEscaped());
    return html + QStringLiteral("</ol>");
}

} // namespace

QString HelpText::PictureText(int resourceId)
{
    switch (resourceId) {
    case 339:
        return AsPlainText(Calibration(), true);
    case 340:
        return AsPlainText(Instructions(), false);
    case 341:
        //: Accessible description (for screen readers) of the sniper mode picture on the form.
        return tr("狙击模式的用法见右侧说明第 4 条");
    case 342:
        //: Accessible description (for screen readers) of the calibration title picture on the form.
        return tr("Zorvat Converter 3.0 高级校准");
    case 343:
        //: Accessible description (for screen readers) of the view mode column heading picture on the form.
        return tr("查看模式");
    case 344:
        return /*: Accessible description (for screen readers) of the sniper mode column heading picture on
                  the form. */
            tr("狙击模式");
    default:
        return QString();
    }
}

bool HelpText::NeedsLightPanel(int resourceId)
{
    return resourceId == 341 || resourceId == 342;
}

QString HelpText::UserGuideHtml()
{
    return AsHtml(Instructions(), false) + KeyboardHtml() + AsHtml(Calibration(), true) + MouseSettingsHtml();
}

} // namespace zorvat::help
