// The editor's main window: menu bar, toolbar "标准", status bar with the
// Caps/Num/Scroll Lock indicators, and the tabbed area of key map windows.
// It owns the key table for the whole run.
#pragma once

#include "keytable/KeyTable.h"

#include <QHash>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QPointer>

class CChildFrame;
class CKeymap;
class LockIndicators;
class MdiTabs;
class QMdiArea;
class QMdiSubWindow;
class QToolBar;
class QUndoGroup;
class TestModeSwitch;
namespace zorvat {
class Prompter;
}

class CMainFrame : public QMainWindow {
    Q_OBJECT
public:
    explicit CMainFrame(zorvat::Prompter& prompter, QWidget* parent = nullptr);
    ~CMainFrame() override;

    // Builds the bars and the window area, applies the stored look and, last,
    // loads the key table ("Load KeyTable Error!" when that fails; the editor
    // goes on with what was read).
    bool LoadFrame();
    bool LoadKeyTable(const QString& path);

    const zorvat::KeyTable& GetKeyTable() const { return m_keyTable; }
    zorvat::KeyTable& GetKeyTable() { return m_keyTable; }
    zorvat::Prompter& GetPrompter() const { return m_prompter; }

    // The action of a command number (menus, toolbar, keys), or null.
    QAction* Action(int commandId) const;
    QToolBar* StandardToolBar() const { return m_toolBar; }
    QMdiArea* MdiArea() const { return m_mdiArea; }
    LockIndicators* Indicators() const { return m_indicators; }

    // Adds a key map window to the window area, activated and on top.
    void AddChildFrame(CChildFrame* frame, bool makeVisible);
    CChildFrame* ActiveChildFrame() const;
    // Makes a key map window the active one, on top of the others.
    void BringToTop(QMdiSubWindow* frame);
    CKeymap* ActiveKeymap() const;

    // The look number in use; ApplyLook also stores it in "ApplicationLook".
    int ApplicationLook() const { return m_applicationLook; }
    void ApplyLook(int look);

    // Command 131 and command 126.
    void OnWindowsList();
    void OnCustomizeBars();

    // Sets the window title: "Zorvat Converter 3.0 - <active document>".
    void OnUpdateFrameTitle();

    // Saves the window layout ("Workspace").
    void SaveWorkspace();

    QMenu* RecentFilesMenu() const { return m_recentMenu; }
    TestModeSwitch* TestMode() const { return m_testMode; }
    // A file was opened, loaded or saved: first in 最近的文件 from now on.
    void AddRecentFile(const QString& path);

signals:
    // An item of 最近的文件 was chosen.
    void RecentFileChosen(const QString& path);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    QMenu* createPopupMenu() override;

private:
    void CreateActions();
    void CreateMenus();
    void CreateToolBar();
    void CreateStatusBar();
    void CreateWindowArea();
    void UpdateCommandUI();
    void ApplyHiddenToolbarButtons();
    void RouteToActiveKeymap(int commandId);
    void FillRecentFiles();

    zorvat::Prompter& m_prompter;
    zorvat::KeyTable m_keyTable;
    int m_applicationLook;
    QHash<int, QAction*> m_actions;
    QToolBar* m_toolBar = nullptr;
    QMdiArea* m_mdiArea = nullptr;
    MdiTabs* m_tabs = nullptr;
    LockIndicators* m_indicators = nullptr;
    QObject* m_shortcutGuard = nullptr;
    QUndoGroup* m_undoGroup = nullptr;
    QMenu* m_recentMenu = nullptr;
    TestModeSwitch* m_testMode = nullptr;
    bool m_closing = false;             // in the destructor
    QPointer<QMdiSubWindow> m_topChild; // the window last brought to the top
};
