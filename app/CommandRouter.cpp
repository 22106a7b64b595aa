#include "app/CommandRouter.h"

#include "app/CChildFrame.h"
#include "app/CMainFrame.h"
#include "app/CommandTable.h"
#include "app/TestModeSwitch.h"
#include "keymap/ui/CKeymap.h"
#include "keymap/ui/CZorvatkey15Doc.h"
#include "keymap/ui/KeyMapSharing.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QUndoGroup>

using namespace zorvat;

CommandRouter::CommandRouter(const ApplicationCommands& app, CMainFrame& frame)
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
    Route(ID_SEND_TO_DEVICE, [send = app.SendToDevice, &frame] {
        if (CKeymap* form = frame.ActiveKeymap())
            send(form);
    });
    connect(&frame, &CMainFrame::RecentFileChosen, this, app.RecentFile);

    // The main window and its window area.
    Route(ID_APP_EXIT, [&frame] { frame.close(); });
    Route(ID_FILE_CLOSE, [&frame] {
        if (CChildFrame* child = frame.ActiveChildFrame())
            child->close();
    });
    Route(ID_HELP_GUIDE, [&frame] { frame.ShowUserGuide(); });
    Route(ID_WINDOW_MANAGER, [&frame] { frame.OnWindowsList(); });
    Route(ID_VIEW_CUSTOMIZE, [&frame] { frame.OnCustomizeBars(); });
    RouteToggle(ID_VIEW_INPUTS, [&frame](bool shown) { frame.ShowInputsTables(shown); });
    m_testMode = new TestModeSwitch(frame.Action(ID_VIEW_TEST_MODE), &frame);
    RouteToggle(ID_VIEW_TEST_MODE, [this](bool on) { m_testMode->Turn(on); });

    // The active key map window: undo and redo follow its undo stack.
    QUndoGroup* undo = frame.UndoGroup();
    Route(ID_EDIT_UNDO, [undo] { undo->undo(); });
    Route(ID_EDIT_REDO, [undo] { undo->redo(); });
    Route(ID_EDIT_CLEAR_SLOT, [&frame] {
        if (CKeymap* form = frame.ActiveKeymap())
            form->ClearCurrentSlot();
    });
    Route(ID_EDIT_RECORD_ALL, [&frame] {
        if (CKeymap* form = frame.ActiveKeymap())
            form->StartRecordingInTurn();
    });
    Route(ID_EDIT_SKIP_INPUT, [&frame] {
        if (CKeymap* form = frame.ActiveKeymap())
            form->SkipInput();
    });
    Route(ID_EDIT_PICK_KEY, [&frame] {
        if (CKeymap* form = frame.ActiveKeymap())
            form->OpenKeyList(form->CurrentSlot());
    });
    RouteToDocument(ID_KEYMAP_SAVE, [](CZorvatkey15Doc& document) { document.Save(); });
    RouteToDocument(ID_FILE_SAVE, [](CZorvatkey15Doc& document) { document.Save(); });
    RouteToDocument(ID_KEYMAP_SAVEAS, [](CZorvatkey15Doc& document) { document.SaveAs(); });
    RouteToDocument(ID_FILE_SAVE_AS_TEMPLATE,
                    [save = app.SaveAsTemplate](CZorvatkey15Doc& document) { save(&document); });
    RouteToDocument(ID_KEYMAP_LOAD, [](CZorvatkey15Doc& document) { document.Load(); });
    RouteToDocument(ID_FILE_EXPORT_PICTURE, [](CZorvatkey15Doc& document) { ExportPicture(document); });
    RouteToDocument(ID_FILE_PRINT, [](CZorvatkey15Doc& document) { PrintKeyMap(document); });
    RouteToDocument(ID_FILE_PRINT_PREVIEW, [](CZorvatkey15Doc& document) { PreviewKeyMap(document); });
    RouteToDocument(ID_EDIT_COPY_KEYMAP,
                    [](CZorvatkey15Doc& document) { CopyKeyMap(document, *QGuiApplication::clipboard()); });
    RouteToDocument(ID_EDIT_PASTE_KEYMAP,
                    [](CZorvatkey15Doc& document) { PasteKeyMap(document, *QGuiApplication::clipboard()); });
}

void CommandRouter::Route(int commandId, std::function<void()> handler)
{
    connect(m_frame.Action(commandId), &QAction::triggered, this, std::move(handler));
    m_routed.insert(commandId);
}

void CommandRouter::RouteToggle(int commandId, std::function<void(bool)> handler)
{
    connect(m_frame.Action(commandId), &QAction::toggled, this, std::move(handler));
    m_routed.insert(commandId);
}

void CommandRouter::RouteToDocument(int commandId, std::function<void(CZorvatkey15Doc&)> handler)
{
    Route(commandId, [this, handler = std::move(handler)] {
        CChildFrame* frame = m_frame.ActiveChildFrame();
        if (CZorvatkey15Doc* document = frame ? frame->GetDocument() : nullptr)
            handler(*document);
    });
}
