// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
// Start-up, the command table, the main window's bars and the numbering of
// new key map windows.
#include "EditorFixture.h"

#include "app/CommandRouter.h"
#include "app/CommandTable.h"

#include <QAction>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTabBar>
#include <QToolBar>

using namespace zorvat;
using namespace zorvat::test;

namespace {

// Flattens a menu into its item texts with "-" for each separator, so order and separators compare
// as one joined string.
QStringList MenuTexts(QMenu* menu)
{
    QStringList texts;
    for (QAction* action : menu->actions())
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return texts;
}

} // namespace

TEST_F(EditorTest, StartsWithKeymap1InFrontFoldersAndSettings)
{
    Start();
    EXPECT_TRUE(Prompter.Messages.empty());
    ASSERT_EQ(Docs().size(), 1);
    EXPECT_EQ(Doc()->GetTitle(), QStringLiteral("Keymap1"));
    // Start makes the Save and TemporaryFiles work folders.
    EXPECT_TRUE(QFileInfo(Path("Save")).isDir());
    EXPECT_TRUE(QFileInfo(Path("TemporaryFiles")).isDir());
    // With no stored look, the default 210 ends up in the settings.
    EXPECT_EQ(Settings().value("ApplicationLook").toInt(), 210);
    EXPECT_EQ(Frame()->windowTitle(), QStringLiteral("Zorvat Converter 3.0 - Keymap1"));
    // Each show sets the old title first; the document's title follows when idle.
    Frame()->hide();
    Frame()->show();
    EXPECT_EQ(Frame()->windowTitle(), QStringLiteral("Zorvat Converter 2000"));
    // The title follows only once the window is active and pending events have run.
    QApplication::setActiveWindow(Frame());
    QCoreApplication::processEvents();
    EXPECT_EQ(Frame()->windowTitle(), QStringLiteral("Zorvat Converter 3.0 - Keymap1"));
    // The form's focus starts in the D-pad up box.
    EXPECT_EQ(Form()->FocusedSlot(), 4);
}

TEST_F(EditorTest, StoredLookIsAppliedAndWrittenBackUnchanged)
{
    // Any stored look, 999 too, is used as stored and written back as it was.
    for (int look : {213, 216, 999}) {
        Settings().setValue("ApplicationLook", look);
        Start();
        EXPECT_EQ(Frame()->ApplicationLook(), look);
        EXPECT_EQ(Settings().value("ApplicationLook").toInt(), look);
        // Destroying the application and removing the key table folder lets the next Start begin
        // as the first did.
        m_app.reset();
        QDir(Path("KeyTable")).removeRecursively();
    }
}

TEST_F(EditorTest, WorkFoldersLeaveExistingNamesAlone)
{
    // A plain file already named Save is left as a file, and TemporaryFiles keeps what it holds,
    // with no message.
    WriteFile(Path("Save"), "not a folder");
    QDir().mkdir(Path("TemporaryFiles"));
    WriteFile(Path("TemporaryFiles/keep.km"), "x");
    Start();
    EXPECT_TRUE(QFileInfo(Path("Save")).isFile());
    EXPECT_EQ(ReadAll(Path("TemporaryFiles/keep.km")), QByteArray("x"));
    EXPECT_TRUE(Prompter.Messages.empty());
}

TEST_F(EditorTest, MissingKeyTableIsReportedBeforeTheWindowShowsAndTheEditorGoesOn)
{
    // Without a key table the one message appears while the frame is still hidden, and the editor
    // still opens Keymap1.
    Start(/*withKeyTable=*/false);
    ASSERT_EQ(Prompter.Messages.size(), 1u);
    EXPECT_EQ(Prompter.Messages[0].Text, QStringLiteral("Load KeyTable Error!"));
    EXPECT_FALSE(Prompter.Messages[0].ParentVisible);
    EXPECT_TRUE(Frame()->isVisible());
    EXPECT_EQ(Doc()->GetTitle(), QStringLiteral("Keymap1"));
    Form()->AssignKeyCode(0x41, 4); // nothing to assign, nothing breaks
    EXPECT_EQ(Form()->Box(1004)->text(), QString());
}

TEST_F(EditorTest, MenusToolbarAndCommandTexts)
{
    Start();
    // The window fits the screen's free area (the test screen is small).
    const QRect available = Frame()->screen()->availableGeometry();
    EXPECT_LE(Frame()->width(), available.width());
    EXPECT_LE(Frame()->height(), available.height());
    const QList<QAction*> menus = Frame()->menuBar()->actions();
    // Five top-level menus in this order; each joined string below fixes every item and separator
    // of its menu.
    ASSERT_EQ(menus.size(), 5);
    EXPECT_EQ(menus[0]->text(), QStringLiteral("文件(&F)"));
    EXPECT_EQ(menus[1]->text(), QStringLiteral("编辑(&E)"));
    EXPECT_EQ(menus[2]->text(), QStringLiteral("视图(&V)"));
    EXPECT_EQ(menus[3]->text(), QStringLiteral("设备(&D)"));
    EXPECT_EQ(menus[4]->text(), QStringLiteral("帮助(&H)"));
    EXPECT_EQ(
        MenuTexts(menus[0]->menu()).join('|'),
        QStringLiteral("新建|从模板新建…|打开|-|保存|另存为|另存为模板…|-|加载|关闭|-|导入…|导出图片…|打印…|"
                       "打印预览…|-|同步|-|"
                       "最近的文件|-|退出|加载 Bin…"));
    EXPECT_EQ(MenuTexts(menus[1]->menu()).join('|'),
              QStringLiteral(
                  "撤销|重做|-|清除输入框|从列表选择按键…|-|依次录制|跳过此输入|-|复制键映射|粘贴键映射"));
    EXPECT_EQ(MenuTexts(menus[2]->menu()).join('|'), QStringLiteral("输入列表|测试键映射"));
    // Every converter command in one menu: the same actions as elsewhere.
    EXPECT_EQ(MenuTexts(menus[3]->menu()).join('|'),
              QStringLiteral("发送到设备…|同步|加载 Bin…|-|测试键映射|-|转换器诊断…"));
    // These are the very QAction objects of the other menus, compared by identity, not copies with
    // the same text.
    for (int id : {ID_SYNC, ID_LOAD_BIN, ID_VIEW_TEST_MODE, ID_HELP_DIAGNOSIS})
        EXPECT_TRUE(menus[3]->menu()->actions().contains(Frame()->Action(id))) << id;
    EXPECT_EQ(MenuTexts(menus[4]->menu()).join('|'),
              QStringLiteral("使用说明|转换器诊断…|-|支持|关于 Zorvatkey3.0|-|语言 / Language"));

    QToolBar* bar = Frame()->StandardToolBar();
    EXPECT_EQ(bar->windowTitle(), QStringLiteral("标准"));
    EXPECT_EQ(bar->objectName(), QStringLiteral("标准"));
    // Toolbar buttons are named by the command id kept in each action's data, with "-" for
    // separators.
    QStringList buttons;
    for (QAction* action : bar->actions())
        buttons << (action->isSeparator() ? QStringLiteral("-") : QString::number(action->data().toInt()));
    EXPECT_EQ(
        buttons.join(' '),
        QStringLiteral("57600 57601 32773 - 32774 32777 - 57643 57644 - 32779 32788 32790 - 32803 32804"));

    // An empty Key means the action has no shortcut, as an empty key sequence prints as an empty
    // string.
    struct Expect {
        int Id;
        const char* Key;
        const char* Status;
        const char* Tip;
    };
    const Expect table[] = {
        {ID_FILE_NEW, "Ctrl+N", "创建一个新的文档", "新建"},
        {ID_FILE_OPEN, "Ctrl+O", "打开一个已存在的文档", "打开"},
        {ID_KEYMAP_SAVE, "Ctrl+S", "保存文档", "保存"},
        {ID_SEND_TO_DEVICE, "Ctrl+D", "把键映射写入转换器的存储 1 或 2", "发送到设备"},
        {ID_KEYMAP_SAVEAS, "", "把文档保存到其它地方", "另存为"},
        {ID_KEYMAP_LOAD, "", "加载一个文件到当前页", "加载"},
        {ID_FILE_CLOSE, "", "关闭活动的文档", "关闭"},
        {ID_SYNC, "", "同步", "同步"},
        {ID_APP_EXIT, "", "退出应用程序；提示保存文档", "退出"},
        {ID_FILE_SAVE, "", "保存活动的文档", "保存"}, // its key shows on 保存
        {ID_EDIT_UNDO, "Ctrl+Z", "撤销上一步修改", "撤销"},
        {ID_EDIT_REDO, "Ctrl+Y", "重做撤销的修改", "重做"},
    };
    for (const Expect& e : table) {
        SCOPED_TRACE(e.Id);
        QAction* action = Frame()->Action(e.Id);
        // A missing action ends the whole test here, not just this row.
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->shortcut().toString(), QString::fromLatin1(e.Key));
        EXPECT_EQ(action->statusTip(), QString::fromUtf8(e.Status));
        EXPECT_EQ(action->toolTip(), QString::fromUtf8(e.Tip));
    }
}

// A command in the table that nothing handles would be a menu item that does nothing.
TEST_F(EditorTest, EveryCommandIsRouted)
{
    Start();
    // Every command of the table, and two ids checked besides, must have a route.
    for (const Command& command : Commands())
        EXPECT_TRUE(m_app->Router()->Routes(command.Id)) << command.Id;
    for (const int id : {ID_WINDOW_MANAGER, ID_VIEW_CUSTOMIZE})
        EXPECT_TRUE(m_app->Router()->Routes(id)) << id;
}

TEST_F(EditorTest, NewNumbersWindowsWithoutReusingNumbers)
{
    Start();
    // Three News after Keymap1 give Keymap2 to Keymap4, and the newest window is in front.
    for (int i = 0; i < 3; ++i)
        m_app->OnFileNew();
    QStringList titles;
    for (KeyMapDocument* doc : Docs())
        titles << doc->GetTitle();
    EXPECT_EQ(titles.join(' '), QStringLiteral("Keymap1 Keymap2 Keymap3 Keymap4"));
    EXPECT_EQ(Doc()->GetTitle(), QStringLiteral("Keymap4"));

    // Closing Keymap2 frees its number, yet the next New takes Keymap5: numbers only grow, and
    // four windows remain.
    ASSERT_TRUE(KeyMapWindow::Of(Docs()[1])->close());
    // Events are processed so the close is handled before New runs.
    QCoreApplication::processEvents();
    m_app->OnFileNew();
    EXPECT_EQ(Doc()->GetTitle(), QStringLiteral("Keymap5"));
    EXPECT_EQ(Docs().size(), 4);
}

TEST_F(EditorTest, KeymapCommandsAreGreyWithoutAWindow)
{
    Start();
    // Closing the only window leaves none, so commands that need a key map must be disabled.
    Frame()->Action(ID_FILE_CLOSE)->trigger();
    QCoreApplication::processEvents();
    ASSERT_TRUE(Docs().isEmpty());
    for (const Command& command : Commands()) {
        SCOPED_TRACE(command.Id);
        EXPECT_EQ(Frame()->Action(command.Id)->isEnabled(), !command.NeedsKeymap);
    }
    // Each toolbar button follows its command's NeedsKeymap too, looked up by the id in its data.
    for (QAction* button : Frame()->StandardToolBar()->actions()) {
        if (!button->isSeparator()) {
            EXPECT_EQ(button->isEnabled(), !FindCommand(button->data().toInt())->NeedsKeymap)
                << button->data().toInt();
        }
    }
    // With no window the title carries no document name.
    EXPECT_EQ(Frame()->windowTitle(), QStringLiteral("Zorvat Converter 3.0"));

    // A new window enables the save commands again.
    m_app->OnFileNew();
    EXPECT_TRUE(Frame()->Action(ID_KEYMAP_SAVE)->isEnabled());
    EXPECT_TRUE(Frame()->Action(ID_FILE_SAVE)->isEnabled());
}

TEST_F(EditorTest, TabsShowACloseButtonOnTheActiveTabOnly)
{
    // Keymap1 and two new windows make three tabs.
    Start();
    m_app->OnFileNew();
    m_app->OnFileNew();
    QCoreApplication::processEvents();
    QTabBar* tabs = Frame()->MdiArea()->findChild<QTabBar*>();
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->count(), 3);
    for (int i = 0; i < tabs->count(); ++i) {
        QWidget* close = tabs->tabButton(i, QTabBar::RightSide);
        ASSERT_NE(close, nullptr);
        EXPECT_EQ(close->isVisibleTo(tabs), i == tabs->currentIndex()) << i;
    }
}

// Files named on the command line (a file manager's "open with") open each in
// its own window in place of Keymap1; one that cannot be opened says why.
TEST_F(EditorTest, FilesNamedAtStartOpenInPlaceOfKeymap1)
{
    // The application is built by hand so InitInstance receives the file list; the key table is
    // installed first.
    InstallKeyTable();
    // The fifth Oder value is 1, which reads into slot 4, checked below.
    WriteFile(Path("one.km"), "[Key_One]\r\nOder=0,0,0,0,1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0\r\n");
    // An empty file still opens, titled by its name.
    WriteFile(Path("two.km"), "");
    m_app = std::make_unique<Application>(Prompter);
    // gone.km does not exist: it is skipped with one message naming it, while the others open in
    // the order given.
    ASSERT_TRUE(m_app->InitInstance(true, {Path("one.km"), Path("gone.km"), Path("two.km")}));
    QStringList titles;
    for (KeyMapDocument* document : Docs())
        titles << document->GetTitle();
    EXPECT_EQ(titles, QStringList({"one.km", "two.km"}));
    EXPECT_EQ(Docs()[0]->Map().Slots[4], 1);
    EXPECT_EQ(Doc(), Docs()[0]); // the first in front
    ASSERT_EQ(Prompter.Messages.size(), 1u);
    EXPECT_TRUE(Prompter.Messages[0].Text.contains(QStringLiteral("gone.km")));

    // A fresh start whose only file cannot be opened falls back to Keymap1.
    m_app.reset();
    Prompter.Messages.clear();
    m_app = std::make_unique<Application>(Prompter);
    ASSERT_TRUE(m_app->InitInstance(true, {Path("gone.km")}));
    ASSERT_EQ(Docs().size(), 1);
    EXPECT_EQ(Docs()[0]->GetTitle(), QStringLiteral("Keymap1"));
}
