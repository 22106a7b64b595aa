// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
// The tabbed look of the key map window area: movable tabs without icons, a
// close button on the active tab only, and a document menu at the right end
// of the tab row listing the open windows and "窗口(&W)...".
#pragma once

#include <QObject>

class QAction;
class QMdiArea;
class QTabBar;
class QToolButton;

class MdiTabs : public QObject {
    Q_OBJECT
public:
    MdiTabs(QMdiArea* area, QAction* windowsDialog);

    QTabBar* TabBar() const;
    // Shows the close button of the active tab only.
    void Update();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FillDocumentMenu();
    void PlaceMenuButton();

    QMdiArea* m_area;
    QAction* m_windowsDialog;
    QToolButton* m_menuButton;
};
