// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
#include "app/CommandRouter.h"

#include "app/CommandTable.h"
#include "app/KeyMapWindow.h"
#include "app/MainWindow.h"
#include "app/TestModeSwitch.h"
#include "keymap/ui/KeyMapDocument.h"
#include "keymap/ui/KeyMapForm.h"
#include "keymap/ui/KeyMapSharing.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QUndoGroup>

using namespace zorvat;

// Each command is connected to the action the main window made for its number. The router is the
// main window's child, so the connections end with it.
CommandRouter::CommandRouter(const ApplicationCommands& app, MainWindow& frame)
    : QObject(&frame), m_frame(frame)
{
    setObjectName(QStringLiteral("CommandRouter"));

    // The application: documents, the converter, help.
    Route(ID_FILE_NEW, app.FileNew);
    Route(ID_FILE_OPEN, app.FileOpen);
    Route(ID_FILE_NEW_FROM_TEMPLATE, app.FileNewFromTemplate);
    Route(ID_FILE_IMPORT, app.FileImport);
    Route(ID_SYNC, app.Sync);
    Route(ID_LOAD_BIN, app.LoadBin);
    Route(ID_HELP_SUPPORT, app.HelpSupport);
    Route(ID_HELP_ABOUT, app.HelpAbout);
    Route(ID_HELP_DIAGNOSIS, app.HelpDiagnosis);
    // The handler is copied into the lambda; without an active form the command does nothing.
    Route(ID_SEND_TO_DEVICE, [send = app.SendToDevice, &frame] {
        if (KeyMapForm* form = frame.ActiveKeymap())
            send(form);
    });
    // A recent-file choice goes straight to the application with its path.
    connect(&frame, &MainWindow::RecentFileChosen, this, app.RecentFile);

    // The main window and its window area.
    Route(ID_APP_EXIT, [&frame] { frame.close(); });
    Route(ID_FILE_CLOSE, [&frame] {
        if (KeyMapWindow* child = frame.ActiveChildFrame())
            child->close();
    });
    Route(ID_HELP_GUIDE, [&frame] { frame.ShowUserGuide(); });
    Route(ID_WINDOW_MANAGER, [&frame] { frame.OnWindowsList(); });
    Route(ID_VIEW_CUSTOMIZE, [&frame] { frame.OnCustomizeBars(); });
    RouteToggle(ID_VIEW_INPUTS, [&frame](bool shown) { frame.ShowInputsTables(shown); });
    // The switch gets the test-mode action and belongs to the main window. Because the toggle is
    // routed through toggled, any change of the check mark, including one made in code, turns it
    // on or off.
    m_testMode = new TestModeSwitch(frame.Action(ID_VIEW_TEST_MODE), &frame);
    RouteToggle(ID_VIEW_TEST_MODE, [this](bool on) { m_testMode->Turn(on); });

    // The active key map window: undo and redo follow its undo stack.
    QUndoGroup* undo = frame.UndoGroup();
    // QUndoGroup undo and redo work on the group's active stack and do nothing when no stack is
    // active.
    Route(ID_EDIT_UNDO, [undo] { undo->undo(); });
    Route(ID_EDIT_REDO, [undo] { undo->redo(); });
    // These form commands look up the active form each time they fire; with no key map window open
    // they do nothing.
    Route(ID_EDIT_CLEAR_SLOT, [&frame] {
        if (KeyMapForm* form = frame.ActiveKeymap())
            form->ClearCurrentSlot();
    });
    Route(ID_EDIT_RECORD_ALL, [&frame] {
        if (KeyMapForm* form = frame.ActiveKeymap())
            form->StartRecordingInTurn();
    });
    Route(ID_EDIT_SKIP_INPUT, [&frame] {
        if (KeyMapForm* form = frame.ActiveKeymap())
            form->SkipInput();
    });
    Route(ID_EDIT_PICK_KEY, [&frame] {
        if (KeyMapForm* form = frame.ActiveKeymap())
            form->OpenKeyList(form->CurrentSlot());
    });
    // Both save commands run the same Save of the active document.
    RouteToDocument(ID_KEYMAP_SAVE, [](KeyMapDocument& document) { document.Save(); });
    RouteToDocument(ID_FILE_SAVE, [](KeyMapDocument& document) { document.Save(); });
    RouteToDocument(ID_KEYMAP_SAVEAS, [](KeyMapDocument& document) { document.SaveAs(); });
    RouteToDocument(ID_FILE_SAVE_AS_TEMPLATE,
                    [save = app.SaveAsTemplate](KeyMapDocument& document) { save(&document); });
    RouteToDocument(ID_KEYMAP_LOAD, [](KeyMapDocument& document) { document.Load(); });
    RouteToDocument(ID_FILE_EXPORT_PICTURE, [](KeyMapDocument& document) { ExportPicture(document); });
    RouteToDocument(ID_FILE_PRINT, [](KeyMapDocument& document) { PrintKeyMap(document); });
    RouteToDocument(ID_FILE_PRINT_PREVIEW, [](KeyMapDocument& document) { PreviewKeyMap(document); });
    // Copy and paste use the system clipboard, so the key map text can move between windows and
    // programs.
    RouteToDocument(ID_EDIT_COPY_KEYMAP,
                    [](KeyMapDocument& document) { CopyKeyMap(document, *QGuiApplication::clipboard()); });
    RouteToDocument(ID_EDIT_PASTE_KEYMAP,
                    [](KeyMapDocument& document) { PasteKeyMap(document, *QGuiApplication::clipboard()); });
}

void CommandRouter::Route(int commandId, std::function<void()> handler)
{
    // Every routed number is recorded, so Routes reports it afterwards.
    connect(m_frame.Action(commandId), &QAction::triggered, this, std::move(handler));
    m_routed.insert(commandId);
}

void CommandRouter::RouteToggle(int commandId, std::function<void(bool)> handler)
{
    // toggled fires with the new check state, whether a click or code changed it.
    connect(m_frame.Action(commandId), &QAction::toggled, this, std::move(handler));
    m_routed.insert(commandId);
}

void CommandRouter::RouteToDocument(int commandId, std::function<void(KeyMapDocument&)> handler)
{
    // The active window is looked up when the command fires, not when it is routed, so one
    // connection serves whichever window is active. A window without a document is skipped.
    Route(commandId, [this, handler = std::move(handler)] {
        KeyMapWindow* frame = m_frame.ActiveChildFrame();
        if (KeyMapDocument* document = frame ? frame->GetDocument() : nullptr)
            handler(*document);
    });
}
