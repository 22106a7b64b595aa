#include "app/QtPrompter.h"

#include "device/ui/CKeyMapSelDlg.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

#include <cstdio>

namespace zorvat {

namespace {

QString JoinFilters(const QStringList& filters)
{
    return filters.join(QStringLiteral(";;"));
}

std::optional<QString> Chosen(const QString& path)
{
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

} // namespace

std::optional<QString> QtPrompter::OpenFile(QWidget* parent, const QStringList& filters)
{
    if (!m_interactive)
        return std::nullopt;
    return Chosen(QFileDialog::getOpenFileName(parent, QString(), QString(), JoinFilters(filters)));
}

std::optional<QString> QtPrompter::SaveFile(QWidget* parent, const QStringList& filters)
{
    if (!m_interactive)
        return std::nullopt;
    // QFileDialog asks before replacing an existing file by default.
    return Chosen(QFileDialog::getSaveFileName(parent, QString(), QString(), JoinFilters(filters)));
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
    box.button(QMessageBox::Ok)->setText(QStringLiteral("确定"));
    box.exec();
}

SaveChoice QtPrompter::AskSaveChanges(QWidget* parent, const QString& documentTitle)
{
    if (!m_interactive)
        return SaveChoice::Discard;
    QMessageBox box(QMessageBox::Warning, QString::fromUtf8(kAppTitle),
                    QStringLiteral("是否保存对“%1”的更改？").arg(documentTitle), QMessageBox::NoButton,
                    parent);
    QPushButton* save = box.addButton(QStringLiteral("保存"), QMessageBox::AcceptRole);
    QPushButton* discard = box.addButton(QStringLiteral("不保存"), QMessageBox::DestructiveRole);
    QPushButton* cancel = box.addButton(QStringLiteral("取消"), QMessageBox::RejectRole);
    box.setDefaultButton(save);
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == save)
        return SaveChoice::Save;
    if (box.clickedButton() == discard)
        return SaveChoice::Discard;
    return SaveChoice::Cancel;
}

std::optional<int> QtPrompter::ChooseKeyMap(QWidget* parent)
{
    if (!m_interactive)
        return std::nullopt;
    CKeyMapSelDlg dialog(parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.m_nKeyMap;
}

} // namespace zorvat
