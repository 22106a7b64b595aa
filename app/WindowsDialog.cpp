// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
#include "app/WindowsDialog.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

Q_DECLARE_METATYPE(QPointer<QMdiSubWindow>)

WindowsDialog::WindowsDialog(QMdiArea* area, QWidget* parent) : QDialog(parent), m_area(area)
{
    //: Title of the Windows dialog that lists the open windows.
    setWindowTitle(tr("窗口"));
    setObjectName(QStringLiteral("windowsDialog"));
    m_list = new QListWidget(this);
    //: Accessible name (for screen readers) of the list of open windows in the Windows dialog.
    m_list->setAccessibleName(tr("打开的窗口"));
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);

    //: Button in the Windows dialog: bring the chosen window to the front; & marks the access key.
    auto* activate = new QPushButton(tr("激活(&A)"), this);
    //: Button in the Windows dialog: close the chosen windows; & marks the access key.
    auto* close = new QPushButton(tr("关闭窗口(&C)"), this);
    //: Button that closes the Windows dialog (OK).
    auto* done = new QPushButton(tr("确定"), this);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(activate);
    buttons->addWidget(close);
    buttons->addStretch();
    buttons->addWidget(done);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_list, 1);
    layout->addLayout(buttons);

    connect(activate, &QPushButton::clicked, this, &WindowsDialog::ActivateSelected);
    connect(close, &QPushButton::clicked, this, &WindowsDialog::CloseSelected);
    connect(done, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_list, &QListWidget::itemDoubleClicked, this, &WindowsDialog::ActivateSelected);
    Fill();
    resize(420, 260);
}

void WindowsDialog::Fill()
{
    m_list->clear();
    for (QMdiSubWindow* window : m_area->subWindowList(QMdiArea::CreationOrder)) {
        auto* item = new QListWidgetItem(window->windowTitle(), m_list);
        item->setData(Qt::UserRole, QVariant::fromValue(QPointer<QMdiSubWindow>(window)));
        if (window == m_area->currentSubWindow())
            m_list->setCurrentItem(item);
    }
}

void WindowsDialog::ActivateSelected()
{
    QListWidgetItem* item = m_list->currentItem();
    if (!item)
        return;
    if (auto window = item->data(Qt::UserRole).value<QPointer<QMdiSubWindow>>())
        m_area->setActiveSubWindow(window);
    accept();
}

void WindowsDialog::CloseSelected()
{
    for (QListWidgetItem* item : m_list->selectedItems()) {
        if (auto window = item->data(Qt::UserRole).value<QPointer<QMdiSubWindow>>())
            window->close(); // a window with changes asks first
    }
    Fill();
}
