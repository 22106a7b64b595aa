// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
// The application object: start-up and shut-down, the key table, the key map
// document template, and the commands New, Open, 发送到设备, Sync, Load Bin,
// Support and About.
#pragma once

#include "device/ui/DeviceSession.h"
#include "keymap/KeyMapTemplates.h"
#include "keytable/KeyTable.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>
#include <string>

namespace zorvat {
class KeyMapForm;
class DocumentTemplate;
class MainWindow;
class KeyMapDocument;
} // namespace zorvat

class CommandRouter;
class TestModeSwitch;
namespace zorvat {
class Clock;
class Prompter;
} // namespace zorvat

namespace zorvat {

class Application : public QObject {
    Q_OBJECT
public:
    explicit Application(zorvat::Prompter& prompter, QObject* parent = nullptr);
    ~Application() override;

    // The start-up sequence: the template, the main window, the key table
    // ("Load KeyTable Error!" when it cannot be read whole; the editor goes on
    // with what was read), the commands connected, the work folders, one empty
    // key map window "Keymap1" in front (or a window for each of `files`, the
    // first in front; Keymap1 when none of them opens), and the main window
    // shown. False ends the process.
    bool InitInstance(bool showMainWindow = true, const QStringList& files = {});
    // Shut-down; the process exit code.
    int ExitInstance();

    // "Save" and "TemporaryFiles" under the current directory; nothing is done
    // or reported for a name that exists already or cannot be made.
    void CreateWorkFolders();

    void OnFileNew();
    void OnFileOpen();
    // 导入…: a GIMX configuration or a key map's JSON or CSV form into a new
    // untitled window (one undo step), then what was not carried; a file
    // refused opens no window and says why.
    void OnFileImport();
    // Opens a ".km" file in a new window (another ending is refused with a
    // message); null when nothing was opened.
    KeyMapDocument* OpenKeyMapFile(const QString& path);
    // 文件 → 从模板新建…: the template choice, then a new untitled window (bound
    // to no file, so that 保存 asks for a name) holding the template's key map.
    void OnFileNewFromTemplate();
    // 文件 → 另存为模板…: asks a name and saves the window's key map as the
    // user's own template (asking before it replaces one of that name).
    void OnSaveAsTemplate(KeyMapDocument* document);
    // Where the templates are (by default the installed ones and the user's).
    void SetTemplateFolders(zorvat::TemplateFolders folders) { m_templateFolders = std::move(folders); }
    // An item of 最近的文件: a file that has gone is removed with a message.
    void OnRecentFile(const QString& path);
    // "发送到设备" of a key map window's form: the key map choice, then the
    // send, with the box the form names disabled meanwhile.
    void OnSendToDevice(KeyMapForm* form);
    // Sync reads both key maps from the converter into the two sync files and
    // opens or reloads their windows; Load Bin sends a ".bin" file.
    void OnSync();
    void OnLoadBin();
    void OnHelpSupport();
    void OnHelpAbout();
    // 帮助 → 转换器诊断… and a click on the status pane: the diagnosis dialog
    // (one at a time) on the device commands' connection.
    void OnHelpDiagnosis();

    MainWindow* MainFrame() const { return m_mainFrame; }
    DocumentTemplate* KeymapTemplate() const { return m_pKeymapTemplate; }
    // The key table of every key map window, for the whole run.
    const zorvat::KeyTable& GetKeyTable() const { return m_keyTable; }
    // The commands' connections (made by InitInstance).
    CommandRouter* Router() const;
    TestModeSwitch* TestMode() const;
    zorvat::Prompter& GetPrompter() const { return m_prompter; }
    // The converter link of the device commands (made by InitInstance).
    zorvat::DeviceSession* Device() const { return m_mainFrame ? m_device : nullptr; }

    // Brings a document's window to the top of the window area.
    void BringToTop(KeyMapDocument* document);

    // The converter the device commands talk to and the clock they run on
    // (set before InitInstance; by default the real converter over USB and the
    // system clock, which `clock` replaces when given).
    void SetDevice(zorvat::ConnectionFactory factory, zorvat::Clock* clock = nullptr);
    // A status bar pane that follows whether a converter is there, probing
    // through connections `factory` makes (each one of its own: the probes
    // run on a thread of their own). Without it the editor shows no pane.
    // With `follow` false the pane stays at "未连接": for a run that ends at its
    // first paint (--screenshot), which would stop the following as it starts.
    void SetStatusMonitor(zorvat::ConnectionFactory factory, bool follow = true)
    {
        m_statusFactory = std::move(factory);
        m_followConverter = follow;
    }

private:
    bool LoadKeyTable();

    zorvat::Prompter& m_prompter;
    zorvat::KeyTable m_keyTable;
    DocumentTemplate* m_pKeymapTemplate = nullptr;
    QPointer<MainWindow> m_mainFrame;
    QPointer<CommandRouter> m_router;          // a child of the main window
    zorvat::DeviceSession* m_device = nullptr; // a child of the main window
    zorvat::ConnectionFactory m_connectionFactory;
    zorvat::ConnectionFactory m_statusFactory;
    bool m_followConverter = true;
    zorvat::TemplateFolders m_templateFolders = zorvat::DefaultTemplateFolders();
    std::unique_ptr<zorvat::Clock> m_systemClock;
    zorvat::Clock* m_clock;
};

} // namespace zorvat
