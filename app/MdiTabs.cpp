// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
#include "app/MdiTabs.h"

#include <QAction>
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>

// Turns a QMdiArea into a tabbed view and keeps its tab row tidy: Update clears tab icons, shows
// the close button on the current tab only and re-places a down-arrow menu button over the right
// end of the row. The tab bar is looked up as a direct child of the area on each use, not stored.
// Update runs at construction, after each window activation and on each tab change once hooked,
// while the area's resizes and layout requests only re-place the button.
MdiTabs::MdiTabs(QMdiArea* area, QAction* windowsDialog)
    : QObject(area), m_area(area), m_windowsDialog(windowsDialog)
{
    area->setViewMode(QMdiArea::TabbedView);
    area->setDocumentMode(true);
    area->setTabsMovable(true);
    area->setTabsClosable(true);
    area->setTabShape(QTabWidget::Rounded);

    m_menuButton = new QToolButton(area);
    m_menuButton->setObjectName(QStringLiteral("documentMenuButton"));
    m_menuButton->setArrowType(Qt::DownArrow);
    m_menuButton->setAutoRaise(true);
    m_menuButton->setPopupMode(QToolButton::InstantPopup);
    //: Accessible name (for screen readers) of the button beside the window tabs that lists the open windows.
    m_menuButton->setAccessibleName(tr("打开的窗口"));
    //: Tooltip of the button beside the window tabs that lists the open windows.
    m_menuButton->setToolTip(tr("打开的窗口"));
    auto* menu = new QMenu(m_menuButton);
    m_menuButton->setMenu(menu);
    connect(menu, &QMenu::aboutToShow, this, &MdiTabs::FillDocumentMenu);

    area->installEventFilter(this);
    // Deferred one event loop turn so Update reads the tab bar after the area has finished
    // handling the activation.
    connect(area, &QMdiArea::subWindowActivated, this,
            [this] { QTimer::singleShot(0, this, &MdiTabs::Update); });
    Update();
}

QTabBar* MdiTabs::TabBar() const
{
    return m_area->findChild<QTabBar*>(QString(), Qt::FindDirectChildrenOnly);
}

void MdiTabs::Update()
{
    QTabBar* bar = TabBar();
    if (bar) {
        bar->setExpanding(false);
        bar->setElideMode(Qt::ElideNone);
        // The property marks a bar already connected, so repeated Update calls never connect
        // currentChanged twice.
        if (!bar->property("zorvatTabsHooked").toBool()) {
            bar->setProperty("zorvatTabsHooked", true);
            connect(bar, &QTabBar::currentChanged, this, &MdiTabs::Update);
        }
        for (int i = 0; i < bar->count(); ++i) {
            bar->setTabIcon(i, QIcon());
            if (QWidget* close = bar->tabButton(i, QTabBar::RightSide))
                close->setVisible(i == bar->currentIndex());
        }
    }
    PlaceMenuButton();
}

void MdiTabs::PlaceMenuButton()
{
    QTabBar* bar = TabBar();
    // No bar or a hidden one gives 0 and hides the button; otherwise a 28-pixel bar gives a 28×28
    // button at x = area width − 28.
    const int height = bar && bar->isVisible() ? bar->height() : 0;
    m_menuButton->setVisible(height > 0);
    if (height > 0) {
        m_menuButton->setFixedSize(height, height);
        m_menuButton->move(m_area->width() - height, 0);
        m_menuButton->raise();
    }
}

void MdiTabs::FillDocumentMenu()
{
    QMenu* menu = m_menuButton->menu();
    menu->clear();
    // Rebuilt on each opening, so the list follows windows opened, closed or renamed since.
    for (QMdiSubWindow* window : m_area->subWindowList(QMdiArea::StackingOrder)) {
        QAction* item = menu->addAction(window->windowTitle());
        item->setCheckable(true);
        item->setChecked(window == m_area->currentSubWindow());
        connect(item, &QAction::triggered, m_area,
                [area = m_area, window] { area->setActiveSubWindow(window); });
    }
    menu->addSeparator();
    menu->addAction(m_windowsDialog);
}

bool MdiTabs::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_area && (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest))
        QTimer::singleShot(0, this, &MdiTabs::PlaceMenuButton);
    return QObject::eventFilter(watched, event);
}
