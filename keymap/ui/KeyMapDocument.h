// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
// A key map document: the key map one window edits, the texts of its 18
// mouse-setting boxes, the file it is bound to, its title and whether it has
// unsaved changes. It carries out the file commands (open, 加载, reload, 保存,
// 另存为) through the Prompter and the core's .km reader and writer.
//
// Every change to what the window holds goes through Change(), one step of
// the document's undo stack, so the view only has to follow the Changed
// signal. The window counts as changed while the stack is away from the step
// that was last opened, loaded or saved.
#pragma once

#include "keymap/KeyMap.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <string>

namespace zorvat {
class KeyMapDocument;
} // namespace zorvat

class QUndoStack;
class QWidget;
namespace zorvat {
class KeyTable;
class Prompter;
} // namespace zorvat

namespace zorvat {

// The other key map windows, as a document sees them: so that no two windows
// are ever bound to one file. The document template is one.
class DocumentWindows {
public:
    virtual ~DocumentWindows() = default;
    // The open window other than `except` bound to the file `path` names (by
    // any name that leads to it), or null.
    virtual KeyMapDocument* BoundTo(const QString& path, const KeyMapDocument* except) const = 0;
    virtual void BringToTop(KeyMapDocument* document) = 0;
    // Closes the window as its close button does.
    virtual void Close(KeyMapDocument* document) = 0;
};

class KeyMapDocument : public QObject {
    Q_OBJECT
public:
    using MouseTexts = std::array<std::string, zorvat::kMouseValueCount>;

    // What the window holds: the key map (slots, device bytes and the mouse
    // values last taken from the boxes) and the 18 box texts in exchange order.
    // A box's text reaches the key map's numbers when the key map is saved.
    struct State {
        zorvat::KeyMap Map;
        MouseTexts Texts;
        bool operator==(const State& other) const;
    };

    // `table` and `prompter` outlive the document.
    KeyMapDocument(const zorvat::KeyTable& table, zorvat::Prompter& prompter, QObject* parent = nullptr);

    const zorvat::KeyTable& Table() const { return m_table; }
    zorvat::Prompter& GetPrompter() const { return m_prompter; }
    const State& Current() const { return m_state; }
    const zorvat::KeyMap& Map() const { return m_state.Map; }
    const MouseTexts& MouseBoxTexts() const { return m_state.Texts; }
    // The name of the key on an input (0..21) in the editor's language; empty
    // for none.
    QString SlotKeyName(int slot) const;
    // "也用于：…" naming the other inputs with the same key, or empty.
    QString SharedKeyText(int slot) const;

    QString GetTitle() const { return m_title; }
    void SetTitle(const QString& title);
    // The file 保存 writes without asking; empty when the window is bound to none.
    QString FilePath() const { return m_filePath; }

    // The widget the document's dialogs and messages belong to: the window
    // showing the document sets it.
    QWidget* DialogParent() const { return m_dialogParent; }
    void SetDialogParent(QWidget* widget) { m_dialogParent = widget; }

    // How a window takes part in a sync: the converter's key map (1, 2) it
    // shows, so that the next sync finds the window again (0: none), and
    // whether 保存 asks for a name even when the window is bound to a file
    // (it shows a sync file under that file's own name, which each sync
    // writes over). A sync sets it; a window that opens, loads or saves as a
    // file named like a sync file takes that file's.
    struct SyncRole {
        int Memory = 0;
        bool AsksForName = false;
        bool operator==(const SyncRole&) const = default;
    };
    SyncRole Sync() const { return m_sync; }
    // Set by a sync on the window it opened for key map `memory`.
    void SetSync(const SyncRole& role) { m_sync = role; }

    // The file a window is bound to, the title it shows, what the file held
    // when the window last read or wrote it (a digest of its bytes) and its
    // part in a sync. 加载 and a sync reload change them; undoing them gives
    // back what the window had before.
    struct Binding {
        QString FilePath;
        QString Title;
        QByteArray FileDigest;
        SyncRole Sync;
        bool operator==(const Binding&) const = default;
    };
    Binding CurrentBinding() const { return {m_filePath, m_title, m_fileDigest, m_sync}; }
    // The other windows (set by the document template; none by default).
    void SetWindows(DocumentWindows* windows) { m_windows = windows; }

    // --- changes ----------------------------------------------------------------
    // The one way to change what the window holds: one undo step named `text`.
    // Steps with the same `mergeKey` (>= 0) in a row join into one until
    // EndMouseEdit. Nothing happens when `after` is what the window holds.
    void Change(const State& after, const QString& text, int mergeKey = -1);
    // A step that also binds the window to another file (or to none): undone,
    // the window is bound as before. It is made also when only the binding changes.
    void ChangeAndBind(const State& after, const Binding& binding, const QString& text);
    QUndoStack* UndoStack() const { return m_undo; }
    // Capture: the last key table row with `keyCode` into `slot` (0..21); no
    // change when no row has that code.
    void AssignKeyCode(std::int32_t keyCode, int slot);
    // The slot (0..21) takes the empty row.
    void ClearSlot(int slot);
    // A mouse-setting box's text (exchange position 0..17) as typed; the
    // edits of one box are one step until EndMouseEdit (the box lost the
    // focus or took Enter).
    void SetMouseText(int position, const QString& text);
    void EndMouseEdit();
    // The key map with the 18 box texts taken in as numbers, typed but unsaved
    // values included; the window's own key map is not touched. On a failed
    // check its message is shown, CheckFailed names the box and nothing is
    // returned. This is the one place the box texts become numbers.
    std::optional<zorvat::KeyMap> CheckedKeyMap();
    // The checks alone: CheckedKeyMap() has a value.
    bool CheckMouseTexts();
    // The checks, then the box texts into the key map's mouse values; nothing
    // is taken when a check fails.
    bool CommitMouseTexts();

    // --- files --------------------------------------------------------------------
    // Reads a ".km" file (a message naming the file and the reason when it
    // cannot be read, then false) and binds the window to it.
    bool OnOpenDocument(const QString& path);
    // A new window's content: `map` (its slots refreshed from the key table),
    // with nothing to undo, counting as saved. For a window started from a
    // template: it stays bound to no file.
    void StartFrom(const zorvat::KeyMap& map);
    // Sync's reload of a window that already shows one of its files: the
    // window shows the file and is bound to no file; it takes `title`
    // ("存储 1：fps.km", "SynKeymap1.km") and the part `role` in the sync.
    bool ReloadFromFile(const QString& path, const QString& title, const SyncRole& role);
    // Commands 保存, 另存为 and 加载. Save and Save As return true only when
    // the key map was written. 保存 over a file that has changed since the
    // window read or wrote it asks first (reload, overwrite or cancel). Saving
    // as, or loading, a file another window shows brings that window up and
    // asks whether that window takes this one's content (the file's, for
    // 加载) while this one closes.
    bool Save();
    bool SaveAs();
    void Load();
    // Before the window closes: when its key map has changed, asks whether to
    // save it. False when the window must stay open.
    bool SaveModified();

    // True when the window differs from what was last opened, loaded or saved.
    bool IsModified() const;
    // What the window holds now counts as saved.
    void MarkClean();
    // The window counts as saved when it holds `clean`, else as changed.
    void SetClean(const State& clean);

    // The window has been closed; the document is on its way out.
    void OnCloseDocument() { m_closed = true; }
    bool IsClosed() const { return m_closed; }

    static QStringList SaveFilters();
    static QStringList SaveAsFilters();
    static QStringList LoadFilters();

signals:
    void TitleChanged(const QString& title);
    // The window has read (加载) or written (保存, 另存为) the file `path`.
    void FileUsed(const QString& path);
    // What the window holds has changed; the view shows it again.
    void Changed();
    void ModifiedChanged(bool modified);
    // A mouse-setting box failed its check; the view puts the focus on it.
    void CheckFailed(int boxId);
    // A command ended well and says so ("已保存：a.km"): for the status bar
    // and a screen reader.
    void Reported(const QString& text);

private:
    class StepCommand;
    void Apply(const State& state);
    void Bind(const Binding& binding);
    // A file read once: its key map over the window's (slots when the file
    // has a slot list, the 18 mouse values and their texts), its key map
    // alone (to tell whether the window is in step with it) and a digest of
    // its bytes.
    struct FileRead {
        State Read;
        State FileOnly;
        QByteArray Digest;
    };
    // False with `error` set when the file exists but cannot be read.
    bool ReadFile(const QString& path, const State& base, FileRead* read, QString* error) const;
    // Writes the key map to the bound file; unless `overwrite`, a file that has
    // changed since the window read or wrote it is not written over without asking.
    bool WriteAndReport(bool overwrite = false);
    // The window takes `state` as one undo step named `text` and writes it to
    // its file, which the user has agreed to replace.
    bool TakeOverAndSave(const State& state, const QString& text);
    // The window reads its file again as one undo step named `text`.
    bool ReloadBoundFile(const QString& text);
    // Reads `path` into the window as one undo step named `text` and binds the
    // window to it under `title` with the part `role` in a sync; a message
    // and false when it cannot be read.
    bool ReadIntoWindow(const QString& path, const QString& title, const SyncRole& role, const QString& text);
    bool SaveThroughDialog(const QStringList& filters);

    const zorvat::KeyTable& m_table;
    zorvat::Prompter& m_prompter;
    State m_state;
    QUndoStack* m_undo;
    int m_editSession = 0; // settings edits join only within one session
    QString m_title;
    QString m_filePath;
    QByteArray m_fileDigest; // empty when not known
    SyncRole m_sync;
    DocumentWindows* m_windows = nullptr;
    QPointer<QWidget> m_dialogParent;
    bool m_closed = false;
};

} // namespace zorvat
