/*
 * Keeps the editor's current State (the key map plus the 18 mouse-box texts), a clean copy of it
 * and the bound file path, and changes them only through Change and SetClean. Each edit builds a
 * new State from the current one and hands it to Change, which emits Changed and also
 * ModifiedChanged when the modified flag flips; SetClean does the same for the clean copy. Files
 * are read through ReadFile, which starts from a base map, and written through WriteAndReport,
 * which first commits the mouse texts. Failures go to the prompter with the attached view as the
 * dialog parent.
 */
#include "keymap/ui/CZorvatkey15Doc.h"

#include "device/DeviceFlows.h"
#include "keymap/KeyMapFile.h"
#include "keymap/ui/CKeymap.h"
#include "keytable/KeyTable.h"
#include "qtutils/Prompter.h"
#include "qtutils/QtText.h"

#include <QDir>
#include <QFileInfo>

#include <filesystem>
#include <system_error>

using namespace zorvat;

namespace {

bool IsSyncTitle(const QString& title)
{
    return title == QLatin1String(kSyncTitle1) || title == QLatin1String(kSyncTitle2);
}

// Adds ".km" unless the text already ends in it (letter case counts).
QString WithKmEnding(const QString& text)
{
    // Case counts: "pad.KM" becomes "pad.KM.km".
    return EndsWith(ToUtf8(text), ".km") ? text : text + QStringLiteral(".km");
}

} // namespace

// The map's own mouse values are left out and compared through Texts instead, so typed but
// uncommitted values count as a change.
bool CZorvatkey15Doc::State::operator==(const State& other) const
{
    // What the user sees: the slots (their device bytes follow them) and the box texts.
    return Map.Slots == other.Map.Slots && Texts == other.Texts;
}

CZorvatkey15Doc::CZorvatkey15Doc(const KeyTable& table, zorvat::Prompter& prompter, QObject* parent)
    : QObject(parent), m_table(table), m_prompter(prompter)
{
    // The first texts come from the default key map, and that state is taken as clean.
    m_state.Texts = MouseValueTexts(m_state.Map);
    m_clean = m_state;
}

void CZorvatkey15Doc::SetTitle(const QString& title)
{
    m_title = title;
    emit TitleChanged(title);
}

void CZorvatkey15Doc::Attach(CKeymap* view)
{
    m_view = view;
}

QWidget* CZorvatkey15Doc::DialogParent() const
{
    return m_view;
}

// --- changes ----------------------------------------------------------------------

void CZorvatkey15Doc::Change(const State& after)
{
    // The flag is read before and after, so Changed fires on every call and ModifiedChanged only
    // on a flip.
    const bool wasModified = IsModified();
    m_state = after;
    emit Changed();
    if (IsModified() != wasModified)
        emit ModifiedChanged(IsModified());
}

void CZorvatkey15Doc::AssignKeyCode(std::int32_t keyCode, int slot)
{
    if (slot < 0 || slot >= kSlotCount)
        return;
    State after = m_state;
    // Works on a copy, which becomes current only when the core call returns true.
    if (zorvat::AssignKeyCode(after.Map, m_table, keyCode, slot))
        Change(after);
}

void CZorvatkey15Doc::SetMouseText(int position, const QString& text)
{
    if (position < 0 || position >= kMouseValueCount)
        return;
    State after = m_state;
    after.Texts[static_cast<std::size_t>(position)] = ToUtf8(text);
    // Setting the same text again emits nothing.
    if (after.Texts != m_state.Texts)
        Change(after);
}

bool CZorvatkey15Doc::CommitMouseTexts()
{
    State after = m_state;
    const auto failure = ExchangeToModel(m_state.Texts, after.Map);
    // Change runs even when a check fails, so whatever ExchangeToModel put into the copy's map is
    // kept.
    Change(after);
    if (!failure)
        return true;
    m_prompter.Message(DialogParent(), ToQString(failure->Message), MessageIcon::Exclamation);
    emit CheckFailed(failure->BoxId);
    return false;
}

void CZorvatkey15Doc::MarkClean()
{
    SetClean(m_state);
}

void CZorvatkey15Doc::SetClean(const State& clean)
{
    const bool wasModified = IsModified();
    m_clean = clean;
    if (IsModified() != wasModified)
        emit ModifiedChanged(IsModified());
}

SendRequest CZorvatkey15Doc::MakeSendRequest(int mapNumber) const
{
    // The mouse settings as the boxes show them, typed but unsaved values
    // included; they are neither checked nor taken into the key map.
    return zorvat::MakeSendRequest(m_state.Map, m_state.Texts, mapNumber);
}

// --- files ----------------------------------------------------------------------------

bool CZorvatkey15Doc::ReadFile(const QString& path, const State& base, State* read, QString* error) const
{
    // Starting from the base's map lets fields the file does not carry (its slots when it has no
    // slot list) keep the base's values.
    KeyMap map = base.Map;
    std::string why;
    zorvat::ReadKeyMapFile(ToFsPath(path), map, &why);
    // Failure is judged by a non-empty reason, not by the call's return value.
    if (!why.empty()) {
        if (error)
            *error = ToQString(why);
        return false;
    }
    // Slots and device bytes are brought in line with the key table before the texts are derived
    // from the map.
    zorvat::RefreshSlots(map, m_table);
    read->Map = map;
    read->Texts = MouseValueTexts(map);
    return true;
}

bool CZorvatkey15Doc::OnOpenDocument(const QString& path)
{
    QString reason;
    std::error_code ec;
    State read = m_state;
    // A missing file fails; an existing file without the ".km" ending is not read, so the current
    // state stays but the path is still bound.
    if (!std::filesystem::exists(ToFsPath(path), ec))
        reason = tr("文件不存在。");
    else if (EndsWith(ToUtf8(path), ".km"))
        ReadFile(path, m_state, &read, &reason);
    if (!reason.isEmpty()) {
        m_prompter.Message(DialogParent(),
                           tr("无法打开文件“%1”。\n%2").arg(QDir::toNativeSeparators(path), reason),
                           MessageIcon::Exclamation);
        return false;
    }
    m_filePath = path;
    Change(read);
    // The window is in step with its file unless the file lacked a slot list and
    // the window kept slots of its own.
    State fileOnly;
    ReadFile(path, State{}, &fileOnly, nullptr);
    SetClean(fileOnly);
    return true;
}

bool CZorvatkey15Doc::ReloadFromFile(const QString& path)
{
    State read;
    if (!ReadFile(path, m_state, &read, nullptr))
        return false;
    // A reload keeps what was read but unbinds the file, and the result counts as clean.
    m_filePath.clear();
    Change(read);
    MarkClean();
    return true;
}

bool CZorvatkey15Doc::WriteAndReport()
{
    CommitMouseTexts(); // a failed check has shown its message; the write goes ahead
    std::string why;
    // Writes m_state.Map, which already holds the values committed just above.
    if (!zorvat::WriteKeyMapFile(ToFsPath(m_filePath), m_state.Map, &why)) {
        m_prompter.Message(
            DialogParent(),
            tr("无法保存键映射文件“%1”。\n%2").arg(QDir::toNativeSeparators(m_filePath), ToQString(why)),
            MessageIcon::Exclamation);
        return false;
    }
    MarkClean();
    return true;
}

bool CZorvatkey15Doc::Save()
{
    if (IsSyncTitle(m_title))
        m_filePath.clear(); // a window bearing a sync title always asks for a name
    if (!m_filePath.isEmpty())
        return WriteAndReport();
    return SaveThroughDialog(SaveFilters());
}

bool CZorvatkey15Doc::SaveAs()
{
    return SaveThroughDialog(SaveAsFilters());
}

bool CZorvatkey15Doc::SaveThroughDialog(const QStringList& filters)
{
    const std::optional<QString> chosen = m_prompter.SaveFile(DialogParent(), filters);
    if (!chosen)
        return false;
    const QString previousPath = m_filePath;
    // The ".km" ending is added before the write: choosing "pad" writes "pad.km".
    m_filePath = WithKmEnding(*chosen);
    if (!WriteAndReport()) {
        m_filePath = previousPath; // still bound as before; the title was not touched
        return false;
    }
    // "dir/pad.v2.km" gives completeBaseName "pad.v2" and the title "pad.v2.km"; "dir/pad" gives
    // "pad.km".
    SetTitle(WithKmEnding(QFileInfo(*chosen).completeBaseName()));
    return true;
}

void CZorvatkey15Doc::Load()
{
    const std::optional<QString> chosen = m_prompter.OpenFile(DialogParent(), LoadFilters());
    if (!chosen)
        return;
    State read;
    QString error;
    // On a read failure the state, path and title all stay as they were.
    if (!ReadFile(*chosen, m_state, &read, &error)) {
        m_prompter.Message(DialogParent(),
                           tr("无法读取文件“%1”。\n%2").arg(QDir::toNativeSeparators(*chosen), error),
                           MessageIcon::Exclamation);
        return;
    }
    m_filePath = *chosen;
    Change(read);
    State fileOnly;
    ReadFile(*chosen, State{}, &fileOnly, nullptr);
    SetClean(fileOnly);
    // Unlike SaveThroughDialog, the title is the chosen file name as it stands, with no ".km"
    // added.
    SetTitle(QFileInfo(*chosen).fileName());
}

bool CZorvatkey15Doc::SaveModified()
{
    if (!IsModified())
        return true;
    switch (m_prompter.AskSaveChanges(DialogParent(), m_title)) {
    case SaveChoice::Save:
        // Save may open the file dialog; cancelling it or a failed write returns false, which
        // stops the close.
        return Save();
    case SaveChoice::Discard:
        return true;
    case SaveChoice::Cancel:
        return false;
    }
    // Any choice outside the three cases is treated as cancel.
    return false;
}

QStringList CZorvatkey15Doc::SaveFilters()
{
    return {tr("KeyMap 文件 (*.km)"), tr("所有文件 (*)")};
}
QStringList CZorvatkey15Doc::SaveAsFilters()
{
    return {tr("KeyMap 文件 (*.km)")};
}
QStringList CZorvatkey15Doc::LoadFilters()
{
    return {tr("KeyMap 文件 (*.km)")};
}
