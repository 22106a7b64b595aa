#include "app/CChildFrame.h"

#include "keymap/ui/CKeymap.h"
#include "keymap/ui/CZorvatkey15Doc.h"

#include <QCloseEvent>
#include <QScrollArea>

CChildFrame::CChildFrame(CZorvatkey15Doc* document, CKeymap* view, QWidget* parent)
    : QMdiSubWindow(parent), m_document(document), m_view(view)
{
    setAttribute(Qt::WA_DeleteOnClose);
    m_scroll = new QScrollArea(this);
    m_scroll->setWidgetResizable(false);
    m_scroll->setWidget(view);
    m_scroll->setFrameShape(QFrame::NoFrame);
    setWidget(m_scroll);
    // A tab of the window area: no frame of its own, always filling the area.
    setWindowFlags(Qt::FramelessWindowHint);
    // The document lives as long as its window.
    document->setParent(this);
    // The tab shows "*" after the title while the window has unsaved changes.
    auto showTitle = [this] {
        if (m_document)
            setWindowTitle(m_document->GetTitle() +
                           (m_document->IsModified() ? QStringLiteral("*") : QString()));
    };
    showTitle();
    connect(document, &CZorvatkey15Doc::TitleChanged, this, showTitle);
    connect(document, &CZorvatkey15Doc::ModifiedChanged, this, showTitle);
}

CChildFrame* CChildFrame::Of(const CZorvatkey15Doc* document)
{
    return document ? qobject_cast<CChildFrame*>(document->parent()) : nullptr;
}

CZorvatkey15Doc* CChildFrame::GetDocument() const
{
    return m_document;
}
CKeymap* CChildFrame::GetActiveView() const
{
    return m_view;
}

void CChildFrame::closeEvent(QCloseEvent* event)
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
