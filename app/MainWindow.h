// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
// The editor's main window: menu bar, toolbar "标准", status bar with the
// Caps/Num/Scroll Lock indicators, and the tabbed area of key map windows.
// It makes the commands' actions; CommandRouter connects them.
#pragma once

#include <QHash>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QPointer>

namespace zorvat {
class KeyMapWindow;
class KeyMapForm;
} // namespace zorvat

class LockIndicators;
class MdiTabs;
class QMdiArea;
class QMdiSubWindow;
class QToolBar;
class QUndoGroup;

namespace zorvat {

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    // Builds the actions, the bars and the window area and applies the stored
    // look and layout.
    bool LoadFrame();

    // The action of a command number (menus, toolbar, keys), or null.
    QAction* Action(int commandId) const;
    QToolBar* StandardToolBar() const { return m_toolBar; }
    QMdiArea* MdiArea() const { return m_mdiArea; }
    LockIndicators* Indicators() const { return m_indicators; }
    // The undo stacks of the key map windows, the active window's active.
    QUndoGroup* UndoGroup() const { return m_undoGroup; }

    // Adds a key map window to the window area, activated and on top.
    void AddChildFrame(KeyMapWindow* frame, bool makeVisible);
    KeyMapWindow* ActiveChildFrame() const;
    // Makes a key map window the active one, on top of the others.
    void BringToTop(QMdiSubWindow* frame);
    KeyMapForm* ActiveKeymap() const;

    // The look number in use; ApplyLook also stores it in "ApplicationLook".
    int ApplicationLook() const { return m_applicationLook; }
    void ApplyLook(int look);

    // Command 131 and command 126.
    void OnWindowsList();
    void OnCustomizeBars();
    // 视图 → 输入列表: the inputs table beside every key map window, or none.
    void ShowInputsTables(bool shown);
    // 使用说明: one guide window beside the editor.
    void ShowUserGuide();

    // Sets the window title: "Zorvat Converter 3.0 - <active document>".
    void OnUpdateFrameTitle();

    // A command's result for the status bar (for a few seconds) and a screen
    // reader: "已保存：a.km", "完成".
    void Report(const QString& text);
    static constexpr int kReportShownMs = 6000;

    // Saves the window layout ("Workspace").
    void SaveWorkspace();

    QMenu* RecentFilesMenu() const { return m_recentMenu; }
    // A file was opened, loaded or saved: first in 最近的文件 from now on.
    void AddRecentFile(const QString& path);

signals:
    // An item of 最近的文件 was chosen.
    void RecentFileChosen(const QString& path);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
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
    // The window is never larger than the screen's free area, and lies on it.
    void FitToScreen();
    void FillRecentFiles();

    int m_applicationLook;
    QHash<int, QAction*> m_actions;
    QToolBar* m_toolBar = nullptr;
    QMdiArea* m_mdiArea = nullptr;
    MdiTabs* m_tabs = nullptr;
    LockIndicators* m_indicators = nullptr;
    QObject* m_shortcutGuard = nullptr;
    QUndoGroup* m_undoGroup = nullptr;
    QMenu* m_recentMenu = nullptr;
    bool m_closing = false;             // in the destructor
    QPointer<QMdiSubWindow> m_topChild; // the window last brought to the top
};

} // namespace zorvat
