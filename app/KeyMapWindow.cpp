// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
#include "app/KeyMapWindow.h"

#include "keymap/ui/InputsTable.h"
#include "keymap/ui/KeyMapDocument.h"
#include "keymap/ui/KeyMapForm.h"

#include <QCloseEvent>
#include <QDockWidget>
#include <QMainWindow>
#include <QScrollArea>

namespace zorvat {

KeyMapWindow::KeyMapWindow(KeyMapDocument* document, KeyMapForm* view, QWidget* parent)
    : QMdiSubWindow(parent), m_document(document), m_view(view)
{
    setAttribute(Qt::WA_DeleteOnClose);
    m_scroll = new QScrollArea(this);
    m_scroll->setWidgetResizable(false);
    m_scroll->setWidget(view);
    m_scroll->setFrameShape(QFrame::NoFrame);
    // A frame of its own inside the tab, for the inputs table's dock.
    auto* frame = new QMainWindow(this);
    frame->setObjectName(QStringLiteral("keymapFrame"));
    frame->setWindowFlags(Qt::Widget);
    frame->setCentralWidget(m_scroll);
    //: Title of the dock panel beside the key map that lists the inputs and their keys.
    m_dock = new QDockWidget(tr("输入列表"), frame);
    m_dock->setObjectName(QStringLiteral("inputsDock"));
    m_dock->installEventFilter(this);
    frame->addDockWidget(Qt::RightDockWidgetArea, m_dock);
    m_dock->hide();
    // However the dock comes to be shown, its table is there.
    connect(m_dock, &QDockWidget::visibilityChanged, this, [this](bool visible) {
        if (visible)
            Inputs();
    });
    setWidget(frame);
    // A tab of the window area: no frame of its own, always filling the area.
    setWindowFlags(Qt::FramelessWindowHint);
    // The window's own send button: the application hears which form asks.
    connect(view, &KeyMapForm::SendRequested, this, &KeyMapWindow::SendRequested);
    // The document lives as long as its window.
    document->setParent(this);
    // The tab shows "*" after the title while the window has unsaved changes.
    auto showTitle = [this] {
        if (m_document)
            setWindowTitle(m_document->GetTitle() +
                           (m_document->IsModified() ? QStringLiteral("*") : QString()));
    };
    showTitle();
    connect(document, &KeyMapDocument::TitleChanged, this, showTitle);
    connect(document, &KeyMapDocument::ModifiedChanged, this, showTitle);
}

KeyMapWindow* KeyMapWindow::Of(const KeyMapDocument* document)
{
    return document ? qobject_cast<KeyMapWindow*>(document->parent()) : nullptr;
}

KeyMapDocument* KeyMapWindow::GetDocument() const
{
    return m_document;
}
KeyMapForm* KeyMapWindow::GetActiveView() const
{
    return m_view;
}

InputsTable* KeyMapWindow::Inputs()
{
    if (!m_inputs && m_document) {
        m_inputs = new InputsTable(*m_document, m_dock);
        m_dock->setWidget(m_inputs);
        if (m_view) {
            m_view->SetInputsTable(m_inputs);
            connect(m_inputs, &InputsTable::BackToForm, m_view, &KeyMapForm::ReturnToSlotBox);
        }
    }
    return m_inputs;
}

void KeyMapWindow::ShowInputsTable(bool shown)
{
    if (shown)
        Inputs();
    m_dock->setVisible(shown);
}

bool KeyMapWindow::eventFilter(QObject* watched, QEvent* event)
{
    // The dock's own close button: the choice in the menu follows.
    if (watched == m_dock && event->type() == QEvent::Close)
        emit InputsTableClosed();
    return QMdiSubWindow::eventFilter(watched, event);
}

void KeyMapWindow::closeEvent(QCloseEvent* event)
{
    if (m_document && !m_document->SaveModified()) {
        event->ignore();
        return;
    }
    QMdiSubWindow::closeEvent(event);
    if (event->isAccepted()) {
        if (m_document)
            m_document->OnCloseDocument();
        emit Closed();
    }
}

} // namespace zorvat
