// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
// The device commands in the editor, against the converter emulator on fake
// time: 发送到设备 in a key map window, 同步 and 加载 Bin in the main window.
#include "EditorFixture.h"

#include "app/QtPrompter.h"

#include "app/CommandTable.h"
#include "base/FileIo.h"
#include "device/Clock.h"
#include "device/DeviceFlows.h"
#include "device/emulator/Emulator.h"
#include "device/ui/ConverterStatusPane.h"
#include "device/ui/DeviceSession.h"
#include "device/ui/MemoryChoiceDialog.h"
#include "device/ui/QtFlowUi.h"
#include "qtutils/Announcer.h"
#include "qtutils/QtText.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QStatusBar>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <thread>

namespace zorvat::test {
namespace {

constexpr int kBusyBox = 1019; // slot box disabled while a send runs

class DeviceUiTest : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        Use(m_link, m_clock);
        Start();
    }

    QStringList Texts() const
    {
        QStringList texts;
        for (const Shown& shown : Prompter.Messages)
            texts << shown.Text;
        return texts;
    }

    std::vector<std::uint8_t> Commands() const
    {
        std::vector<std::uint8_t> commands;
        for (const DeviceReport& report : m_emulator.Received)
            commands.push_back(report[1]);
        return commands;
    }

    // A send whose dialog answers `choice` (nothing: cancelled), with
    // "写入后校验" as given.
    void Send(KeyMapForm* form, std::optional<int> choice, bool verify = false)
    {
        Prompter.KeyMapChoices.push_back(choice ? std::optional<KeyMapChoice>(KeyMapChoice{*choice, verify})
                                                : std::nullopt);
        form->SendButton()->click();
    }

    QString SyncFile(int map) const { return Path(QStringLiteral("TemporaryFiles/SynKeymap%1.km").arg(map)); }

    QStringList Titles() const
    {
        QStringList titles;
        for (KeyMapDocument* document : Docs())
            titles << document->GetTitle();
        return titles;
    }

    static QString SlotText(KeyMapDocument* document, int boxId)
    {
        return FormOf(document)->Box(boxId)->text();
    }

    // Puts a key into slot 14 (cross) of key map 1 and into slot 3 (start) of
    // key map 2 of the emulator, by sending two forms.
    void FillConverter()
    {
        Form()->AssignKeyCode(0x41, 14); // A
        Send(Form(), 0);
        m_clock.Advance(kSendGuardMs + 1);
        m_app->OnFileNew();
        Form()->AssignKeyCode(0x42, 3); // B
        Send(Form(), 1);
        m_clock.Advance(kSendGuardMs + 1);
        ASSERT_EQ(Texts(), QStringList({"完成", "完成"}));
        Prompter.Messages.clear();
        m_emulator.Received.clear();
    }

    FakeClock m_clock;
    Emulator m_emulator;
    EmulatorLink m_link{m_emulator, m_clock};
};

// --- 发送到设备 ----------------------------------------------------------------

TEST_F(DeviceUiTest, SendWritesTheChosenMapWithTheFormsBytesAndTheBoxTexts)
{
    struct Case {
        int Choice;
        std::uint8_t First, Second;
    };
    for (const Case c : {Case{0, 0x11, 0x12}, Case{1, 0x21, 0x22}}) {
        SCOPED_TRACE(c.Choice);
        Form()->AssignKeyCode(0x41, 14);
        Form()->Box(1038)->setText(QStringLiteral("100")); // typed, never saved
        Form()->Box(1022)->setText(QStringLiteral(" 5"));
        const MouseSet mouseBefore = Doc()->Map().Mouse1;
        m_emulator.Received.clear();
        Prompter.Messages.clear();

        Send(Form(), c.Choice);

        ASSERT_EQ(Commands(), std::vector<std::uint8_t>({c.First, c.Second}));
        const DeviceReport& first = m_emulator.Received[0];
        const DeviceReport& second = m_emulator.Received[1];
        for (int slot = 0; slot < kSlotCount; ++slot) {
            EXPECT_EQ(first[2 + slot], Doc()->Map().DeviceBytes2[slot]) << slot;
            EXPECT_EQ(second[2 + slot], Doc()->Map().DeviceBytes1[slot]) << slot;
        }
        EXPECT_NE(second[2 + 14], 0); // the key assigned in the form
        EXPECT_EQ(second[24], 5);     // " 5" in box 1022
        EXPECT_EQ(second[32], 100);   // box 1038
        EXPECT_EQ(Texts(), QStringList({"完成"}));
        EXPECT_EQ(Prompter.Messages[0].Icon, MessageIcon::Information);
        EXPECT_EQ(Doc()->Map().Mouse1, mouseBefore); // the boxes are not taken in
        EXPECT_TRUE(Form()->Box(kBusyBox)->isEnabled());
        m_clock.Advance(kSendGuardMs + 1);
    }
}

TEST_F(DeviceUiTest, CancelledChoiceSendsNothingAndLeavesTheGuard)
{
    Send(Form(), std::nullopt);
    EXPECT_TRUE(m_emulator.Received.empty());
    EXPECT_TRUE(Prompter.Messages.empty());

    Send(Form(), 0); // at once: the cancelled choice started no wait
    EXPECT_EQ(Commands(), std::vector<std::uint8_t>({0x11, 0x12}));
}

// The session keeps one guard for all windows: a send from another window
// within 1000 ms of the last waits out the rest of them, then goes out.
TEST_F(DeviceUiTest, SendsFromAllWindowsKeepTheirDistance)
{
    Send(Form(), 0);
    const std::uint32_t ended = m_clock.TickMs();
    m_app->OnFileNew();
    m_emulator.Received.clear();
    Prompter.Messages.clear();

    m_clock.Advance(800);
    Send(Form(), 1); // another window, too soon: it waits, then sends
    EXPECT_EQ(Commands(), std::vector<std::uint8_t>({0x21, 0x22}));
    EXPECT_EQ(Texts(), QStringList({"完成"}));
    EXPECT_GE(m_clock.TickMs() - ended, kSendGuardMs + 1);
}

// "写入后校验": the key map is read back and compared.
TEST_F(DeviceUiTest, SendWithVerifyReadsBackAndSaysWhatDiffers)
{
    Form()->AssignKeyCode(0x41, 14);
    Send(Form(), 1, true);
    EXPECT_EQ(Commands(), std::vector<std::uint8_t>({0x21, 0x22, 0x83, 0x84}));
    EXPECT_EQ(Texts(), QStringList({"完成，已校验"}));
    EXPECT_EQ(Prompter.Messages[0].Icon, MessageIcon::Information);

    // A converter that takes the reports but keeps its old key map.
    m_clock.Advance(kSendGuardMs + 1);
    Prompter.Messages.clear();
    m_emulator.Faults.IgnoreWrites = true;
    Form()->AssignKeyCode(0x42, 3);
    Send(Form(), 1, true);
    EXPECT_EQ(Texts(), QStringList({"校验失败：转换器中的键映射与发送的不同\n"
                                    "Start：发送 B，读回 （无）\n"
                                    "请重新发送；如果仍然不同，请重新插拔转换器。"}));
    EXPECT_EQ(Prompter.Messages[0].Icon, MessageIcon::Exclamation);
}

// An editor whose key table did not load at start sends nothing: the
// converter would get zeros where the keys should be.
class DeviceUiWithoutKeyTable : public DeviceUiTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        Use(m_link, m_clock);
        Start(/*withKeyTable=*/false);
    }
};

TEST_F(DeviceUiWithoutKeyTable, SendIsRefusedAndSaysWhy)
{
    Prompter.Messages.clear(); // "Load KeyTable Error!" at start
    Send(Form(), 0, true);
    EXPECT_EQ(Texts(), QStringList({"KeyTable Error!!\n键表无法载入。\n没有发送任何内容。"}));
    EXPECT_TRUE(m_emulator.Received.empty());
}

// A converter that cannot be opened is no longer passed over in silence.
TEST_F(DeviceUiTest, SendToABusyConverterSaysSoWithTheCause)
{
    m_emulator.Faults.OpenFails = OpenError::Busy;
    Send(Form(), 0, true);
    EXPECT_EQ(Texts(), QStringList({"无法找到设备！！\n原因：转换器正被其他程序占用"}));
    EXPECT_EQ(Prompter.Messages[0].Icon, MessageIcon::Exclamation);
    EXPECT_TRUE(m_emulator.Received.empty());
}

TEST_F(DeviceUiTest, NoConverterShowsOnlyItsMessageWhileSlotBox1019IsDisabled)
{
    m_emulator.Faults.Absent = true;
    std::vector<bool> enabledWhileShown;
    Prompter.WhileShown = [&](const QString&) {
        enabledWhileShown.push_back(Form()->Box(kBusyBox)->isEnabled());
    };

    Send(Form(), 0);

    EXPECT_EQ(Texts(), QStringList({"没有找到设备！"}));
    EXPECT_EQ(Prompter.Messages[0].Icon, MessageIcon::Exclamation);
    EXPECT_EQ(enabledWhileShown, std::vector<bool>({false}));
    EXPECT_TRUE(Form()->Box(kBusyBox)->isEnabled());
}

TEST_F(DeviceUiTest, WhileACommandRunsTheEditorTakesNoInput)
{
    int dialogsWhileShown = -1;
    bool closedWhileShown = true;
    SyncResult syncWhileShown;
    Prompter.WhileShown = [&](const QString&) {
        QTest::mouseClick(Form()->SendButton(), Qt::LeftButton); // would ask for a key map
        closedWhileShown = Frame()->close();
        m_app->OnSync(); // a second command: nothing runs
        dialogsWhileShown = Prompter.KeyMapDialogs;
    };

    Send(Form(), 0);

    EXPECT_EQ(dialogsWhileShown, 1);
    EXPECT_FALSE(closedWhileShown);
    EXPECT_TRUE(Frame()->isVisible());
    EXPECT_EQ(Commands(), std::vector<std::uint8_t>({0x11, 0x12}));
    EXPECT_EQ(Texts(), QStringList({"完成"}));
}

// A clock on which the flow's first wait goes on until the GUI thread has run
// a timer, and which notes the threads that wait on it.
class ResponsivenessClock final : public Clock {
public:
    std::uint32_t TickMs() override { return m_fake.TickMs(); }
    void SleepMs(std::uint32_t ms) override
    {
        SleptOn = std::this_thread::get_id();
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!TimerFired && std::chrono::steady_clock::now() < limit)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        m_fake.SleepMs(ms);
    }
    std::atomic<bool> TimerFired{false};
    std::atomic<std::thread::id> SleptOn{};

private:
    FakeClock m_fake;
};

TEST_F(DeviceUiTest, TheFlowRunsOffTheGuiThreadWhichKeepsHandlingEvents)
{
    ResponsivenessClock clock;
    EmulatorLink link(m_emulator, clock);
    m_app.reset();
    Use(link, clock);
    Start(false);
    // While the sync waits, a busy bar in the status bar shows that it is at work.
    bool busyShown = false;
    QTimer::singleShot(0, [&] {
        clock.TimerFired = true;
        const auto* busy =
            Frame()->statusBar()->findChild<QProgressBar*>(QString::fromLatin1(DeviceSession::kSyncBusyName));
        busyShown = busy && busy->isVisible() && busy->maximum() == 0;
    });

    m_app->OnSync();

    EXPECT_TRUE(clock.TimerFired);
    EXPECT_TRUE(busyShown);
    EXPECT_EQ(Frame()->findChild<QProgressBar*>(QString::fromLatin1(DeviceSession::kSyncBusyName)), nullptr);
    EXPECT_NE(clock.SleptOn.load(), std::thread::id());
    EXPECT_NE(clock.SleptOn.load(), std::this_thread::get_id());
    EXPECT_TRUE(Prompter.Messages.empty());
    EXPECT_EQ(Titles(), QStringList({"Keymap1", "SynKeymap1.km", "SynKeymap2.km"}));
}

// --- 同步 -----------------------------------------------------------------------

TEST_F(DeviceUiTest, SyncOpensBothWindowsWithTheConvertersKeysAndBringsKeyMap1ToTheTop)
{
    FillConverter();
    const QString keyA = SlotText(Docs()[0], 1014);
    const QString keyB = SlotText(Docs()[1], 1003);
    ASSERT_FALSE(keyA.isEmpty());
    // The files go under the current directory of the moment, not of start-up.
    ASSERT_TRUE(QDir().mkdir(Path(QStringLiteral("elsewhere"))));
    ASSERT_TRUE(QDir::setCurrent(Path(QStringLiteral("elsewhere"))));
    const QString file1 = Path(QStringLiteral("elsewhere/TemporaryFiles/SynKeymap1.km"));

    m_app->OnSync();

    EXPECT_TRUE(Prompter.Messages.empty());
    // No message box, but the status bar and a screen reader say it is done.
    EXPECT_EQ(Frame()->statusBar()->currentMessage(), QStringLiteral("同步完成：已读出转换器的两个键映射"));
    EXPECT_EQ(LastAnnouncement(Frame()), Frame()->statusBar()->currentMessage());
    EXPECT_EQ(Commands(), std::vector<std::uint8_t>({0x81, 0x82, 0x83, 0x84}));
    ASSERT_EQ(Titles(), QStringList({"Keymap1", "Keymap2", "SynKeymap1.km", "SynKeymap2.km"}));
    KeyMapDocument* sync1 = Docs()[2];
    KeyMapDocument* sync2 = Docs()[3];
    EXPECT_EQ(SlotText(sync1, 1014), keyA);
    EXPECT_EQ(SlotText(sync1, 1003), SlotText(Docs()[0], 1003)); // nothing there in key map 1
    EXPECT_EQ(SlotText(sync2, 1003), keyB);
    EXPECT_EQ(QFileInfo(sync1->FilePath()).canonicalFilePath(), QFileInfo(file1).canonicalFilePath())
        << "bound like any opened file";
    EXPECT_EQ(Doc(), sync1);
    EXPECT_TRUE(QFile::exists(Path(QStringLiteral("elsewhere/TemporaryFiles/SynKeymap2.km"))));
    EXPECT_FALSE(QFile::exists(SyncFile(1)));
}

TEST_F(DeviceUiTest, ASecondSyncReloadsBothWindowsAndOpensNone)
{
    FillConverter();
    m_app->OnSync();
    KeyMapDocument* sync1 = Docs()[2];
    const QString keyA = SlotText(sync1, 1014);
    FormOf(sync1)->AssignKeyCode(0x43, 14); // C, not saved
    m_app->BringToTop(Docs()[0]);
    Prompter.SaveChangesAnswers.push_back(SaveChoice::Discard); // the changed window asks first

    Prompter.SaveChangesAnswers.push_back(SaveChoice::Discard); // asked first: the change goes
    m_app->OnSync();

    EXPECT_EQ(Prompter.SaveChangesAsked, std::vector<QString>{QStringLiteral("SynKeymap1.km")});
    EXPECT_TRUE(Prompter.Messages.empty());
    EXPECT_EQ(Titles(), QStringList({"Keymap1", "Keymap2", "SynKeymap1.km", "SynKeymap2.km"}));
    EXPECT_EQ(SlotText(sync1, 1014), keyA);
    EXPECT_EQ(sync1->FilePath(), QString()); // a reloaded window is bound to no file
    EXPECT_FALSE(sync1->IsModified());
    EXPECT_EQ(Doc(), sync1);
}

// After a verified send, a sync titles the window of that memory by what it
// holds, and the next sync finds the same windows again.
TEST_F(DeviceUiTest, AfterAVerifiedSendASyncTitlesTheWindowByWhatTheMemoryHolds)
{
    Form()->AssignKeyCode(0x41, 14);
    Send(Form(), 0, true); // key map 1, verified
    ASSERT_EQ(Texts(), QStringList({"完成，已校验"}));
    m_clock.Advance(kSendGuardMs + 1);

    m_app->OnSync();
    const QStringList titles({"Keymap1", "存储 1：Keymap1", "SynKeymap2.km"});
    ASSERT_EQ(Titles(), titles);

    m_app->OnSync();
    EXPECT_EQ(Titles(), titles) << "the same two windows, none new";
}

TEST_F(DeviceUiTest, OfTwoWindowsOfKeyMap2OnlyTheLaterIsReloaded)
{
    FillConverter(); // windows Keymap1 and Keymap2
    const QString keyB = SlotText(Docs()[1], 1003);
    m_app->OnFileNew();
    for (KeyMapDocument* document : {Docs()[1], Docs()[2]}) {
        document->SetSync({2, true}); // as a sync leaves them
        document->SetTitle(QStringLiteral("SynKeymap2.km"));
    }
    FormOf(Docs()[1])->AssignKeyCode(0x44, 3); // D in the earlier one

    m_app->OnSync();

    ASSERT_EQ(Titles(), QStringList({"Keymap1", "SynKeymap2.km", "SynKeymap2.km", "SynKeymap1.km"}));
    EXPECT_NE(SlotText(Docs()[1], 1003), keyB); // untouched
    EXPECT_EQ(SlotText(Docs()[2], 1003), keyB); // reloaded
    EXPECT_EQ(Doc(), Docs()[3]);
}

TEST_F(DeviceUiTest, AFailedSyncTouchesNoWindowAndNoFile)
{
    struct Case {
        const char* Name;
        EmulatorFaults Faults;
        QStringList Shown;
    };
    EmulatorFaults absent;
    absent.Absent = true;
    EmulatorFaults silent;
    silent.SilentOn = {0x83};
    silent.Quiet = true;
    const Case cases[] = {{"absent", absent, {"没有找到设备！", "同步失败"}},
                          {"silent on 0x83", silent, {"同步失败\n原因：转换器没有及时应答"}}};

    const QByteArray before = "[Key_One]\r\nOder=1,2\r\n";
    WriteFile(SyncFile(1), before);
    Docs()[0]->SetSync({1, true}); // as a sync leaves it
    Docs()[0]->SetTitle(QStringLiteral("SynKeymap1.km"));
    Form()->AssignKeyCode(0x41, 14);
    const QString shownKey = SlotText(Docs()[0], 1014);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        m_emulator.Faults = c.Faults;
        Prompter.Messages.clear();
        const std::uint32_t start = m_clock.TickMs();

        m_app->OnSync();

        EXPECT_EQ(Texts(), c.Shown);
        EXPECT_EQ(Prompter.Messages.back().Icon, MessageIcon::Exclamation);
        EXPECT_LE(m_clock.TickMs() - start, 3 * (kReplyPauseMs + kReplyTimeoutMs));
        EXPECT_EQ(ReadAll(SyncFile(1)), before);
        EXPECT_FALSE(QFile::exists(SyncFile(2)));
        EXPECT_EQ(Titles(), QStringList({"SynKeymap1.km"}));
        EXPECT_EQ(SlotText(Docs()[0], 1014), shownKey);
    }
}

// --- 加载 Bin -------------------------------------------------------------------

TEST_F(DeviceUiTest, LoadBinSendsEveryPieceWithTheProgressBarUpUntilTheMessageIsDismissed)
{
    for (const int length : {47, 100}) {
        SCOPED_TRACE(length);
        const QString file = Path(QStringLiteral("firmware.bin"));
        WriteFile(file, QByteArray(length, '\x5A'));
        m_emulator.Received.clear();
        Prompter.Messages.clear();
        Prompter.OpenAnswers.push_back(file);
        Prompter.BinAnswers.push_back(true);
        QRect geometryWhileShown;
        int maximumWhileShown = -1;
        int valueWhileShown = -1;
        bool visibleWhileShown = false;
        Prompter.WhileShown = [&](const QString&) {
            auto* bar = Frame()->findChild<QProgressBar*>(QString::fromLatin1(QtFlowUi::kProgressName),
                                                          Qt::FindDirectChildrenOnly);
            if (!bar)
                return;
            geometryWhileShown = bar->geometry();
            maximumWhileShown = bar->maximum();
            valueWhileShown = bar->value();
            visibleWhileShown = bar->isVisible();
        };

        m_app->OnLoadBin();

        EXPECT_EQ(m_emulator.Received.size(), static_cast<std::size_t>(length / 47 + 2));
        EXPECT_EQ(m_emulator.Received.back()[1], 0xCD);
        EXPECT_EQ(Texts(), QStringList({"完成"}));
        EXPECT_TRUE(visibleWhileShown);
        EXPECT_EQ(geometryWhileShown, QRect(QPoint(30, 500), QPoint(599, 539)));
        if (length > 0) {
            EXPECT_EQ(maximumWhileShown, length / 47);
            EXPECT_EQ(valueWhileShown, maximumWhileShown); // full under "完成"
        }
        EXPECT_EQ(Frame()->findChild<QProgressBar*>(), nullptr);
        EXPECT_EQ(Prompter.BinQuestions.last(), QStringLiteral("firmware.bin %1").arg(length));
    }
}

// Before a transfer the user confirms the file, named with its size; 取消
// sends nothing. Files the transfer refuses are refused without a question.
TEST_F(DeviceUiTest, LoadBinAsksFirstAndRefusesOtherEndingsEmptyFilesAndACancelledDialog)
{
    WriteFile(Path(QStringLiteral("a.BIN")), QByteArray(10, '\x01'));
    WriteFile(Path(QStringLiteral("empty.bin")), QByteArray());
    WriteFile(Path(QStringLiteral("fw.bin")), QByteArray(10, '\x01'));
    Prompter.BinAnswers.push_back(false);
    struct Case {
        std::optional<QString> Answer;
        QStringList Shown;
    };
    const Case cases[] = {
        {std::nullopt, {}},
        {Path(QStringLiteral("a.BIN")), {"这不是 Zorvat Bin 文件\n文件名必须以小写的“.bin”结尾。"}},
        {Path(QStringLiteral("empty.bin")), {"这个 Bin 文件是空的，没有发送。"}},
        {Path(QStringLiteral("fw.bin")), {}}, // 取消
    };
    bool barWhileShown = false;
    Prompter.WhileShown = [&](const QString&) {
        barWhileShown = Frame()->findChild<QProgressBar*>() != nullptr;
    };
    for (const Case& c : cases) {
        Prompter.Messages.clear();
        Prompter.OpenAnswers.push_back(c.Answer);
        m_app->OnLoadBin();
        EXPECT_EQ(Texts(), c.Shown);
    }
    EXPECT_TRUE(m_emulator.Received.empty());
    EXPECT_FALSE(barWhileShown);
    EXPECT_EQ(Prompter.BinQuestions, QStringList({"fw.bin 10"}));
}

// With Qt's own message boxes: each box of a command takes its key press while
// the rest of the editor takes none, and the boxes come in the flow's order.
TEST_F(EditorTest, TheCommandsMessageBoxesTakeInputInTheFlowsOrder)
{
    InstallKeyTable();
    FakeClock clock;
    Emulator emulator;
    emulator.Faults.Absent = true;
    EmulatorLink link(emulator, clock);
    QtPrompter boxes;
    m_app = std::make_unique<Application>(boxes);
    m_app->SetDevice([&link](Clock&, Message*) { return DeviceConnection::Borrow(link, false, std::cerr); },
                     &clock);
    ASSERT_TRUE(m_app->InitInstance());

    QStringList answered;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        answered << box->windowTitle() + QStringLiteral(": ") + box->text();
        QTest::keyClick(box, Qt::Key_Return);
    });
    answer.start(10);

    m_app->OnSync();

    EXPECT_EQ(answered,
              QStringList({"Zorvat Converter 3.0: 没有找到设备！", "Zorvat Converter 3.0: 同步失败"}));
}

// --- the converter status pane ---------------------------------------------------

// The pane follows the emulated converter being plugged in, made inaccessible
// and unplugged, polled off the GUI thread.
TEST(ConverterStatusPaneTest, FollowsPluggingAndUnplugging)
{
    const QString dir =
        QDir::tempPath() + QStringLiteral("/zorvat-status-pane-%1").arg(QCoreApplication::applicationPid());
    QDir().mkpath(dir);
    const QString state = dir + QStringLiteral("/converter.json");
    const auto setFaults = [&](const char* faults) {
        QFile next(state + QStringLiteral(".next"));
        ASSERT_TRUE(next.open(QIODevice::WriteOnly));
        next.write(QByteArray("{\"faults\": ") + faults + "}");
        next.close();
        QFile::remove(state);
        ASSERT_TRUE(next.rename(state));
    };
    setFaults("{}");
    {
        ConverterStatusPane pane(ConnectionFromSpec(QStringLiteral("emulator:") + state, false), nullptr, 10);
        QTRY_COMPARE_WITH_TIMEOUT(pane.text(), QStringLiteral("转换器：已连接"), 5000);
        // Nothing sent from this computer yet: both memories unknown.
        EXPECT_TRUE(pane.toolTip().contains(QStringLiteral("存储 1：未知；存储 2：未知")))
            << pane.toolTip().toStdString();
        setFaults(R"({"openError": "permission"})");
        QTRY_COMPARE_WITH_TIMEOUT(pane.text(), QStringLiteral("转换器：无法访问"), 5000);
        EXPECT_TRUE(pane.toolTip().contains(QStringLiteral("udevadm")));
        setFaults(R"({"absent": true})");
        QTRY_COMPARE_WITH_TIMEOUT(pane.text(), QStringLiteral("转换器：未连接"), 5000);
    }
    QDir(dir).removeRecursively();
}

// An editor on an emulator's state file holds the file's lock only while a
// command runs: between commands other programs and the status pane read and
// change the file, and the editor's exit never waits for the lock.
TEST_F(EditorTest, AStateFileIsFreeBetweenCommandsAndThePaneFollowsIt)
{
    const QString state = Path("converter.json");
    const QString spec = QStringLiteral("emulator:") + state;
    InstallKeyTable();
    m_app = std::make_unique<Application>(Prompter);
    m_app->SetDevice(ConnectionFromSpec(spec, false));
    m_app->SetStatusMonitor(ConnectionFromSpec(spec, false, ConnectionUse::Looks));
    ASSERT_TRUE(m_app->InitInstance());
    auto* pane = Frame()->findChild<ConverterStatusPane*>();
    ASSERT_NE(pane, nullptr);
    QTRY_COMPARE_WITH_TIMEOUT(pane->text(), QStringLiteral("转换器：已连接"), 5000);

    Prompter.KeyMapChoices.push_back(KeyMapChoice{0, false});
    m_app->OnSendToDevice(Form());
    ASSERT_EQ(Prompter.Messages.size(), 1u);
    EXPECT_EQ(Prompter.Messages[0].Text, QStringLiteral("完成"));

    EXPECT_FALSE(QFileInfo::exists(state + QStringLiteral(".lock"))); // no lock file left behind
    Message lockWhy;
    EXPECT_NE(FileLock::Acquire(ToFsPath(state), 0, &lockWhy), nullptr) << lockWhy.Render();
    std::string why;
    // Another program unplugs the converter meanwhile.
    SystemClock clock;
    {
        Message cannot;
        auto other = EmulatorLink::FromStateFile(ToFsPath(state), clock, &cannot);
        ASSERT_NE(other, nullptr) << cannot.Render();
        EXPECT_EQ(other->State().Received.size(), 2u); // the send's two reports are in the file
        other->State().Faults.Absent = true;
        ASSERT_TRUE(other->Save(&cannot)) << cannot.Render();
    }
    QTRY_COMPARE_WITH_TIMEOUT(pane->text(), QStringLiteral("转换器：未连接"), 5000);
    m_app.reset(); // the pane's thread and the session end without waiting for a lock
}

// --- the choice dialog ---------------------------------------------------------

TEST(KeyMapSelDlgTest, OpensOnKeyMap1AndGivesTheCheckedButton)
{
    MemoryChoiceDialog dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("键映射选择"));
    EXPECT_EQ(dialog.size(), QSize(326, 167)); // 217 x 103 dialog units
    ASSERT_TRUE(dialog.Radio(0) && dialog.Radio(1));
    EXPECT_EQ(dialog.Radio(0)->text(), QStringLiteral("写入键映射 1"));
    EXPECT_EQ(dialog.Radio(1)->text(), QStringLiteral("写入键映射 2"));
    EXPECT_TRUE(dialog.Radio(0)->isChecked());
    auto* ok = dialog.findChild<QPushButton*>(QStringLiteral("button1"));
    ASSERT_NE(ok, nullptr);
    EXPECT_TRUE(ok->isDefault());

    dialog.Radio(1)->setChecked(true);
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.m_nKeyMap, 1);
}

// "写入后校验" is on the first time, then as last confirmed.
TEST(KeyMapSelDlgTest, VerifyBoxIsOnByDefaultAndRemembered)
{
    QSettings().remove(QString::fromLatin1(MemoryChoiceDialog::kVerifySetting));
    {
        MemoryChoiceDialog dialog;
        ASSERT_NE(dialog.VerifyBox(), nullptr);
        EXPECT_EQ(dialog.VerifyBox()->text(), QStringLiteral("写入后校验"));
        EXPECT_TRUE(dialog.VerifyBox()->isChecked());
        dialog.VerifyBox()->setChecked(false);
        dialog.accept();
        EXPECT_FALSE(dialog.m_bVerify);
    }
    {
        MemoryChoiceDialog dialog;
        EXPECT_FALSE(dialog.VerifyBox()->isChecked());
        dialog.reject(); // a cancelled dialog keeps the setting
    }
    MemoryChoiceDialog dialog;
    EXPECT_FALSE(dialog.VerifyBox()->isChecked());
    dialog.VerifyBox()->setChecked(true);
    dialog.accept();
    EXPECT_TRUE(MemoryChoiceDialog().VerifyBox()->isChecked());
    QSettings().remove(QString::fromLatin1(MemoryChoiceDialog::kVerifySetting));
}

} // namespace
} // namespace zorvat::test
