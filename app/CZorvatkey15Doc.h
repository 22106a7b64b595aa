// A key map document: the window's title and path. The key map itself lives in
// the document's one view, its CKeymap form.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class CKeymap;
class CChildFrame;
namespace zorvat {
class Prompter;
}

class CZorvatkey15Doc : public QObject {
    Q_OBJECT
public:
    explicit CZorvatkey15Doc(zorvat::Prompter& prompter, QObject* parent = nullptr);

    QString GetTitle() const { return m_title; }
    void SetTitle(const QString& title);
    QString GetPathName() const { return m_pathName; }
    void SetPathName(const QString& path) { m_pathName = path; }

    // The document's one view and the child window around it.
    CKeymap* View() const;
    CChildFrame* Frame() const;
    void Attach(CKeymap* view, CChildFrame* frame);

    bool OnNewDocument();
    // Checks that the file can be read (a message naming the file and the
    // reason when it cannot, then false), then reads a ".km" file into the view.
    bool OnOpenDocument(const QString& path);
    // Sync's reload of a window that already shows one of its files.
    void ReloadFromFile(const QString& path);
    // Before the window closes: when its key map has changed, asks whether to
    // save it. False when the window must stay open.
    bool SaveModified();
    // The window has been closed; the document is on its way out.
    void OnCloseDocument() { m_closed = true; }
    bool IsClosed() const { return m_closed; }

signals:
    void TitleChanged(const QString& title);

private:
    zorvat::Prompter& m_prompter;
    QString m_title;
    QString m_pathName;
    QPointer<CKeymap> m_view;
    QPointer<CChildFrame> m_frame;
    bool m_closed = false;
};
