// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
// The key map document type: makes a document, its form and the child window
// around them, names new documents Keymap1, Keymap2, ... and keeps the open
// documents in creation order. It is the documents' view of each other's
// windows, so that no two windows are bound to one file.
#pragma once

#include "keymap/ui/KeyMapDocument.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

namespace zorvat {
class KeyMapForm;
class MainWindow;
} // namespace zorvat

namespace zorvat {
class KeyTable;
class Prompter;
} // namespace zorvat

namespace zorvat {

class DocumentTemplate : public QObject, public DocumentWindows {
    Q_OBJECT
public:
    // The documents show keys from `table`, which outlives them.
    DocumentTemplate(const zorvat::KeyTable& table, zorvat::Prompter& prompter, QObject* parent = nullptr);

    void SetMainFrame(MainWindow* frame) { m_frame = frame; }

    // No path: a new empty document titled "Keymap" and the next number. With a
    // path: the document's open hook reads it; on success the title is the file's
    // name. Null when the document could not be made or opened (the reason has
    // been shown); no window remains then.
    KeyMapDocument* OpenDocumentFile(const std::optional<QString>& path, bool makeVisible = true);

    // The open documents in the template's order (creation order).
    QList<KeyMapDocument*> Documents() const;
    // The open document bound to the file `path` names, or null. Paths are
    // compared after resolving links, "." and ".." (a file that has gone by
    // its absolute path).
    KeyMapDocument* FindByFile(const QString& path) const { return BoundTo(path, nullptr); }

    // DocumentWindows
    KeyMapDocument* BoundTo(const QString& path, const KeyMapDocument* except) const override;
    void BringToTop(KeyMapDocument* document) override;
    void Close(KeyMapDocument* document) override;

signals:
    // A document was opened from `path` (for the recent-file list).
    void DocumentOpened(const QString& path);
    // A document and its window were made (before the window is shown).
    void DocumentCreated(KeyMapDocument* document);
    // The send button of a window's form was clicked.
    void SendRequested(KeyMapForm* form);

private:
    const zorvat::KeyTable& m_table;
    zorvat::Prompter& m_prompter;
    QPointer<MainWindow> m_frame;
    QList<QPointer<KeyMapDocument>> m_documents;
    int m_untitledCount = 0; // only grows: names are never reused
};

} // namespace zorvat
