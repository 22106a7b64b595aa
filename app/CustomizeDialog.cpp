// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
#include "app/CustomizeDialog.h"

#include "app/AppSettings.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

CustomizeDialog::CustomizeDialog(QToolBar* toolBar, QWidget* parent) : QDialog(parent), m_toolBar(toolBar)
{
    //: Title of the Customize dialog that chooses the toolbar's buttons.
    setWindowTitle(tr("自定义"));
    setObjectName(QStringLiteral("customizeDialog"));
    m_list = new QListWidget(this);
    //: Accessible name (for screen readers) of the list of toolbar buttons in the Customize dialog.
    m_list->setAccessibleName(tr("工具栏按钮"));
    for (QAction* action : toolBar->actions()) {
        if (action->isSeparator())
            continue;
        auto* item = new QListWidgetItem(action->icon(), action->text(), m_list);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(action->isVisible() ? Qt::Checked : Qt::Unchecked);
        item->setData(Qt::UserRole, action->data());
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    //: Dialog button that closes the Customize dialog.
    buttons->button(QDialogButtonBox::Close)->setText(tr("关闭"));
    auto* layout = new QVBoxLayout(this);
    //: Label above the list in the Customize dialog; %1 is the toolbar's name.
    layout->addWidget(new QLabel(tr("工具栏“%1”显示的按钮：").arg(toolBar->windowTitle()), this));
    layout->addWidget(m_list);
    layout->addWidget(buttons);
    connect(m_list, &QListWidget::itemChanged, this, &CustomizeDialog::Apply);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void CustomizeDialog::Apply()
{
    QList<int> hidden;
    for (int row = 0; row < m_list->count(); ++row) {
        const QListWidgetItem* item = m_list->item(row);
        const int id = item->data(Qt::UserRole).toInt();
        const bool shown = item->checkState() == Qt::Checked;
        if (!shown)
            hidden.append(id);
        for (QAction* action : m_toolBar->actions()) {
            if (!action->isSeparator() && action->data().toInt() == id)
                action->setVisible(shown);
        }
    }
    zorvat::settings::SetHiddenToolbarCommands(hidden);
}
