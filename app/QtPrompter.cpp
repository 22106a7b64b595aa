// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
#include "app/QtPrompter.h"

#include "app/AppSettings.h"
#include "app/TemplateDialog.h"
#include "device/ui/MemoryChoiceDialog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include <cstdio>

namespace zorvat {

namespace {

QString JoinFilters(const QStringList& filters)
{
    return filters.join(QStringLiteral(";;"));
}

QString StartFolder(DialogFolder folder)
{
    return folder == DialogFolder::KeyMaps ? settings::KeyMapFolder() : QString();
}

struct Button {
    QString Text;
    QMessageBox::ButtonRole Role;
};

// Asks `text` with `buttons`; the index of the one chosen (`escape` when the
// box is closed), `preferred` being the default.
int Ask(QWidget* parent, QMessageBox::Icon icon, const QString& text, std::initializer_list<Button> buttons,
        int preferred, int escape)
{
    QMessageBox box(icon, QString::fromUtf8(kAppTitle), text, QMessageBox::NoButton, parent);
    QList<QPushButton*> added;
    for (const Button& button : buttons)
        added << box.addButton(button.Text, button.Role);
    box.setDefaultButton(added.value(preferred));
    box.setEscapeButton(added.value(escape));
    box.exec();
    const int chosen = static_cast<int>(added.indexOf(qobject_cast<QPushButton*>(box.clickedButton())));
    return chosen < 0 ? escape : chosen;
}

std::optional<QString> Chosen(const QString& path, DialogFolder folder)
{
    if (path.isEmpty())
        return std::nullopt;
    if (folder == DialogFolder::KeyMaps)
        settings::SetKeyMapFolder(QFileInfo(path).absolutePath());
    return path;
}

} // namespace

std::optional<QString> QtPrompter::OpenFile(QWidget* parent, const QStringList& filters, DialogFolder folder)
{
    if (!m_interactive)
        return std::nullopt;
    return Chosen(QFileDialog::getOpenFileName(parent, QString(), StartFolder(folder), JoinFilters(filters)),
                  folder);
}

std::optional<QString> QtPrompter::SaveFile(QWidget* parent, const QStringList& filters, DialogFolder folder)
{
    if (!m_interactive)
        return std::nullopt;
    // QFileDialog asks before replacing an existing file by default.
    return Chosen(QFileDialog::getSaveFileName(parent, QString(), StartFolder(folder), JoinFilters(filters)),
                  folder);
}

void QtPrompter::Message(QWidget* parent, const QString& text, MessageIcon icon)
{
    if (!m_interactive) {
        std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
        return;
    }
    QMessageBox::Icon qicon = QMessageBox::NoIcon;
    switch (icon) {
    case MessageIcon::None:
        break;
    case MessageIcon::Information:
        qicon = QMessageBox::Information;
        break;
    case MessageIcon::Exclamation:
        qicon = QMessageBox::Warning;
        break;
    case MessageIcon::Error:
        qicon = QMessageBox::Critical;
        break;
    }
    QMessageBox box(qicon, QString::fromUtf8(kAppTitle), text, QMessageBox::Ok, parent);
    //: Message box button that closes the message (OK).
    box.button(QMessageBox::Ok)->setText(QCoreApplication::translate("QtPrompter", "确定"));
    box.exec();
}

SaveChoice QtPrompter::AskSaveChanges(QWidget* parent, const QString& documentTitle)
{
    if (!m_interactive)
        return SaveChoice::Discard;
    const int chosen = Ask(
        parent, QMessageBox::Warning,
        //: Message box asking whether to save a changed key map before it closes; %1 is the document's title.
        QCoreApplication::translate("QtPrompter", "是否保存对“%1”的更改？").arg(documentTitle),
        //: Button in the save-changes message box: save the document.
        {{QCoreApplication::translate("QtPrompter", "保存"), QMessageBox::AcceptRole},
         //: Button in the save-changes message box: close without saving.
         {QCoreApplication::translate("QtPrompter", "不保存"), QMessageBox::DestructiveRole},
         //: Button in the save-changes message box: cancel closing.
         {QCoreApplication::translate("QtPrompter", "取消"), QMessageBox::RejectRole}},
        0, 2);
    return chosen == 0 ? SaveChoice::Save : chosen == 1 ? SaveChoice::Discard : SaveChoice::Cancel;
}

ChangedFileChoice QtPrompter::AskFileChanged(QWidget* parent, const QString& path)
{
    if (!m_interactive)
        return ChangedFileChoice::Cancel;
    const int chosen =
        Ask(parent, QMessageBox::Warning,
            //: Message box when the open file was changed on disk by another program; %1 is the file's path.
            QCoreApplication::translate("QtPrompter",
                                        "文件“%1”已被其他程序或窗口修改（在此窗口读取或保存它之后）。\n"
                                        "重新载入它（放弃此窗口的更改），还是用此窗口的内容覆盖它？")
                .arg(QDir::toNativeSeparators(path)),
            //: Button in the file-changed message box: reload the file and drop this window's changes.
            {{QCoreApplication::translate("QtPrompter", "重新载入"), QMessageBox::AcceptRole},
             //: Button in the file-changed message box: overwrite the file with this window's content.
             {QCoreApplication::translate("QtPrompter", "覆盖"), QMessageBox::DestructiveRole},
             //: Button in the file-changed message box: do nothing.
             {QCoreApplication::translate("QtPrompter", "取消"), QMessageBox::RejectRole}},
            2, 2);
    return chosen == 0   ? ChangedFileChoice::Reload
           : chosen == 1 ? ChangedFileChoice::Overwrite
                         : ChangedFileChoice::Cancel;
}

bool QtPrompter::AskReplaceWindow(QWidget* parent, const QString& question)
{
    if (!m_interactive)
        return false;
    return Ask(parent, QMessageBox::Question, question,
               //: Button in a message box that asks whether to replace a window or template: replace it.
               {{QCoreApplication::translate("QtPrompter", "替换"), QMessageBox::AcceptRole},
                //: Button in a message box that asks whether to replace a window or template: do not replace.
                {QCoreApplication::translate("QtPrompter", "取消"), QMessageBox::RejectRole}},
               1, 1) == 0;
}

std::optional<KeyMapChoice> QtPrompter::ChooseKeyMap(QWidget* parent)
{
    if (!m_interactive)
        return std::nullopt;
    MemoryChoiceDialog dialog(parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return KeyMapChoice{dialog.m_nKeyMap, dialog.m_bVerify};
}

bool QtPrompter::ConfirmSendBin(QWidget* parent, const QString& fileName, qint64 size)
{
    if (!m_interactive)
        return false;
    return Ask(parent, QMessageBox::Question,
               //: Message box before firmware is sent to the converter (File > Load Bin); %1 is the .bin
               //: file's name, %2 its size in bytes.
               QObject::tr("把文件“%1”（%2 字节）发送到转换器吗？\n发送时请不要拔出转换器。")
                   .arg(fileName)
                   .arg(size),
               //: Button in the send-firmware message box: send the file.
               {{QObject::tr("发送"), QMessageBox::AcceptRole},
                //: Button in the send-firmware message box: do not send.
                {QObject::tr("取消"), QMessageBox::RejectRole}},
               1, 1) == 0;
}

std::optional<std::size_t> QtPrompter::ChooseTemplate(QWidget* parent, const TemplateList& list)
{
    if (!m_interactive)
        return std::nullopt;
    TemplateDialog dialog(list, parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.Chosen();
}

std::optional<QString> QtPrompter::AskTemplateName(QWidget* parent)
{
    if (!m_interactive)
        return std::nullopt;
    bool ok = false;
    const QString name = QInputDialog::getText(
        //: Title of the input dialog that asks for the name of a new template (File > Save as Template).
        parent, QCoreApplication::translate("QtPrompter", "另存为模板"),
        //: Label of the text box for the template's name in the Save as Template dialog.
        QCoreApplication::translate("QtPrompter", "模板名称："), QLineEdit::Normal, QString(), &ok);
    if (!ok)
        return std::nullopt;
    return name;
}

} // namespace zorvat
