/*
 * Keeps a key map document's title and path, and reaches its form and child window through guarded
 * pointers that turn null once those are deleted. Attach must run before opening: OnOpenDocument
 * reads into the view and reports through the prompter over the frame. SaveModified asks through
 * the prompter and leaves the saving to the form.
 */
#include "app/CZorvatkey15Doc.h"

#include "app/CChildFrame.h"
#include "app/Prompter.h"
#include "keymap/KeyMapFile.h"
#include "keymap/ui/CKeymap.h"
#include "keymap/ui/QtText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace zorvat;

CZorvatkey15Doc::CZorvatkey15Doc(zorvat::Prompter& prompter, QObject* parent)
    : QObject(parent), m_prompter(prompter)
{
}

void CZorvatkey15Doc::SetTitle(const QString& title)
{
    m_title = title;
    if (m_frame)
        m_frame->setWindowTitle(title);
    emit TitleChanged(title);
}

CKeymap* CZorvatkey15Doc::View() const
{
    return m_view;
}
CChildFrame* CZorvatkey15Doc::Frame() const
{
    return m_frame;
}

void CZorvatkey15Doc::Attach(CKeymap* view, CChildFrame* frame)
{
    m_view = view;
    m_frame = frame;
    view->SetDocument(this);
}

bool CZorvatkey15Doc::OnNewDocument()
{
    return true;
}

bool CZorvatkey15Doc::OnOpenDocument(const QString& path)
{
    // The framework's own open: the file must be there and readable.
    QString reason;
    const QFileInfo info(path);
    QFile file(path);
    if (!info.exists())
        reason = QStringLiteral("文件不存在。");
    else if (info.isDir())
        reason = QStringLiteral("这是一个文件夹，不是文件。");
    else if (!file.open(QIODevice::ReadOnly))
        reason = file.errorString();
    // The file is opened only to test that it can be read, and is closed before the form reads it.
    // A path not ending in .km passes with nothing read.
    file.close();
    if (reason.isEmpty() && EndsWith(ToUtf8(path), ".km") && m_view) {
        QString error;
        if (!m_view->LoadKeyMapFile(path, &error))
            reason = error;
    }
    if (!reason.isEmpty()) {
        m_prompter.Message(
            m_frame, QStringLiteral("无法打开文件“%1”。\n%2").arg(QDir::toNativeSeparators(path), reason),
            MessageIcon::Exclamation);
        return false;
    }
    return true;
}

void CZorvatkey15Doc::ReloadFromFile(const QString& path)
{
    if (m_view)
        m_view->ReloadKeyMapFile(path);
}

bool CZorvatkey15Doc::SaveModified()
{
    if (!m_view || !m_view->IsModified())
        return true;
    switch (m_prompter.AskSaveChanges(m_frame, m_title)) {
    case SaveChoice::Save:
        // A false result from the form's save keeps the window open.
        return m_view->OnKeymapSave();
    case SaveChoice::Discard:
        return true;
    case SaveChoice::Cancel:
        return false;
    }
    // Reached only for a value outside the three choices; the window then stays open.
    return false;
}
