// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
// The child window of one key map document: a tab of the main window's
// window area holding the document's form, which scrolls when the window is
// smaller than the form, and the inputs table in a dock beside it.
#pragma once

#include <QMdiSubWindow>
#include <QPointer>

namespace zorvat {
class KeyMapForm;
class KeyMapDocument;
} // namespace zorvat

class InputsTable;
class QDockWidget;
class QScrollArea;

namespace zorvat {

class KeyMapWindow : public QMdiSubWindow {
    Q_OBJECT
public:
    KeyMapWindow(KeyMapDocument* document, KeyMapForm* view, QWidget* parent = nullptr);

    // The window of a document, or null.
    static KeyMapWindow* Of(const KeyMapDocument* document);

    KeyMapDocument* GetDocument() const;
    KeyMapForm* GetActiveView() const;
    QScrollArea* ScrollArea() const { return m_scroll; }
    QDockWidget* InputsDock() const { return m_dock; }
    // The inputs table, made the first time it is asked for or shown: most
    // windows never show it, and a start-up need not build it.
    InputsTable* Inputs();
    void ShowInputsTable(bool shown);

signals:
    // The form's 发送到设备 was clicked: its key map is to be sent.
    void SendRequested(KeyMapForm* form);
    // The window has closed (after any question about changes).
    void Closed();
    // The user closed the inputs table's dock.
    void InputsTableClosed();

protected:
    // Asks about unsaved changes first; the window stays when the user cancels.
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<KeyMapDocument> m_document;
    QPointer<KeyMapForm> m_view;
    QScrollArea* m_scroll;
    QDockWidget* m_dock;
    InputsTable* m_inputs = nullptr;
};

} // namespace zorvat
