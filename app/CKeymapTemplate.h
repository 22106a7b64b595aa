// The key map document type: makes a document, its form and the child window
// around them, names new documents Keymap1, Keymap2, ... and keeps the open
// documents in creation order. It is the documents' view of each other's
// windows, so that no two windows are bound to one file.
#pragma once

#include "keymap/ui/CZorvatkey15Doc.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

class CKeymap;
class CMainFrame;
namespace zorvat {
class KeyTable;
class Prompter;
} // namespace zorvat

class CKeymapTemplate : public QObject, public DocumentWindows {
    Q_OBJECT
public:
    // The documents show keys from `table`, which outlives them.
    CKeymapTemplate(const zorvat::KeyTable& table, zorvat::Prompter& prompter, QObject* parent = nullptr);

    void SetMainFrame(CMainFrame* frame) { m_frame = frame; }

    // No path: a new empty document titled "Keymap" and the next number. With a
    // path: the document's open hook reads it; on success the title is the file's
    // name. Null when the document could not be made or opened (the reason has
    // been shown); no window remains then.
    CZorvatkey15Doc* OpenDocumentFile(const std::optional<QString>& path, bool makeVisible = true);

    // The open documents in the template's order (creation order).
    QList<CZorvatkey15Doc*> Documents() const;
    // The open document bound to the file `path` names, or null. Paths are
    // compared after resolving links, "." and ".." (a file that has gone by
    // its absolute path).
    CZorvatkey15Doc* FindByFile(const QString& path) const { return BoundTo(path, nullptr); }

    // DocumentWindows
    CZorvatkey15Doc* BoundTo(const QString& path, const CZorvatkey15Doc* except) const override;
    void BringToTop(CZorvatkey15Doc* document) override;
    void Close(CZorvatkey15Doc* document) override;

    int UntitledCount() const { return m_untitledCount; }

signals:
    // A document was opened from `path` (for the recent-file list).
    void DocumentOpened(const QString& path);
    // A document and its window were made (before the window is shown).
    void DocumentCreated(CZorvatkey15Doc* document);
    // The send button of a window's form was clicked.
    void SendRequested(CKeymap* form);

private:
    const zorvat::KeyTable& m_table;
    zorvat::Prompter& m_prompter;
    QPointer<CMainFrame> m_frame;
    QList<QPointer<CZorvatkey15Doc>> m_documents;
    int m_untitledCount = 0; // only grows: names are never reused
};
