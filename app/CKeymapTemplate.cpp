/*
 * Creates each key map document together with its form and child window, and keeps the documents
 * it made as guarded pointers, so deleted ones drop out by themselves. OpenDocumentFile builds the
 * document, form and frame in that order, names or opens the document, and only then hands the
 * frame to the main window. SetMainFrame must come first, or nothing is made. BoundTo, BringToTop
 * and Close answer the documents' questions about other windows by comparing resolved file names
 * and by going through each document's child frame.
 */
#include "app/CKeymapTemplate.h"

#include "app/CChildFrame.h"
#include "app/CMainFrame.h"
#include "keymap/ui/CKeymap.h"
#include "keymap/ui/CZorvatkey15Doc.h"

#include "qtutils/QtText.h"

#include <QDir>
#include <QFileInfo>
#include <QMdiArea>

#include <filesystem>
#include <system_error>

namespace {

// One name for each file: links, "." and ".." resolved; for a file that does
// not exist (any more), its absolute path.
QString FileKey(const QString& path)
{
    std::error_code ec;
    // canonical fails when the path does not exist, so a file deleted since it was opened still
    // gets a key: with working folder /work, "a/../b.km" becomes "/work/b.km".
    const std::filesystem::path canonical = std::filesystem::canonical(zorvat::ToFsPath(path), ec);
    if (!ec)
        return QFile::decodeName(canonical.c_str());
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

} // namespace

CKeymapTemplate::CKeymapTemplate(const zorvat::KeyTable& table, zorvat::Prompter& prompter, QObject* parent)
    : QObject(parent), m_table(table), m_prompter(prompter)
{
}

CZorvatkey15Doc* CKeymapTemplate::OpenDocumentFile(const std::optional<QString>& path, bool makeVisible)
{
    // Without a main window the frame could not be shown, so nothing is created.
    if (!m_frame)
        return nullptr;
    // 1. the document; 2. the child frame with its form.
    auto* document = new CZorvatkey15Doc(m_table, m_prompter);
    document->SetWindows(this);
    auto* view = new CKeymap(*document);
    auto* frame = new CChildFrame(document, view);
    connect(frame, &CChildFrame::SendRequested, this, &CKeymapTemplate::SendRequested);

    // 3. a new empty document, or the open hook for a path.
    if (!path) {
        // The number is taken before counting up, so the first new document is Keymap1 and the
        // second Keymap2.
        document->SetTitle(QStringLiteral("Keymap%1").arg(m_untitledCount + 1));
        ++m_untitledCount;
    } else {
        if (!document->OnOpenDocument(*path)) {
            // The frame made the document its child and holds the form in its scroll area, so this
            // one delete removes all three.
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

CZorvatkey15Doc* CKeymapTemplate::BoundTo(const QString& path, const CZorvatkey15Doc* except) const
{
    if (path.isEmpty())
        return nullptr;
    const QString wanted = FileKey(path);
    for (CZorvatkey15Doc* document : Documents()) {
        const QString bound = document->FilePath();
        if (document != except && !bound.isEmpty() && FileKey(bound) == wanted)
            return document;
    }
    return nullptr;
}

void CKeymapTemplate::BringToTop(CZorvatkey15Doc* document)
{
    CChildFrame* frame = CChildFrame::Of(document);
    if (frame && m_frame) {
        m_frame->BringToTop(frame);
        frame->raise();
    }
}

void CKeymapTemplate::Close(CZorvatkey15Doc* document)
{
    if (CChildFrame* frame = CChildFrame::Of(document))
        frame->close();
}
