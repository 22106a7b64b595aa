// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
#include "app/Application.h"

#include "app/AboutDialog.h"
#include "app/AppSettings.h"
#include "app/CommandRouter.h"
#include "app/DocumentTemplate.h"
#include "app/KeyMapWindow.h"
#include "app/MainWindow.h"
#include "device/Clock.h"
#include "device/DeviceFlows.h"
#include "device/MemoryRecords.h"
#include "device/ui/ConverterStatusPane.h"
#include "device/ui/DeviceSession.h"
#include "device/ui/DiagnosisDialog.h"
#include "keymap/KeyMapFile.h"
#include "keymap/ui/KeyMapDocument.h"
#include "keymap/ui/KeyMapForm.h"
#include "keymap/ui/KeyMapImport.h"
#include "keymap/ui/PictureCache.h"
#include "qtutils/FirstPaint.h"
#include "qtutils/Prompter.h"
#include "qtutils/QtText.h"

#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMdiArea>
#include <QStatusBar>
#include <QUrl>

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

using namespace zorvat;

Application::Application(zorvat::Prompter& prompter, QObject* parent)
    : QObject(parent), m_prompter(prompter),
      m_connectionFactory(ConnectionFromSpec(QStringLiteral("usb"), false)),
      m_systemClock(std::make_unique<SystemClock>()), m_clock(m_systemClock.get())
{
}

void Application::SetDevice(ConnectionFactory factory, Clock* clock)
{
    m_connectionFactory = std::move(factory);
    if (clock)
        m_clock = clock;
}

Application::~Application()
{
    delete m_mainFrame.data();
}

bool Application::InitInstance(bool showMainWindow, const QStringList& files)
{
    m_pKeymapTemplate = new DocumentTemplate(m_keyTable, m_prompter, this);
    connect(m_pKeymapTemplate, &DocumentTemplate::DocumentOpened, this, [this](const QString& path) {
        if (m_mainFrame)
            m_mainFrame->AddRecentFile(path);
    });
    connect(m_pKeymapTemplate, &DocumentTemplate::SendRequested, this, &Application::OnSendToDevice);
    connect(m_pKeymapTemplate, &DocumentTemplate::DocumentCreated, this, [this](KeyMapDocument* document) {
        connect(document, &KeyMapDocument::FileUsed, this, [this](const QString& path) {
            if (m_mainFrame)
                m_mainFrame->AddRecentFile(path);
        });
    });

    auto* frame = new MainWindow;
    if (!frame->LoadFrame()) {
        delete frame;
        return false;
    }
    m_mainFrame = frame;
    LoadKeyTable();
    m_pKeymapTemplate->SetMainFrame(frame);
    m_device = new DeviceSession(m_prompter, frame, m_connectionFactory, *m_clock);
    if (m_statusFactory) {
        // The pane says "未连接" in the first picture of the window; following
        // the converter (a thread of its own, USB enumeration) starts after it.
        auto* pane = new ConverterStatusPane(m_statusFactory, frame, 1000, false);
        frame->statusBar()->addPermanentWidget(pane);
        if (m_followConverter)
            new FirstPaint(frame, [pane] { pane->StartMonitor(); });
        connect(pane, &ConverterStatusPane::Clicked, this, &Application::OnHelpDiagnosis);
    }
    m_router = new CommandRouter(
        {
            .FileNew = [this] { OnFileNew(); },
            .FileOpen = [this] { OnFileOpen(); },
            .FileNewFromTemplate = [this] { OnFileNewFromTemplate(); },
            .FileImport = [this] { OnFileImport(); },
            .RecentFile = [this](const QString& path) { OnRecentFile(path); },
            .SaveAsTemplate = [this](KeyMapDocument* document) { OnSaveAsTemplate(document); },
            .SendToDevice = [this](KeyMapForm* form) { OnSendToDevice(form); },
            .Sync = [this] { OnSync(); },
            .LoadBin = [this] { OnLoadBin(); },
            .HelpSupport = [this] { OnHelpSupport(); },
            .HelpAbout = [this] { OnHelpAbout(); },
            .HelpDiagnosis = [this] { OnHelpDiagnosis(); },
        },
        *frame);

    CreateWorkFolders();

    // Files named on the command line (a file manager's "open with") each get
    // a window; a file that cannot be opened says why, as 打开 does.
    KeyMapDocument* first = nullptr;
    for (const QString& file : files) {
        KeyMapDocument* document = OpenKeyMapFile(file);
        if (!first)
            first = document;
    }
    if (!first)
        first = m_pKeymapTemplate->OpenDocumentFile(std::nullopt, true);
    if (first)
        BringToTop(first);

    if (showMainWindow)
        frame->show();
    return true;
}

int Application::ExitInstance()
{
    return 0;
}

void Application::CreateWorkFolders()
{
    std::error_code ec;
    const std::filesystem::path here = std::filesystem::current_path(ec);
    if (ec)
        return;
    for (const char* name : {"Save", "TemporaryFiles"}) {
        const std::filesystem::path folder = here / name;
        std::error_code exists;
        if (std::filesystem::symlink_status(folder, exists).type() != std::filesystem::file_type::not_found)
            continue; // a file or folder of that name is there already
        std::error_code ignored;
        std::filesystem::create_directory(folder, ignored);
    }
}

bool Application::LoadKeyTable()
{
    Message error;
    if (m_keyTable.LoadFromFile(LocateKeyTable(), &error))
        return true;
    m_prompter.Message(m_mainFrame, QStringLiteral("Load KeyTable Error!"));
    return false;
}

CommandRouter* Application::Router() const
{
    return m_router;
}

TestModeSwitch* Application::TestMode() const
{
    return m_router ? m_router->TestMode() : nullptr;
}

void Application::BringToTop(KeyMapDocument* document)
{
    m_pKeymapTemplate->BringToTop(document);
}

void Application::OnFileNew()
{
    m_pKeymapTemplate->OpenDocumentFile(std::nullopt, true);
}

void Application::OnFileOpen()
{
    const std::optional<QString> chosen =
        //: File type filter in the Open dialog.
        m_prompter.OpenFile(m_mainFrame, {tr("Zorvat 文件 (*.km *.cb)")}, DialogFolder::KeyMaps);
    if (!chosen)
        return;
    OpenKeyMapFile(*chosen);
}

void Application::OnFileNewFromTemplate()
{
    const TemplateList list = ListTemplates(m_templateFolders);
    const std::optional<std::size_t> chosen = m_prompter.ChooseTemplate(m_mainFrame, list);
    if (!chosen || *chosen >= list.Templates.size())
        return;
    const KeyMapTemplate& entry = list.Templates[*chosen];
    KeyMap map;
    Message why;
    if (!ReadTemplate(entry.Path, map, &why)) {
        m_prompter.Message(
            m_mainFrame,
            //: Message box when a template cannot be used; %1 is the template's name, %2 the reason.
            tr("无法使用模板“%1”。\n%2").arg(ToQString(entry.Name), ToQString(why.Render())),
            MessageIcon::Exclamation);
        return;
    }
    if (KeyMapDocument* document = m_pKeymapTemplate->OpenDocumentFile(std::nullopt, true))
        document->StartFrom(map);
}

void Application::OnSaveAsTemplate(KeyMapDocument* document)
{
    if (!document)
        return;
    // A box that fails its check says so and keeps the focus: nothing is asked.
    const std::optional<KeyMap> map = document->CheckedKeyMap();
    if (!map)
        return;
    const std::optional<QString> answer = m_prompter.AskTemplateName(m_mainFrame);
    if (!answer)
        return;
    const QString name = answer->trimmed();
    const std::string utf8 = ToUtf8(name);
    if (const std::optional<Message> bad = CheckTemplateName(utf8)) {
        m_prompter.Message(m_mainFrame, ToQString(bad->Render()), MessageIcon::Exclamation);
        return;
    }
    std::error_code ec;
    if (std::filesystem::exists(UserTemplatePath(m_templateFolders, utf8), ec) &&
        !m_prompter.AskReplaceWindow(
            m_mainFrame,
            /*: Message box asking whether to replace a user template; %1 is the template's name. */ tr(
                "已经有名为“%1”的模板。要替换它吗？")
                .arg(name)))
        return;
    Message why;
    if (!SaveUserTemplate(m_templateFolders, utf8, *map, &why)) {
        //: Message box when a template cannot be saved; %1 is the template's name, %2 the reason.
        m_prompter.Message(m_mainFrame, tr("无法保存模板“%1”。\n%2").arg(name, ToQString(why.Render())),
                           MessageIcon::Exclamation);
        return;
    }
    //: Status bar after the key map was saved as a template; %1 is the template's name.
    m_mainFrame->Report(tr("已另存为模板：%1").arg(name));
}

void Application::OnFileImport()
{
    const std::optional<QString> chosen =
        m_prompter.OpenFile(m_mainFrame, zorvat::ImportFilters(), DialogFolder::Current);
    if (!chosen)
        return;
    const zorvat::ImportedKeyMap imported = zorvat::ReadImportFile(*chosen, m_keyTable);
    const QString name = QFileInfo(*chosen).fileName();
    if (!imported.Map) {
        //: Message box when a file cannot be imported; %1 is the file's name, %2 the reason.
        m_prompter.Message(m_mainFrame, tr("无法导入“%1”：\n%2").arg(name, imported.Problem),
                           MessageIcon::Exclamation);
        return;
    }
    KeyMapDocument* document = m_pKeymapTemplate->OpenDocumentFile(std::nullopt, true);
    if (!document)
        return;
    document->Change({*imported.Map, zorvat::MouseValueTexts(*imported.Map)},
                     /*: Undo/redo step name (Edit > Undo/Redo) for importing a file. */ tr("导入"));
    if (!imported.Report.isEmpty())
        m_prompter.Message(
            m_mainFrame,
            //: Message box after an import; %1 is the file's name, %2 lists the settings that were left out.
            tr("已导入“%1”。以下设置无法带入键映射：\n%2").arg(name, imported.Report),
            MessageIcon::Information);
}

KeyMapDocument* Application::OpenKeyMapFile(const QString& path)
{
    if (EndsWith(ToUtf8(path), ".km")) {
        // A file one window shows already is not opened twice: that window
        // comes to the top, so two windows never save over each other.
        if (KeyMapDocument* open = m_pKeymapTemplate->FindByFile(path)) {
            BringToTop(open);
            m_mainFrame->AddRecentFile(path);
            return open;
        }
        KeyMapDocument* document = m_pKeymapTemplate->OpenDocumentFile(path, true);
        if (document)
            document->SetTitle(QFileInfo(path).fileName());
        return document;
    }
    // ".cb" files belong to a document type this editor does not have; they
    // are refused like any other ending.
    //: Message box when a file of an unknown kind is opened.
    m_prompter.Message(m_mainFrame, tr("这不是 Zorvatkey 文件"), MessageIcon::Exclamation);
    return nullptr;
}

void Application::OnRecentFile(const QString& path)
{
    std::error_code ec;
    if (!std::filesystem::exists(ToFsPath(path), ec)) {
        settings::RemoveRecentFile(path);
        m_prompter.Message(m_mainFrame,
                           //: Message box when a recent file no longer exists; %1 is the file's path.
                           tr("文件“%1”已不存在，已从最近的文件中移除。").arg(QDir::toNativeSeparators(path)),
                           MessageIcon::Exclamation);
        return;
    }
    OpenKeyMapFile(path);
}

void Application::OnSendToDevice(KeyMapForm* form)
{
    KeyMapDocument* document = form ? form->GetDocument() : nullptr;
    if (!document || !Device())
        return;
    // The settings are checked as a save checks them, typed but unsaved values
    // included; nothing is sent when one fails.
    const std::optional<KeyMap> checked = document->CheckedKeyMap();
    if (!checked)
        return;
    const std::optional<KeyMapChoice> choice = m_prompter.ChooseKeyMap(form);
    if (!choice)
        return; // nothing sent, and the 1000 ms between sends do not start
    const int memory = choice->KeyMap == 0 ? 1 : 2;
    const QPointer<KeyMapDocument> sent(document);
    const VerifyResult result = m_device->SendKeyMap(
        form, form->SendBusyBox(), MakeSendRequest(*checked, document->Table(), memory), choice->Verify);
    // A verified send is kept in the record of what the converter's memories
    // hold (the window may have closed meanwhile: its file and title then
    // are not known, and nothing is kept). A record that cannot be kept is
    // a warning in the status bar; the send stays done.
    if (result.Verified && sent) {
        MemoryRecordFile records(DefaultRecordFolder());
        const Message warning =
            NoteVerifiedSend(records, result, memory, ToUtf8(sent->FilePath()), ToUtf8(sent->GetTitle()));
        if (!warning.Empty() && m_mainFrame)
            m_mainFrame->Report(ToQString(warning.Render()));
    }
}

void Application::OnSync()
{
    if (!Device())
        return;
    // The files go under the current directory of this moment.
    std::error_code ec;
    std::filesystem::path here = std::filesystem::current_path(ec);
    if (ec)
        here = ".";
    const SyncResult result = m_device->Sync(m_keyTable, here);
    if (!result.Ok)
        return; // the flow has shown why, "同步失败" last; no file or window touched

    // Each window is titled by the file its memory holds when the record of
    // verified sends knows it ("存储 1：fps.km"), else SynKeymap1.km/SynKeymap2.km.
    Message warning;
    const MemoryRecords matched = MatchSynced(MemoryRecordFile(DefaultRecordFolder()), result, &warning);
    // A window titled by its sync file's name always asks for a name on 保存.
    std::array<std::string, 2> newTitles = {kSyncFileName1, kSyncFileName2};
    std::array<KeyMapDocument::SyncRole, 2> roles = {{{1, true}, {2, true}}};
    for (std::size_t m = 0; m < 2; ++m) {
        if (matched[m]) {
            newTitles[m] = MemoryWindowTitle(static_cast<int>(m) + 1, *matched[m]).Render();
            roles[m].AsksForName = false;
        }
    }

    // For each key map the last window showing it, else a new window.
    const QList<KeyMapDocument*> documents = m_pKeymapTemplate->Documents();
    std::vector<int> memories;
    for (KeyMapDocument* document : documents)
        memories.push_back(document->Sync().Memory);
    const SyncWindows windows = PickSyncWindows(memories);

    struct Target {
        std::optional<std::size_t> Window;
        std::filesystem::path File;
        QString Title;
        KeyMapDocument::SyncRole Role;
    };
    const Target targets[2] = {{windows.KeyMap1, result.KeyMap1File, ToQString(newTitles[0]), roles[0]},
                               {windows.KeyMap2, result.KeyMap2File, ToQString(newTitles[1]), roles[1]}};
    KeyMapDocument* first = nullptr;
    for (const Target& target : targets) {
        const QString file = QFile::decodeName(target.File.string().c_str());
        KeyMapDocument* document = nullptr;
        if (target.Window) {
            document = documents[static_cast<qsizetype>(*target.Window)];
            // A window with changes asks first; 取消 leaves it as it is.
            if (document->IsModified() && !document->SaveModified()) {
                if (!first)
                    first = document;
                continue;
            }
        }
        if (document && !document->IsClosed()) {
            document->ReloadFromFile(file, target.Title, target.Role); // the window is bound to no file
        } else {
            document = m_pKeymapTemplate->OpenDocumentFile(file, true);
            if (!document)
                return; // the open has reported why
            document->SetSync(target.Role);
            document->SetTitle(target.Title);
        }
        if (!first)
            first = document;
    }
    BringToTop(first);
    if (m_mainFrame)
        m_mainFrame->Report(
            warning.Empty()
                ? /*: Status bar after both key maps were read from the converter (File > Sync). */ tr(
                      "同步完成：已读出转换器的两个键映射")
                : /*: Status bar after both key maps were read from the converter with a warning; %1 is the
                     warning. */
                tr("同步完成：已读出转换器的两个键映射（%1）").arg(ToQString(warning.Render())));
}

void Application::OnLoadBin()
{
    if (!Device())
        return;
    // Every file is offered; the ending is checked (letter case counting) once chosen.
    const std::optional<QString> chosen = m_prompter.OpenFile(
        //: File type filter in the Load Bin dialog for firmware files.
        m_mainFrame,
        {tr("Zorvat 文件 (*.bin)"),
         //: File type filter in a file dialog that shows every file.
         tr("所有文件 (*)")},
        DialogFolder::Current);
    if (!chosen)
        return;
    // A file the transfer will take is sent only when the user confirms it,
    // named with its size; 取消 is the default. Other files are refused by the
    // transfer with its own message, without a question.
    const QFileInfo info(*chosen);
    if (EndsWith(ToUtf8(*chosen), ".bin") && info.isFile() && info.size() > 0 &&
        !m_prompter.ConfirmSendBin(m_mainFrame, info.fileName(), info.size()))
        return;
    m_device->LoadBin(ToFsPath(*chosen));
}

void Application::OnHelpSupport()
{
    // Nothing is reported when no browser takes the address.
    QDesktopServices::openUrl(QUrl(settings::SupportUrl()));
}

void Application::OnHelpAbout()
{
    AboutDialog about(m_mainFrame);
    about.exec();
}

void Application::OnHelpDiagnosis()
{
    if (!m_mainFrame)
        return;
    auto* dialog = m_mainFrame->findChild<DiagnosisDialog*>();
    if (!dialog) {
        dialog = new DiagnosisDialog(m_connectionFactory, m_mainFrame);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
    }
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
    dialog->Run();
}
