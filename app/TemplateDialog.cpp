// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
#include "app/TemplateDialog.h"

#include "qtutils/QtText.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TemplateDialog::TemplateDialog(const zorvat::TemplateList& list, QWidget* parent)
    : QDialog(parent), m_list(new QListWidget(this)), m_note(new QLabel(this)),
      m_buttons(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this))
{
    //: Title of the New from Template dialog.
    setWindowTitle(tr("从模板新建"));
    auto* layout = new QVBoxLayout(this);
    //: Label above the list of templates in the New from Template dialog; & marks the access key.
    auto* label = new QLabel(tr("选择新键映射的开始布局(&L)："), this);
    label->setBuddy(m_list);
    layout->addWidget(label);

    for (const zorvat::KeyMapTemplate& entry : list.Templates) {
        QString text = zorvat::ToQString(entry.Name);
        if (entry.User)
            //: Added after a template's name in the New from Template dialog when the user saved it.
            text += tr("（我的）");
        const QString description = zorvat::ToQString(entry.ShownDescription());
        if (!description.isEmpty())
            text += QStringLiteral(" — ") + description;
        auto* item = new QListWidgetItem(text, m_list);
        item->setToolTip(QDir::toNativeSeparators(QFile::decodeName(entry.Path.c_str())));
    }
    m_list->setMinimumWidth(480);
    layout->addWidget(m_list);

    QStringList broken;
    for (const zorvat::BrokenTemplate& entry : list.Broken)
        //: Line in the New from Template dialog's note for a template file that cannot be used; %1 is the
        //: file's name, %2 the reason.
        broken << tr("%1：%2").arg(zorvat::ToQString(entry.Path.filename().string()),
                                   zorvat::ToQString(entry.Reason.Render()));
    if (list.Templates.empty())
        //: Note in the New from Template dialog when there are no templates.
        broken.prepend(tr("没有找到模板。"));
    else if (!list.Broken.empty())
        //: Note in the New from Template dialog before the list of template files that cannot be used.
        broken.prepend(tr("以下模板文件无法使用，没有列出："));
    m_note->setText(broken.join(QLatin1Char('\n')));
    m_note->setWordWrap(true);
    m_note->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_note->setVisible(!broken.isEmpty());
    layout->addWidget(m_note);

    //: Dialog button in the New from Template dialog: create the key map.
    m_buttons->button(QDialogButtonBox::Ok)->setText(tr("新建"));
    //: Dialog button in the New from Template dialog: cancel.
    m_buttons->button(QDialogButtonBox::Cancel)->setText(tr("取消"));
    layout->addWidget(m_buttons);
    connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_list, &QListWidget::itemActivated, this, &QDialog::accept);
    connect(m_list, &QListWidget::currentRowChanged, this,
            [this](int row) { m_buttons->button(QDialogButtonBox::Ok)->setEnabled(row >= 0); });
    m_buttons->button(QDialogButtonBox::Ok)->setEnabled(false);
    if (m_list->count() > 0)
        m_list->setCurrentRow(0);
}

std::optional<std::size_t> TemplateDialog::Chosen() const
{
    const int row = m_list->currentRow();
    if (row < 0)
        return std::nullopt;
    return static_cast<std::size_t>(row);
}
