// The child window of one key map document: a tab of the main window's
// window area holding the document's form, which scrolls when the window is
// smaller than the form.
#pragma once

#include <QMdiSubWindow>
#include <QPointer>

class CKeymap;
class CZorvatkey15Doc;
class QScrollArea;

class CChildFrame : public QMdiSubWindow {
    Q_OBJECT
public:
    CChildFrame(CZorvatkey15Doc* document, CKeymap* view, QWidget* parent = nullptr);

    // The window of a document, or null.
    static CChildFrame* Of(const CZorvatkey15Doc* document);

    CZorvatkey15Doc* GetDocument() const;
    CKeymap* GetActiveView() const;
    QScrollArea* ScrollArea() const { return m_scroll; }

signals:
    // The window has closed (after any question about changes).
    void Closed();

protected:
    // Asks about unsaved changes first; the window stays when the user cancels.
    void closeEvent(QCloseEvent* event) override;

private:
    QPointer<CZorvatkey15Doc> m_document;
    QPointer<CKeymap> m_view;
    QScrollArea* m_scroll;
};
