// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
#include "app/DocumentTemplate.h"

#include "app/KeyMapWindow.h"
#include "app/MainWindow.h"
#include "keymap/ui/KeyMapDocument.h"
#include "keymap/ui/KeyMapForm.h"

#include "qtutils/QtText.h"

#include <QDir>
#include <QFileInfo>
#include <QMdiArea>

#include <filesystem>
#include <system_error>

namespace zorvat {

namespace {

// One name for each file: links, "." and ".." resolved; for a file that does
// not exist (any more), its absolute path.
QString FileKey(const QString& path)
{
    std::error_code ec;
    const std::filesystem::path canonical = std::filesystem::canonical(zorvat::ToFsPath(path), ec);
    if (!ec)
        return QFile::decodeName(canonical.c_str());
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

} // namespace

DocumentTemplate::DocumentTemplate(const zorvat::KeyTable& table, zorvat::Prompter& prompter, QObject* parent)
    : QObject(parent), m_table(table), m_prompter(prompter)
{
}

KeyMapDocument* DocumentTemplate::OpenDocumentFile(const std::optional<QString>& path, bool makeVisible)
{
    if (!m_frame)
        return nullptr;
    // 1. the document; 2. the child frame with its form.
    auto* document = new KeyMapDocument(m_table, m_prompter);
    document->SetWindows(this);
    auto* view = new KeyMapForm(*document);
    auto* frame = new KeyMapWindow(document, view);
    connect(frame, &KeyMapWindow::SendRequested, this, &DocumentTemplate::SendRequested);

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

QList<KeyMapDocument*> DocumentTemplate::Documents() const
{
    QList<KeyMapDocument*> documents;
    for (const auto& document : m_documents) {
        if (document && !document->IsClosed())
            documents.append(document.data());
    }
    return documents;
}

KeyMapDocument* DocumentTemplate::BoundTo(const QString& path, const KeyMapDocument* except) const
{
    if (path.isEmpty())
        return nullptr;
    const QString wanted = FileKey(path);
    for (KeyMapDocument* document : Documents()) {
        const QString bound = document->FilePath();
        if (document != except && !bound.isEmpty() && FileKey(bound) == wanted)
            return document;
    }
    return nullptr;
}

void DocumentTemplate::BringToTop(KeyMapDocument* document)
{
    KeyMapWindow* frame = KeyMapWindow::Of(document);
    if (frame && m_frame) {
        m_frame->BringToTop(frame);
        frame->raise();
    }
}

void DocumentTemplate::Close(KeyMapDocument* document)
{
    if (KeyMapWindow* frame = KeyMapWindow::Of(document))
        frame->close();
}

} // namespace zorvat
