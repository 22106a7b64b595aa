// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
#include "app/UserGuideDialog.h"

#include "keymap/ui/HelpText.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>

UserGuideDialog::UserGuideDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("userGuide"));
    //: Title of the user guide window (Help > User Guide).
    setWindowTitle(tr("使用说明"));
    resize(640, 560);

    m_browser = new QTextBrowser(this);
    m_browser->setObjectName(QStringLiteral("userGuideText"));
    m_browser->setOpenLinks(false);
    m_browser->setTextInteractionFlags(Qt::TextBrowserInteraction | Qt::TextSelectableByKeyboard);
    m_browser->setHtml(zorvat::help::HelpText::UserGuideHtml());
    //: Accessible name (for screen readers) of the user guide's text.
    m_browser->setAccessibleName(tr("使用说明"));

    //: Label of the find box in the user guide window; & marks the access key.
    auto* findLabel = new QLabel(tr("查找(&F)："), this);
    m_findBox = new QLineEdit(this);
    m_findBox->setObjectName(QStringLiteral("userGuideFind"));
    m_findBox->setClearButtonEnabled(true);
    findLabel->setBuddy(m_findBox);
    //: Button in the user guide window: find the previous match.
    auto* previous = new QPushButton(tr("上一个"), this);
    //: Button in the user guide window: find the next match.
    auto* next = new QPushButton(tr("下一个"), this);
    m_findStatus = new QLabel(this);
    auto* findRow = new QHBoxLayout;
    findRow->addWidget(findLabel);
    findRow->addWidget(m_findBox, 1);
    findRow->addWidget(previous);
    findRow->addWidget(next);
    findRow->addWidget(m_findStatus);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(findRow);
    layout->addWidget(m_browser, 1);
    layout->addWidget(buttons);

    connect(m_findBox, &QLineEdit::returnPressed, this, [this] { FindNext(); });
    connect(m_findBox, &QLineEdit::textEdited, this, [this] {
        // Search again from the start of the current match as the text grows.
        QTextCursor cursor = m_browser->textCursor();
        cursor.setPosition(cursor.selectionStart());
        m_browser->setTextCursor(cursor);
        FindNext();
    });
    connect(next, &QPushButton::clicked, this, [this] { FindNext(); });
    connect(previous, &QPushButton::clicked, this, [this] { FindNext(true); });
    auto* find = new QShortcut(QKeySequence::Find, this);
    connect(find, &QShortcut::activated, this, [this] {
        m_findBox->setFocus();
        m_findBox->selectAll();
    });
    auto* findNext = new QShortcut(QKeySequence::FindNext, this);
    connect(findNext, &QShortcut::activated, this, [this] { FindNext(); });
    auto* findPrevious = new QShortcut(QKeySequence::FindPrevious, this);
    connect(findPrevious, &QShortcut::activated, this, [this] { FindNext(true); });
}

bool UserGuideDialog::FindNext(bool backward)
{
    const QString text = m_findBox->text();
    m_findStatus->clear();
    if (text.isEmpty())
        return false;
    const QTextDocument::FindFlags flags =
        backward ? QTextDocument::FindBackward : QTextDocument::FindFlags();
    if (m_browser->find(text, flags))
        return true;
    // Round to the other end and try once more.
    QTextCursor cursor = m_browser->textCursor();
    cursor.movePosition(backward ? QTextCursor::End : QTextCursor::Start);
    m_browser->setTextCursor(cursor);
    if (m_browser->find(text, flags))
        return true;
    //: Shown beside the find box in the user guide window when the text is not found.
    m_findStatus->setText(tr("找不到"));
    return false;
}
