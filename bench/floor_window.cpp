// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
// The start-up floor: a bare Qt Widgets main window of the editor's shape (menu
// bar, toolbar, a tabbed window area with one form of line edits, status bar)
// and nothing else. bench/startup.sh starts it next to the editor; the editor's
// start-up is judged against this program's.
//   zorvat_floor_window [--bare] --screenshot FILE
// saves a picture of the window once it is painted, and exits. With --bare it
// is the plainest window of that shape: a menu bar with one menu of two items,
// a toolbar, a QTabWidget holding one page of 40 line edits and a status bar,
// with Chinese texts and nothing the editor's look adds (icons, fonts, a
// window area).
#include "qtutils/FirstPaint.h"

#include <QAction>
#include <QApplication>
#include <QCommandLineParser>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QScrollArea>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QToolBar>

#include <cstdio>

namespace {

// Two columns of labelled boxes: 40 line edits, as many as a key map form has,
// on a form of its size, scrolled as the editor's is.
QWidget* MakeForm()
{
    auto* form = new QWidget;
    form->setFixedSize(1304, 1100);
    QFont formFont = form->font();
    formFont.setPixelSize(12);
    form->setFont(formFont);
    for (int i = 0; i < 40; ++i) {
        const int column = i / 20, row = i % 20;
        auto* label = new QLabel(QApplication::tr("按键 %1").arg(i + 1), form);
        label->setGeometry(30 + column * 400, 20 + row * 30, 90, 20);
        auto* box = new QLineEdit(form);
        box->setGeometry(130 + column * 400, 20 + row * 30, 200, 22);
        box->setAlignment(Qt::AlignCenter);
        label->setBuddy(box);
    }
    auto* hint = new QLabel(QApplication::tr("调整范围    盲区：(1-100)； 灵敏度：(1-20)"), form);
    hint->setGeometry(30, 640, 600, 20);
    return form;
}

void AddMenu(QMainWindow* window, const QString& title, const QStringList& items)
{
    QMenu* menu = window->menuBar()->addMenu(title);
    for (const QString& item : items)
        menu->addAction(item);
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption screenshot(
        QStringLiteral("screenshot"),
        QStringLiteral("Save a picture of the painted window to FILE, and exit."), QStringLiteral("FILE"));
    parser.addOption(screenshot);
    const QCommandLineOption bare(QStringLiteral("bare"),
                                  QStringLiteral("The plainest window: one menu, a tab widget, no icons."));
    parser.addOption(bare);
    parser.process(application);

    QMainWindow window;
    if (parser.isSet(bare)) {
        QMenu* menu = window.menuBar()->addMenu(QApplication::tr("文件(&F)"));
        QToolBar* toolBar = window.addToolBar(QApplication::tr("标准"));
        for (const QString& item : {QApplication::tr("打开"), QApplication::tr("保存")})
            toolBar->addAction(menu->addAction(item));
        auto* tabs = new QTabWidget(&window);
        auto* page = new QWidget;
        for (int i = 0; i < 40; ++i) {
            auto* box = new QLineEdit(page);
            box->setGeometry(30 + (i / 20) * 400, 20 + (i % 20) * 30, 200, 22);
        }
        tabs->addTab(page, QApplication::tr("无标题"));
        window.setCentralWidget(tabs);
    } else {
        AddMenu(&window, QApplication::tr("文件(&F)"),
                {QApplication::tr("新建"), QApplication::tr("打开"), QApplication::tr("保存"),
                 QApplication::tr("退出")});
        AddMenu(&window, QApplication::tr("编辑(&E)"), {QApplication::tr("撤销"), QApplication::tr("重做")});
        AddMenu(&window, QApplication::tr("帮助(&H)"), {QApplication::tr("关于")});

        QToolBar* toolBar = window.addToolBar(QApplication::tr("标准"));
        const QStyle::StandardPixmap icons[] = {QStyle::SP_FileIcon, QStyle::SP_DirOpenIcon,
                                                QStyle::SP_DialogSaveButton, QStyle::SP_BrowserReload,
                                                QStyle::SP_MessageBoxInformation};
        for (QStyle::StandardPixmap icon : icons)
            toolBar->addAction(window.style()->standardIcon(icon), QApplication::tr("命令"));

        auto* area = new QMdiArea(&window);
        area->setViewMode(QMdiArea::TabbedView);
        area->setDocumentMode(true);
        area->setTabsClosable(true);
        window.setCentralWidget(area);
        auto* scroll = new QScrollArea;
        scroll->setWidget(MakeForm());
        scroll->setFrameShape(QFrame::NoFrame);
        QMdiSubWindow* child = area->addSubWindow(scroll);
        child->setWindowTitle(QApplication::tr("无标题"));
        child->showMaximized();
    }
    window.statusBar()->showMessage(QApplication::tr("就绪"));
    window.setWindowTitle(QApplication::tr("起点窗口"));
    window.resize(1280, 900);

    if (parser.isSet(screenshot)) {
        const QString file = parser.value(screenshot);
        new zorvat::FirstPaint(&window, [&window, file] {
            if (!zorvat::SaveScreenshot(&window, file)) {
                std::fprintf(stderr, "zorvat_floor_window: cannot write %s\n",
                             file.toLocal8Bit().constData());
                QCoreApplication::exit(1);
                return;
            }
            QCoreApplication::exit(0);
        });
    }
    window.show();
    return application.exec();
}
