// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
#include "keymap/ui/KeyMapDocument.h"

#include "base/FileIo.h"
#include "keymap/KeyMapCheck.h"
#include "keymap/KeyMapFile.h"
#include "keymap/ProfileFile.h"
#include "keytable/KeyNames.h"
#include "keytable/KeyTable.h"
#include "qtutils/Prompter.h"
#include "qtutils/QtText.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QUndoCommand>
#include <QUndoStack>

#include <filesystem>
#include <optional>
#include <system_error>

using namespace zorvat;

namespace {

// The part in a sync of a window that shows a file under the name `name`:
// one named like a sync file shows that key map of the converter.
KeyMapDocument::SyncRole RoleOfName(const QString& name)
{
    const int memory = SyncFileMemory(ToUtf8(name));
    return {memory, memory != 0};
}

// Adds ".km" unless the text already ends in it (letter case counts).
QString WithKmEnding(const QString& text)
{
    return EndsWith(ToUtf8(text), ".km") ? text : text + QStringLiteral(".km");
}

// What a file held when it was read, to tell whether it has changed since: a
// digest of its bytes, "-" when there was no such file, empty when it could
// not be read.
QByteArray DigestOf(const FileReadResult& read)
{
    if (read.Result == FileReadResult::Outcome::Missing)
        return QByteArrayLiteral("-");
    if (!read.Ok())
        return {};
    return QCryptographicHash::hash(QByteArrayView(read.Bytes.data(), qsizetype(read.Bytes.size())),
                                    QCryptographicHash::Sha256)
        .toHex();
}

FileReadResult ReadKmFile(const QString& path)
{
    return ReadRegularFile(ToFsPath(path), kKeyMapFileLimit);
}

// What a file holds now.
QByteArray FileDigest(const QString& path)
{
    return DigestOf(ReadKmFile(path));
}

} // namespace

// One step of the undo stack: the whole state before and after, and for 加载
// and a sync reload the file the window was bound to before and after. Edits
// of one settings box in a row (until it loses the focus or takes Enter) are
// one step.
class KeyMapDocument::StepCommand : public QUndoCommand {
public:
    StepCommand(KeyMapDocument& document, State before, State after, const QString& text, int mergeKey)
        : QUndoCommand(text), m_document(document), m_before(std::move(before)), m_after(std::move(after)),
          m_mergeKey(mergeKey), m_session(document.m_editSession)
    {
    }
    void SetBindings(const Binding& before, const Binding& after)
    {
        m_bindBefore = before;
        m_bindAfter = after;
    }
    void undo() override
    {
        if (m_bindBefore)
            m_document.Bind(*m_bindBefore);
        m_document.Apply(m_before);
    }
    void redo() override
    {
        if (m_bindAfter)
            m_document.Bind(*m_bindAfter);
        m_document.Apply(m_after);
    }
    int id() const override { return m_mergeKey >= 0 ? 1 : -1; }
    bool mergeWith(const QUndoCommand* other) override
    {
        const auto* next = static_cast<const StepCommand*>(other);
        if (next->m_mergeKey != m_mergeKey || next->m_session != m_session)
            return false;
        m_after = next->m_after;
        setObsolete(m_after == m_before && m_after.Map.Slots == m_before.Map.Slots);
        return true;
    }

private:
    KeyMapDocument& m_document;
    State m_before;
    State m_after;
    int m_mergeKey;
    int m_session;
    std::optional<Binding> m_bindBefore;
    std::optional<Binding> m_bindAfter;
};

bool KeyMapDocument::State::operator==(const State& other) const
{
    // What the user sees: the slots (their device bytes follow them) and the box texts.
    return Map.Slots == other.Map.Slots && Texts == other.Texts;
}

KeyMapDocument::KeyMapDocument(const KeyTable& table, zorvat::Prompter& prompter, QObject* parent)
    : QObject(parent), m_table(table), m_prompter(prompter), m_undo(new QUndoStack(this))
{
    m_state.Texts = MouseValueTexts(m_state.Map);
    connect(m_undo, &QUndoStack::cleanChanged, this, [this](bool clean) { emit ModifiedChanged(!clean); });
}

bool KeyMapDocument::IsModified() const
{
    return !m_undo->isClean();
}

void KeyMapDocument::SetTitle(const QString& title)
{
    m_title = title;
    emit TitleChanged(title);
}

// --- changes ----------------------------------------------------------------------

void KeyMapDocument::Apply(const State& state)
{
    m_state = state;
    emit Changed();
}

void KeyMapDocument::Change(const State& after, const QString& text, int mergeKey)
{
    if (after == m_state && after.Map.DeviceBytes1 == m_state.Map.DeviceBytes1 &&
        after.Map.DeviceBytes2 == m_state.Map.DeviceBytes2)
        return;
    // An edit right after a save starts a step of its own.
    if (m_undo->index() == m_undo->cleanIndex())
        ++m_editSession;
    m_undo->push(new StepCommand(*this, m_state, after, text, mergeKey));
}

void KeyMapDocument::ChangeAndBind(const State& after, const Binding& binding, const QString& text)
{
    const Binding before = CurrentBinding();
    if (after == m_state && binding == before)
        return;
    if (m_undo->index() == m_undo->cleanIndex())
        ++m_editSession;
    auto* step = new StepCommand(*this, m_state, after, text, -1);
    step->SetBindings(before, binding);
    m_undo->push(step);                // binds the window and shows `after`
    m_fileDigest = binding.FileDigest; // what the window has just read
}

void KeyMapDocument::Bind(const Binding& binding)
{
    // Bound to the same file again, the window's own last look at it is the newer one.
    if (binding.FilePath != m_filePath)
        m_fileDigest = binding.FileDigest;
    m_filePath = binding.FilePath;
    m_sync = binding.Sync;
    if (binding.Title != m_title)
        SetTitle(binding.Title);
}

void KeyMapDocument::AssignKeyCode(std::int32_t keyCode, int slot)
{
    if (slot < 0 || slot >= kSlotCount)
        return;
    State after = m_state;
    if (zorvat::AssignKeyCode(after.Map, m_table, keyCode, slot))
        //: Undo/redo step name (Edit > Undo/Redo) for mapping a key to an input.
        Change(after, tr("分配按键"));
}

QString KeyMapDocument::SlotKeyName(int slot) const
{
    if (slot < 0 || slot >= kSlotCount)
        return {};
    const std::int32_t index = m_state.Map.Slots[static_cast<std::size_t>(slot)];
    if (!m_table.Contains(index))
        return {};
    const KeyTableEntry& entry = m_table.Entry(static_cast<std::size_t>(index));
    return ToQString(KeyDisplayName(entry.KeyCode, entry.Name));
}

QString KeyMapDocument::SharedKeyText(int slot) const
{
    QStringList others;
    for (int other : SlotsSharingKeyWith(m_state.Map, m_table, slot))
        others << QString::fromUtf8(InputName(other));
    //: Accessible description (for screen readers) of an input box whose key also drives other inputs; %1
    //: lists those inputs.
    return others.isEmpty() ? QString()
                            : tr("也用于：%1")
                                  .arg(others.join(
                                      //: Separator between the inputs in the list of inputs that share a key.
                                      tr("、")));
}

void KeyMapDocument::ClearSlot(int slot)
{
    if (slot < 0 || slot >= kSlotCount)
        return;
    State after = m_state;
    const auto index = static_cast<std::size_t>(slot);
    after.Map.Slots[index] = 0;
    const bool haveRow = m_table.Count() > 0;
    after.Map.DeviceBytes1[index] = haveRow ? m_table.Entry(0).DeviceByte1 : 0;
    after.Map.DeviceBytes2[index] = haveRow ? m_table.Entry(0).DeviceByte2 : 0;
    //: Undo/redo step name (Edit > Undo/Redo) for clearing an input box.
    Change(after, tr("清除输入框"));
}

void KeyMapDocument::SetMouseText(int position, const QString& text)
{
    if (position < 0 || position >= kMouseValueCount)
        return;
    State after = m_state;
    after.Texts[static_cast<std::size_t>(position)] = ToUtf8(text);
    if (after.Texts != m_state.Texts)
        //: Undo/redo step name (Edit > Undo/Redo) for editing a mouse setting.
        Change(after, tr("编辑鼠标设置"), position);
}

void KeyMapDocument::EndMouseEdit()
{
    ++m_editSession;
}

std::optional<KeyMap> KeyMapDocument::CheckedKeyMap()
{
    KeyMap checked = m_state.Map;
    const auto failure = ExchangeToModel(m_state.Texts, checked);
    if (!failure)
        return checked;
    m_prompter.Message(DialogParent(), ToQString(failure->Text.Render()), MessageIcon::Exclamation);
    emit CheckFailed(failure->BoxId);
    return std::nullopt;
}

bool KeyMapDocument::CheckMouseTexts()
{
    return CheckedKeyMap().has_value();
}

bool KeyMapDocument::CommitMouseTexts()
{
    std::optional<KeyMap> checked = CheckedKeyMap();
    if (!checked)
        return false;
    // The numbers follow the texts the user sees: no step of its own.
    m_state.Map = *checked;
    return true;
}

void KeyMapDocument::MarkClean()
{
    m_undo->setClean();
}

void KeyMapDocument::SetClean(const State& clean)
{
    if (m_state == clean)
        m_undo->setClean();
    else
        m_undo->resetClean(); // no step of the stack matches the file
}

// --- files ----------------------------------------------------------------------------

bool KeyMapDocument::ReadFile(const QString& path, const State& base, FileRead* read, QString* error) const
{
    const FileReadResult file = ReadKmFile(path);
    read->Digest = DigestOf(file);
    KeyMap map = base.Map;
    zorvat::Message why;
    zorvat::ReadKeyMapFile(ToFsPath(path), file, map, &why);
    if (!why.Empty()) {
        if (error)
            *error = ToQString(why.Render());
        return false;
    }
    zorvat::RefreshSlots(map, m_table);
    read->Read.Map = map;
    read->Read.Texts = MouseValueTexts(map);
    KeyMap alone;
    ReadKeyMapBytes(file.Bytes, alone);
    zorvat::RefreshSlots(alone, m_table);
    read->FileOnly.Map = alone;
    read->FileOnly.Texts = MouseValueTexts(alone);
    return true;
}

bool KeyMapDocument::OnOpenDocument(const QString& path)
{
    QString reason;
    std::error_code ec;
    FileRead read;
    if (!std::filesystem::exists(ToFsPath(path), ec)) {
        //: Reason in the cannot-open message box when the file does not exist.
        reason = tr("文件不存在。");
    } else {
        // Only a ".km" file fills the window; another is still compared with it.
        const bool keyMap = EndsWith(ToUtf8(path), ".km");
        ReadFile(path, m_state, &read, keyMap ? &reason : nullptr);
        if (!keyMap)
            read.Read = m_state;
    }
    if (!reason.isEmpty()) {
        m_prompter.Message(DialogParent(),
                           //: Message box when a file cannot be opened; %1 is the file's path, %2 the reason.
                           tr("无法打开文件“%1”。\n%2").arg(QDir::toNativeSeparators(path), reason),
                           MessageIcon::Exclamation);
        return false;
    }
    m_filePath = path;
    m_fileDigest = read.Digest;
    m_sync = RoleOfName(QFileInfo(path).fileName());
    Apply(read.Read); // a new window: nothing to undo
    m_undo->clear();
    // The window is in step with its file unless the file lacked a slot list and
    // the window kept slots of its own.
    SetClean(read.FileOnly);
    return true;
}

void KeyMapDocument::StartFrom(const KeyMap& map)
{
    State state{map, {}};
    zorvat::RefreshSlots(state.Map, m_table);
    state.Texts = MouseValueTexts(state.Map);
    Apply(state);
    m_undo->clear();
    MarkClean();
}

bool KeyMapDocument::ReloadFromFile(const QString& path, const QString& title, const SyncRole& role)
{
    FileRead read;
    if (!ReadFile(path, m_state, &read, nullptr))
        return false;
    ChangeAndBind(read.Read, Binding{QString(), title, QByteArray(), role},
                  /*: Undo/redo step name (Edit > Undo/Redo) for reading the key map from the converter (File
                     > Sync). */
                  tr("同步"));
    MarkClean();
    return true;
}

bool KeyMapDocument::WriteAndReport(bool overwrite)
{
    // A failed check has shown its message and put the focus on its box;
    // nothing is written and the window keeps its changes.
    if (!CommitMouseTexts())
        return false;
    // Another window, another editor or zorvatctl may have written the file
    // since this window read or wrote it: their changes are not dropped unasked.
    const QByteArray now = overwrite || m_fileDigest.isEmpty() ? QByteArray() : FileDigest(m_filePath);
    if (!now.isEmpty() && now != "-" && now != m_fileDigest) {
        switch (m_prompter.AskFileChanged(DialogParent(), m_filePath)) {
        case ChangedFileChoice::Reload:
            //: Undo/redo step name (Edit > Undo/Redo) for reloading a file changed on disk.
            ReloadBoundFile(tr("重新载入"));
            return false;
        case ChangedFileChoice::Overwrite:
            break;
        case ChangedFileChoice::Cancel:
            return false;
        }
    }
    zorvat::Message why;
    if (!zorvat::WriteKeyMapFile(ToFsPath(m_filePath), m_state.Map, &why)) {
        m_prompter.Message(
            DialogParent(),
            //: Message box when a key map file cannot be saved; %1 is the file's path, %2 the reason.
            tr("无法保存键映射文件“%1”。\n%2")
                .arg(QDir::toNativeSeparators(m_filePath), ToQString(why.Render())),
            MessageIcon::Exclamation);
        return false;
    }
    m_fileDigest = FileDigest(m_filePath);
    MarkClean();
    emit FileUsed(m_filePath);
    //: Status bar after saving; %1 is the file's name.
    emit Reported(tr("已保存：%1").arg(QFileInfo(m_filePath).fileName()));
    return true;
}

bool KeyMapDocument::TakeOverAndSave(const State& state, const QString& text)
{
    Change(state, text);
    return WriteAndReport(true);
}

bool KeyMapDocument::ReadIntoWindow(const QString& path, const QString& title, const SyncRole& role,
                                    const QString& text)
{
    FileRead read;
    QString error;
    if (!ReadFile(path, m_state, &read, &error)) {
        m_prompter.Message(DialogParent(),
                           //: Message box when a file cannot be read; %1 is the file's path, %2 the reason.
                           tr("无法读取文件“%1”。\n%2").arg(QDir::toNativeSeparators(path), error),
                           MessageIcon::Exclamation);
        return false;
    }
    ChangeAndBind(read.Read, Binding{path, title, read.Digest, role}, text);
    SetClean(read.FileOnly);
    emit FileUsed(path);
    return true;
}

bool KeyMapDocument::ReloadBoundFile(const QString& text)
{
    return ReadIntoWindow(m_filePath, m_title, m_sync, text);
}

bool KeyMapDocument::Save()
{
    if (!CheckMouseTexts())
        return false;
    if (m_sync.AsksForName)
        m_filePath.clear(); // a window showing a sync file under its name always asks for a name
    if (!m_filePath.isEmpty())
        return WriteAndReport();
    return SaveThroughDialog(SaveFilters());
}

bool KeyMapDocument::SaveAs()
{
    if (!CheckMouseTexts())
        return false;
    return SaveThroughDialog(SaveAsFilters());
}

bool KeyMapDocument::SaveThroughDialog(const QStringList& filters)
{
    const std::optional<QString> chosen = m_prompter.SaveFile(DialogParent(), filters, DialogFolder::KeyMaps);
    if (!chosen)
        return false;
    const QString target = WithKmEnding(*chosen);
    if (KeyMapDocument* other = m_windows ? m_windows->BoundTo(target, this) : nullptr) {
        // Two windows are never bound to one file: the window that shows it
        // takes this window's key map (one step it can undo) and saves it,
        // and this window closes.
        m_windows->BringToTop(other);
        if (!m_prompter.AskReplaceWindow(
                other->DialogParent(),
                //: Message box when Save As chooses a file open in another window; %1 is the file's name.
                tr("“%"
                   "1”已在另一个窗口中打开。\n用此窗口的键映射替换那个窗口的内容并保"
                   "存（在那个窗口中可以撤销），"
                   "然后关闭此窗口吗？")
                    .arg(QFileInfo(target).fileName()))) {
            m_windows->BringToTop(this);
            return false;
        }
        const std::optional<KeyMap> checked = CheckedKeyMap();
        if (!checked || !other->TakeOverAndSave(State{*checked, m_state.Texts},
                                                /*: Undo/redo step name (Edit > Undo/Redo) for Save As into a
                                                   window that has the file open. */
                                                tr("另存为")))
            return false;
        MarkClean(); // what it holds is saved in the other window
        m_windows->Close(this);
        return true;
    }
    const QString previousPath = m_filePath;
    m_filePath = target;
    // Another file than the window's own: the save dialog has asked before replacing it.
    if (!WriteAndReport(m_filePath != previousPath)) {
        m_filePath = previousPath; // still bound as before; the title was not touched
        return false;
    }
    const QString title = WithKmEnding(QFileInfo(*chosen).completeBaseName());
    m_sync = RoleOfName(title);
    SetTitle(title);
    return true;
}

void KeyMapDocument::Load()
{
    const std::optional<QString> chosen =
        m_prompter.OpenFile(DialogParent(), LoadFilters(), DialogFolder::KeyMaps);
    if (!chosen)
        return;
    if (KeyMapDocument* other = m_windows ? m_windows->BoundTo(*chosen, this) : nullptr) {
        // The file is shown where it is already bound: that window reads it
        // again (one step it can undo), and this window closes.
        m_windows->BringToTop(other);
        if (!m_prompter.AskReplaceWindow(
                other->DialogParent(),
                //: Message box when Load chooses a file open in another window; %1 is the file's name.
                tr("“%1”已在另一个窗口中打开。\n在那个窗口中重新读取该文件（在那个窗口中可以撤销），"
                   "然后关闭此窗口吗？")
                    .arg(QFileInfo(*chosen).fileName()))) {
            m_windows->BringToTop(this);
            return;
        }
        //: Undo/redo step name (Edit > Undo/Redo) for loading a file into a window (File > Load).
        if (other->ReloadBoundFile(tr("加载")))
            m_windows->Close(this);
        return;
    }
    const QString name = QFileInfo(*chosen).fileName();
    //: Undo/redo step name (Edit > Undo/Redo) for loading a file into a window (File > Load).
    ReadIntoWindow(*chosen, name, RoleOfName(name), tr("加载"));
}

bool KeyMapDocument::SaveModified()
{
    if (!IsModified())
        return true;
    switch (m_prompter.AskSaveChanges(DialogParent(), m_title)) {
    case SaveChoice::Save:
        return Save();
    case SaveChoice::Discard:
        return true;
    case SaveChoice::Cancel:
        return false;
    }
    return false;
}

QStringList KeyMapDocument::SaveFilters()
{
    //: File type filter in the Save dialog for key map files.
    return {tr("KeyMap 文件 (*.km)"),
            //: File type filter in a file dialog that shows every file.
            tr("所有文件 (*)")};
}
QStringList KeyMapDocument::SaveAsFilters()
{
    //: File type filter in the Save As dialog for key map files.
    return {tr("KeyMap 文件 (*.km)")};
}
QStringList KeyMapDocument::LoadFilters()
{
    //: File type filter in the Load dialog for key map files.
    return {tr("KeyMap 文件 (*.km)")};
}
