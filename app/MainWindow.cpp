// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
#include "app/MainWindow.h"

#include "app/AppSettings.h"
#include "app/CommandTable.h"
#include "app/CustomizeDialog.h"
#include "app/KeyMapWindow.h"
#include "app/Language.h"
#include "app/LockIndicators.h"
#include "app/Looks.h"
#include "app/MdiTabs.h"
#include "app/ShortcutGuard.h"
#include "app/UserGuideDialog.h"
#include "app/WindowsDialog.h"
#include "keymap/ui/KeyMapDocument.h"
#include "keymap/ui/KeyMapForm.h"
#include "qtutils/Announcer.h"
#include "qtutils/Prompter.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QUndoGroup>
#include <QUndoStack>

#include <algorithm>

using namespace zorvat;

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent), m_applicationLook(settings::ApplicationLook())
{
    setObjectName(QStringLiteral("MainWindow"));
    setAttribute(Qt::WA_DeleteOnClose, false);
}

MainWindow::~MainWindow()
{
    // Nothing of the window area may call back into this object once it is
    // going away.
    m_closing = true;
    if (m_undoGroup)
        m_undoGroup->disconnect(this);
    m_topChild = nullptr;
    if (m_mdiArea) {
        m_mdiArea->disconnect(this);
        for (QMdiSubWindow* window : m_mdiArea->subWindowList()) {
            window->disconnect(this);
            if (auto* frame = qobject_cast<KeyMapWindow*>(window); frame && frame->GetDocument())
                frame->GetDocument()->disconnect(this);
        }
        qDeleteAll(m_mdiArea->subWindowList());
    }
}

bool MainWindow::LoadFrame()
{
    ApplyLook(m_applicationLook);
    CreateActions();
    CreateWindowArea();
    CreateMenus();
    CreateToolBar();
    CreateStatusBar();
    m_shortcutGuard = new ShortcutGuard(this);
    qApp->installEventFilter(this); // dialogs closing: see eventFilter
    resize(1280, 900);
    restoreGeometry(settings::WorkspaceGeometry());
    restoreState(settings::WorkspaceState());
    FitToScreen();
    ApplyHiddenToolbarButtons();
    UpdateCommandUI();
    return true;
}

QAction* MainWindow::Action(int commandId) const
{
    return m_actions.value(commandId);
}

void MainWindow::CreateActions()
{
    for (const Command& command : Commands()) {
        auto* action = new QAction(this);
        action->setObjectName(QStringLiteral("command%1").arg(command.Id));
        action->setData(command.Id);
        if (command.MenuText)
            action->setText(CommandText(command.MenuText));
        else
            action->setText(CommandText(command.ToolTip));
        action->setShortcuts(CommandShortcuts(command));
        if (command.StatusTip)
            action->setStatusTip(CommandText(command.StatusTip));
        if (command.ToolTip)
            action->setToolTip(CommandText(command.ToolTip));
        action->setIcon(CommandIcon(command));
        action->setIconVisibleInMenu(false);
        m_actions.insert(command.Id, action);
    }
    // The standard save has no menu item; its key shows on 保存, which does
    // the same, and works through the menu.
    m_actions.value(ID_KEYMAP_SAVE)->setShortcuts(m_actions.value(ID_FILE_SAVE)->shortcuts());
    m_actions.value(ID_FILE_SAVE)->setShortcuts({});
    addAction(m_actions.value(ID_FILE_SAVE));
    // Test mode shows checked while it is on, in the menus and on the toolbar.
    m_actions.value(ID_VIEW_TEST_MODE)->setCheckable(true);

    // Undo and redo follow the active window's undo stack.
    m_undoGroup = new QUndoGroup(this);
    connect(m_undoGroup, &QUndoGroup::canUndoChanged, this, &MainWindow::UpdateCommandUI);
    connect(m_undoGroup, &QUndoGroup::canRedoChanged, this, &MainWindow::UpdateCommandUI);
    // The inputs table beside every key map window, remembered between runs.
    QAction* inputs = Action(ID_VIEW_INPUTS);
    inputs->setCheckable(true);
    inputs->setChecked(settings::InputsTableShown());

    //: Window menu item that opens the Windows dialog listing the open windows; & marks the access key.
    auto* windows = new QAction(tr("窗口(&W)..."), this);
    windows->setObjectName(QStringLiteral("command131"));
    m_actions.insert(ID_WINDOW_MANAGER, windows);

    //: Menu item that opens the dialog to choose the toolbar's buttons.
    auto* customize = new QAction(tr("自定义..."), this);
    customize->setObjectName(QStringLiteral("command126"));
    m_actions.insert(ID_VIEW_CUSTOMIZE, customize);

    // Keys of standard commands nothing handles: bound here so that they do
    // nothing at all, not even in a text box.
    for (const char* key : InertShortcuts()) {
        auto* inert = new QAction(this);
        inert->setObjectName(QStringLiteral("inert %1").arg(QString::fromLatin1(key)));
        inert->setShortcut(QKeySequence(QString::fromLatin1(key)));
        addAction(inert);
    }
}

void MainWindow::ShowInputsTables(bool shown)
{
    settings::SetInputsTableShown(shown);
    for (QMdiSubWindow* window : m_mdiArea->subWindowList()) {
        if (auto* frame = qobject_cast<KeyMapWindow*>(window))
            frame->ShowInputsTable(shown);
    }
}

void MainWindow::ShowUserGuide()
{
    // One window, kept beside the editor while the user works.
    auto* guide = findChild<UserGuideDialog*>();
    if (!guide)
        guide = new UserGuideDialog(this);
    guide->show();
    guide->raise();
    guide->activateWindow();
}

void MainWindow::CreateMenus()
{
    auto fill = [this](QMenu* menu, std::span<const int> items) {
        for (int id : items) {
            if (id == 0)
                menu->addSeparator();
            else
                menu->addAction(Action(id));
        }
    };
    //: Menu bar: File menu; & marks the access key.
    QMenu* file = menuBar()->addMenu(tr("文件(&F)"));
    file->setObjectName(QStringLiteral("menuFile"));
    fill(file, FileMenu());
    // 最近的文件, before 退出.
    //: Submenu of the File menu listing recently used files.
    m_recentMenu = new QMenu(tr("最近的文件"), file);
    m_recentMenu->setObjectName(QStringLiteral("menuRecentFiles"));
    m_recentMenu->setToolTipsVisible(true);
    file->insertMenu(Action(ID_APP_EXIT), m_recentMenu);
    file->insertSeparator(m_recentMenu->menuAction());
    file->insertSeparator(Action(ID_APP_EXIT));
    connect(m_recentMenu, &QMenu::aboutToShow, this, &MainWindow::FillRecentFiles);
    FillRecentFiles();

    //: Menu bar: Edit menu; & marks the access key.
    QMenu* edit = menuBar()->addMenu(tr("编辑(&E)"));
    edit->setObjectName(QStringLiteral("menuEdit"));
    fill(edit, EditMenu());
    //: Menu bar: View menu; & marks the access key.
    QMenu* view = menuBar()->addMenu(tr("视图(&V)"));
    view->setObjectName(QStringLiteral("menuView"));
    fill(view, ViewMenu());
    //: Menu bar: Device menu; & marks the access key.
    QMenu* device = menuBar()->addMenu(tr("设备(&D)"));
    device->setObjectName(QStringLiteral("menuDevice"));
    fill(device, DeviceMenu());
    //: Menu bar: Help menu; & marks the access key.
    QMenu* help = menuBar()->addMenu(tr("帮助(&H)"));
    help->setObjectName(QStringLiteral("menuHelp"));
    fill(help, HelpMenu());
    help->addSeparator();
    help->addMenu(zorvat::MakeLanguageMenu(this));

    menuBar()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(menuBar(), &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        QMenu* menu = createPopupMenu();
        menu->exec(menuBar()->mapToGlobal(pos));
        delete menu;
    });
}

void MainWindow::AddRecentFile(const QString& path)
{
    settings::AddRecentFile(path);
    FillRecentFiles(); // a greyed menu never asks to be filled again
}

void MainWindow::FillRecentFiles()
{
    // The item being chosen may be the one that asks for the new list: the
    // old items go once that is over.
    for (QAction* old : m_recentMenu->actions()) {
        m_recentMenu->removeAction(old);
        old->deleteLater();
    }
    const QStringList files = settings::RecentFiles();
    for (int i = 0; i < files.size(); ++i) {
        const QString& path = files[i];
        auto* item = m_recentMenu->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(
            QFileInfo(path).fileName().replace(QLatin1Char('&'), QStringLiteral("&&"))));
        item->setToolTip(QDir::toNativeSeparators(path));
        item->setStatusTip(QDir::toNativeSeparators(path));
        connect(item, &QAction::triggered, this, [this, path] { emit RecentFileChosen(path); });
    }
    m_recentMenu->setEnabled(!files.isEmpty());
}

void MainWindow::CreateToolBar()
{
    //: Name of the main toolbar (shown in the toolbar's context menu and the Customize dialog).
    m_toolBar = addToolBar(tr("标准"));
    m_toolBar->setObjectName(QStringLiteral("标准"));
    m_toolBar->setIconSize(QSize(23, 22));
    // The toolbar's buttons are their own actions, so that customisation can
    // hide a button without hiding the menu item; each follows its command.
    for (int id : Toolbar()) {
        if (id == 0) {
            m_toolBar->addSeparator();
            continue;
        }
        QAction* command = Action(id);
        auto* button = new QAction(command->icon(), command->text(), m_toolBar);
        button->setObjectName(QStringLiteral("toolbar%1").arg(id));
        button->setData(id);
        button->setToolTip(command->toolTip());
        button->setStatusTip(command->statusTip());
        button->setEnabled(command->isEnabled());
        button->setCheckable(command->isCheckable());
        button->setChecked(command->isChecked());
        connect(button, &QAction::triggered, command, &QAction::trigger);
        connect(command, &QAction::changed, button, [button, command] {
            button->setEnabled(command->isEnabled());
            button->setChecked(command->isChecked());
        });
        m_toolBar->addAction(button);
    }
}

void MainWindow::CreateStatusBar()
{
    statusBar()->setObjectName(QStringLiteral("statusBar"));
    m_indicators = new LockIndicators(statusBar());
}

void MainWindow::CreateWindowArea()
{
    m_mdiArea = new QMdiArea(this);
    m_mdiArea->setObjectName(QStringLiteral("mdiArea"));
    setCentralWidget(m_mdiArea);
    m_tabs = new MdiTabs(m_mdiArea, Action(ID_WINDOW_MANAGER));
    connect(m_mdiArea, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* active) {
        // Only the tab in front shows its form: a screen reader does not
        // find the forms of the tabs behind it.
        if (active) {
            for (QMdiSubWindow* window : m_mdiArea->subWindowList()) {
                if (QWidget* content = window->widget())
                    content->setVisible(window == active);
            }
        }
        UpdateCommandUI();
        QTimer::singleShot(0, this, &MainWindow::OnUpdateFrameTitle);
    });
}

void MainWindow::AddChildFrame(KeyMapWindow* frame, bool makeVisible)
{
    m_mdiArea->addSubWindow(frame);
    if (KeyMapDocument* document = frame->GetDocument())
        m_undoGroup->addStack(document->UndoStack());
    if (KeyMapForm* form = frame->GetActiveView()) {
        // The status bar as context: the form may lose the focus while the
        // main window is going away.
        QStatusBar* bar = statusBar();
        connect(form, &KeyMapForm::CaptureChanged, bar, [bar, form](CaptureState state) {
            if (form->RecordingInTurn()) {
                //: Status bar while recording every input in turn; %1 names the input to press a key for
                //: next.
                bar->showMessage(MainWindow::tr("%1（F7 跳过，F6 停止）").arg(form->RecordingPrompt()));
            } else if (state == CaptureState::Capturing) {
                //: Status bar while an input box waits for the key to map.
                bar->showMessage(MainWindow::tr("按下要映射的按键、鼠标按键或滚轮；F6 离开"));
            } else if (state == CaptureState::Waiting) {
                //: Status bar when an input box has focus but is not recording yet.
                bar->showMessage(MainWindow::tr("按 Enter 录制按键；Tab 到下一个输入"));
            } else {
                bar->clearMessage();
            }
        });
    }
    if (KeyMapDocument* document = frame->GetDocument()) {
        connect(document, &KeyMapDocument::TitleChanged, this,
                [this] { QTimer::singleShot(0, this, &MainWindow::OnUpdateFrameTitle); });
        connect(document, &KeyMapDocument::Reported, this, &MainWindow::Report);
    }
    frame->ShowInputsTable(Action(ID_VIEW_INPUTS)->isChecked());
    connect(frame, &KeyMapWindow::InputsTableClosed, Action(ID_VIEW_INPUTS),
            [this] { Action(ID_VIEW_INPUTS)->setChecked(false); });
    connect(frame, &KeyMapWindow::Closed, this, [this] {
        UpdateCommandUI();
        QTimer::singleShot(0, this, &MainWindow::OnUpdateFrameTitle);
    });
    connect(frame, &QObject::destroyed, this, [this] {
        QTimer::singleShot(0, this, [this] {
            UpdateCommandUI();
            OnUpdateFrameTitle();
        });
    });
    if (makeVisible) {
        m_topChild = frame;
        frame->showMaximized();
        m_mdiArea->setActiveSubWindow(frame);
    }
    m_tabs->Update();
    UpdateCommandUI();
}

void MainWindow::BringToTop(QMdiSubWindow* frame)
{
    m_topChild = frame;
    m_mdiArea->setActiveSubWindow(frame);
    frame->raise();
}

KeyMapWindow* MainWindow::ActiveChildFrame() const
{
    if (!m_mdiArea)
        return nullptr;
    auto* frame = qobject_cast<KeyMapWindow*>(m_mdiArea->currentSubWindow());
    // Before the window area has been activated, the window last brought to
    // the top is the active one.
    if (!frame)
        frame = qobject_cast<KeyMapWindow*>(m_topChild.data());
    auto closed = [](KeyMapWindow* f) { return !f || !f->GetDocument() || f->GetDocument()->IsClosed(); };
    if (!closed(frame))
        return frame;
    // A window that has just closed: the one activated before it.
    const QList<QMdiSubWindow*> history = m_mdiArea->subWindowList(QMdiArea::ActivationHistoryOrder);
    for (auto it = history.crbegin(); it != history.crend(); ++it) {
        if (auto* candidate = qobject_cast<KeyMapWindow*>(*it); !closed(candidate))
            return candidate;
    }
    return nullptr;
}

KeyMapForm* MainWindow::ActiveKeymap() const
{
    KeyMapWindow* frame = ActiveChildFrame();
    return frame ? frame->GetActiveView() : nullptr;
}

void MainWindow::UpdateCommandUI()
{
    if (m_closing)
        return; // the key map windows are being deleted
    // Undo and redo work on the active window's stack.
    KeyMapWindow* active = ActiveChildFrame();
    QUndoStack* stack = active && active->GetDocument() ? active->GetDocument()->UndoStack() : nullptr;
    if (m_undoGroup && m_undoGroup->activeStack() != stack)
        m_undoGroup->setActiveStack(stack);
    const bool haveKeymap = ActiveKeymap() != nullptr;
    for (const Command& command : Commands()) {
        if (command.NeedsKeymap)
            Action(command.Id)->setEnabled(haveKeymap);
    }
    if (m_undoGroup) {
        Action(ID_EDIT_UNDO)->setEnabled(haveKeymap && m_undoGroup->canUndo());
        Action(ID_EDIT_REDO)->setEnabled(haveKeymap && m_undoGroup->canRedo());
    }
}

void MainWindow::Report(const QString& text)
{
    statusBar()->showMessage(text, kReportShownMs);
    Announce(this, text);
}

void MainWindow::FitToScreen()
{
    QScreen* screen = this->screen();
    if (!screen || isMaximized() || isFullScreen())
        return;
    // The frame's title bar and borders are not known before the first show:
    // room is kept for them, so that the status bar stays on the screen.
    constexpr int kFrameRoomW = 16;
    constexpr int kFrameRoomH = 48;
    const QRect available = screen->availableGeometry();
    const QSize room(std::max(available.width() - kFrameRoomW, 320),
                     std::max(available.height() - kFrameRoomH, 240));
    if (width() > room.width() || height() > room.height())
        resize(size().boundedTo(room));
    // A stored place off the screen (another monitor, a smaller screen).
    if (!available.contains(frameGeometry().topLeft()))
        move(available.topLeft());
}

void MainWindow::ApplyLook(int look)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_applicationLook = look;
    ApplyLookToApplication(look);
    update();
    QApplication::restoreOverrideCursor();
    settings::SetApplicationLook(look);
}

void MainWindow::OnWindowsList()
{
    WindowsDialog dialog(m_mdiArea, this);
    dialog.exec();
}

void MainWindow::OnCustomizeBars()
{
    auto* dialog = new CustomizeDialog(m_toolBar, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show(); // modeless
}

void MainWindow::ApplyHiddenToolbarButtons()
{
    const QList<int> hidden = settings::HiddenToolbarCommands();
    for (QAction* button : m_toolBar->actions()) {
        if (!button->isSeparator())
            button->setVisible(!hidden.contains(button->data().toInt()));
    }
}

QMenu* MainWindow::createPopupMenu()
{
    QMenu* menu = QMainWindow::createPopupMenu();
    if (!menu)
        menu = new QMenu(this);
    menu->addSeparator();
    menu->addAction(Action(ID_VIEW_CUSTOMIZE));
    return menu;
}

void MainWindow::OnUpdateFrameTitle()
{
    const QString app = QString::fromUtf8(kAppTitle);
    KeyMapWindow* frame = ActiveChildFrame();
    KeyMapDocument* document = frame ? frame->GetDocument() : nullptr;
    setWindowTitle(document ? app + QStringLiteral(" - ") + document->GetTitle() : app);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    // A dialog over the editor has closed and no window is active (as under
    // a display without a window manager): the editor takes the keyboard
    // again, so that the next key reaches the box that had the focus.
    if (event->type() == QEvent::Hide && watched != this && watched->isWidgetType()) {
        const auto* widget = static_cast<const QWidget*>(watched);
        if (widget->isWindow() && (widget->windowType() == Qt::Dialog || widget->windowType() == Qt::Sheet)) {
            QTimer::singleShot(0, this, [this] {
                if (isVisible() && !m_closing && !QApplication::activeWindow() &&
                    !QApplication::activeModalWidget())
                    activateWindow();
            });
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // A window area that was hidden activates nothing by itself: the window
    // brought to the top before the show becomes the active one.
    if (!m_mdiArea->currentSubWindow() && m_topChild)
        m_mdiArea->setActiveSubWindow(m_topChild);
    setWindowTitle(QStringLiteral("Zorvat Converter 2000"));
    // The title naming the active document follows when the event loop is
    // idle again (OnUpdateFrameTitle).
    QTimer::singleShot(0, this, &MainWindow::OnUpdateFrameTitle);
}

void MainWindow::SaveWorkspace()
{
    settings::SaveWorkspace(saveGeometry(), saveState());
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // Every key map window with changes asks first; one "取消" keeps them all.
    for (QMdiSubWindow* window : m_mdiArea->subWindowList(QMdiArea::CreationOrder)) {
        auto* frame = qobject_cast<KeyMapWindow*>(window);
        if (!frame || !frame->GetDocument())
            continue;
        m_mdiArea->setActiveSubWindow(frame);
        if (!frame->GetDocument()->SaveModified()) {
            event->ignore();
            return;
        }
    }
    SaveWorkspace();
    event->accept();
}
