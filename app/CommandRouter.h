// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
// Where the editor's commands meet what they do: every command of the command
// table, and the window list and bar customisation of the bars' menus, is
// connected here to its handler: one the application hands in, or one on the
// main window or the active key map window's document or form.
#pragma once

#include <QObject>
#include <QSet>
#include <QString>

#include <functional>

namespace zorvat {
class KeyMapForm;
class MainWindow;
class KeyMapDocument;
} // namespace zorvat

class TestModeSwitch;

// The commands the application carries out: documents, the converter, help.
struct ApplicationCommands {
    std::function<void()> FileNew;
    std::function<void()> FileOpen;
    std::function<void()> FileNewFromTemplate;
    std::function<void()> FileImport;
    std::function<void(const QString& path)> RecentFile;
    std::function<void(zorvat::KeyMapDocument* document)> SaveAsTemplate;
    std::function<void(zorvat::KeyMapForm* form)> SendToDevice;
    std::function<void()> Sync;
    std::function<void()> LoadBin;
    std::function<void()> HelpSupport;
    std::function<void()> HelpAbout;
    std::function<void()> HelpDiagnosis;
};

class CommandRouter : public QObject {
    Q_OBJECT
public:
    // Connects the actions of `frame`; a child of `frame`.
    CommandRouter(const ApplicationCommands& app, zorvat::MainWindow& frame);

    // Whether a command number is connected to a handler.
    bool Routes(int commandId) const { return m_routed.contains(commandId); }
    // The switch behind 视图 → 测试键映射.
    TestModeSwitch* TestMode() const { return m_testMode; }

private:
    void Route(int commandId, std::function<void()> handler);
    // A checkable command: `handler` follows its check mark, however it changes.
    void RouteToggle(int commandId, std::function<void(bool)> handler);
    // A command on the active window's document; nothing without one.
    void RouteToDocument(int commandId, std::function<void(zorvat::KeyMapDocument&)> handler);

    zorvat::MainWindow& m_frame;
    QSet<int> m_routed;
    TestModeSwitch* m_testMode = nullptr;
};
