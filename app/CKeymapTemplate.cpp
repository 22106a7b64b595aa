#include "app/CKeymapTemplate.h"

#include "app/CChildFrame.h"
#include "app/CMainFrame.h"
#include "keymap/ui/CKeymap.h"
#include "keymap/ui/CZorvatkey15Doc.h"

#include <QFileInfo>
#include <QMdiArea>

CKeymapTemplate::CKeymapTemplate(const zorvat::KeyTable& table, zorvat::Prompter& prompter, QObject* parent)
    : QObject(parent), m_table(table), m_prompter(prompter)
{
}

CZorvatkey15Doc* CKeymapTemplate::OpenDocumentFile(const std::optional<QString>& path, bool makeVisible)
{
    if (!m_frame)
        return nullptr;
    // 1. the document; 2. the child frame with its form.
    auto* document = new CZorvatkey15Doc(m_table, m_prompter);
    auto* view = new CKeymap(*document);
    auto* frame = new CChildFrame(document, view);

    // 3. a new empty document, or the open hook for a path.
    if (!path) {
        document->SetTitle(QStringLiteral("Keymap%1").arg(m_untitledCount + 1));
        ++m_untitledCount;
    } else {
        if (!document->OnOpenDocument(*path)) {
            delete frame;
            return nullptr;
        }
        document->SetTitle(QFileInfo(*path).fileName());
        emit DocumentOpened(*path);
    }
    m_documents.append(document);
    emit DocumentCreated(document);

    // 4. the window joins the main window's window area, activated and shown.
    m_frame->AddChildFrame(frame, makeVisible);
    return document;
}

QList<CZorvatkey15Doc*> CKeymapTemplate::Documents() const
{
    QList<CZorvatkey15Doc*> documents;
    for (const auto& document : m_documents) {
        if (document && !document->IsClosed())
            documents.append(document.data());
    }
    return documents;
}

CZorvatkey15Doc* CKeymapTemplate::FindByFile(const QString& path) const
{
    const QString wanted = QFileInfo(path).canonicalFilePath();
    if (wanted.isEmpty())
        return nullptr; // no such file: no window can be bound to it
    for (CZorvatkey15Doc* document : Documents()) {
        const QString bound = document->FilePath();
        if (!bound.isEmpty() && QFileInfo(bound).canonicalFilePath() == wanted)
            return document;
    }
    return nullptr;
}
