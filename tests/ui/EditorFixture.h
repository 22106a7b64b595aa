// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
// A started editor for GUI tests: a temporary current directory holding the
// key table, a temporary settings store, and a prompter that answers file
// dialogs and questions from a script and records every message.
#pragma once

#include "app/Application.h"
#include "app/DocumentTemplate.h"
#include "app/KeyMapWindow.h"
#include "app/MainWindow.h"
#include "device/connect/DeviceConnection.h"
#include "keymap/ui/KeyMapDocument.h"
#include "keymap/ui/KeyMapForm.h"
#include "qtutils/Prompter.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <iostream>
#include <memory>

#include <ostream>

// Readable QString values in test failures.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace zorvat::test {

// A file of the source tree, named from its root ("res/pictures/controller.svg").
inline QString SourceFile(const QString& relative)
{
    // The key table sits in KeyTable/ under the source root.
    const QDir root = QFileInfo(QStringLiteral(ZORVAT_SOURCE_KEYTABLE)).dir().filePath(QStringLiteral(".."));
    return root.filePath(relative);
}

struct Shown {
    QString Text;
    MessageIcon Icon;
    bool ParentVisible;
};

class ScriptedPrompter : public Prompter {
public:
    std::deque<std::optional<QString>> OpenAnswers;
    std::deque<std::optional<QString>> SaveAnswers;
    std::deque<SaveChoice> SaveChangesAnswers;
    std::vector<Shown> Messages;
    std::vector<QStringList> SaveDialogFilters;
    std::vector<QString> SaveChangesAsked;                 // document titles
    std::deque<std::optional<KeyMapChoice>> KeyMapChoices; // the key map choice, or cancelled
    std::deque<bool> BinAnswers; // "发送" (true) or "取消" before a firmware transfer
    std::deque<ChangedFileChoice> ChangedFileAnswers; // a file changed since it was read
    QStringList ChangedFilesAsked;                    // their paths
    std::deque<bool> ReplaceWindowAnswers;            // "替换" (true) or "取消"
    QStringList ReplaceWindowQuestions;
    QStringList BinQuestions;                               // "NAME SIZE" of each firmware question
    std::deque<std::optional<std::string>> TemplateAnswers; // the template chosen by name, or cancelled
    std::vector<TemplateList> TemplateLists;                // the lists offered
    std::deque<std::optional<QString>> TemplateNameAnswers; // 另存为模板's name, or cancelled
    int OpenDialogs = 0;
    int KeyMapDialogs = 0;
    // Called while each message is "shown", as a modal box would be open then.
    std::function<void(const QString& text)> WhileShown;
    // Called while a question about replacing a window is asked.
    std::function<void()> WhileAsked;

    std::optional<QString> OpenFile(QWidget*, const QStringList&, DialogFolder) override
    {
        ++OpenDialogs;
        if (OpenAnswers.empty()) {
            ADD_FAILURE() << "unexpected open dialog";
            return std::nullopt;
        }
        auto answer = OpenAnswers.front();
        OpenAnswers.pop_front();
        return answer;
    }
    std::optional<QString> SaveFile(QWidget*, const QStringList& filters, DialogFolder) override
    {
        SaveDialogFilters.push_back(filters);
        if (SaveAnswers.empty()) {
            ADD_FAILURE() << "unexpected save dialog";
            return std::nullopt;
        }
        auto answer = SaveAnswers.front();
        SaveAnswers.pop_front();
        return answer;
    }
    void Message(QWidget* parent, const QString& text, MessageIcon icon) override
    {
        Messages.push_back({text, icon, parent && parent->window()->isVisible()});
        if (WhileShown)
            WhileShown(text);
    }
    bool ConfirmSendBin(QWidget*, const QString& fileName, qint64 size) override
    {
        BinQuestions << QStringLiteral("%1 %2").arg(fileName).arg(size);
        if (BinAnswers.empty()) {
            ADD_FAILURE() << "unexpected firmware question";
            return false;
        }
        const bool answer = BinAnswers.front();
        BinAnswers.pop_front();
        return answer;
    }
    ChangedFileChoice AskFileChanged(QWidget*, const QString& path) override
    {
        ChangedFilesAsked << path;
        if (ChangedFileAnswers.empty()) {
            ADD_FAILURE() << "unexpected changed-file question for " << path.toStdString();
            return ChangedFileChoice::Cancel;
        }
        const ChangedFileChoice answer = ChangedFileAnswers.front();
        ChangedFileAnswers.pop_front();
        return answer;
    }
    bool AskReplaceWindow(QWidget*, const QString& question) override
    {
        ReplaceWindowQuestions << question;
        if (WhileAsked)
            WhileAsked();
        if (ReplaceWindowAnswers.empty()) {
            ADD_FAILURE() << "unexpected question: " << question.toStdString();
            return false;
        }
        const bool answer = ReplaceWindowAnswers.front();
        ReplaceWindowAnswers.pop_front();
        return answer;
    }
    std::optional<KeyMapChoice> ChooseKeyMap(QWidget*) override
    {
        ++KeyMapDialogs;
        if (KeyMapChoices.empty()) {
            ADD_FAILURE() << "unexpected key map choice";
            return std::nullopt;
        }
        const auto answer = KeyMapChoices.front();
        KeyMapChoices.pop_front();
        return answer;
    }
    std::optional<std::size_t> ChooseTemplate(QWidget*, const TemplateList& list) override
    {
        TemplateLists.push_back(list);
        if (TemplateAnswers.empty()) {
            ADD_FAILURE() << "unexpected template choice";
            return std::nullopt;
        }
        const std::optional<std::string> answer = TemplateAnswers.front();
        TemplateAnswers.pop_front();
        for (std::size_t i = 0; answer && i < list.Templates.size(); ++i)
            if (list.Templates[i].Name == *answer)
                return i;
        return std::nullopt;
    }
    std::optional<QString> AskTemplateName(QWidget*) override
    {
        if (TemplateNameAnswers.empty()) {
            ADD_FAILURE() << "unexpected template name question";
            return std::nullopt;
        }
        const auto answer = TemplateNameAnswers.front();
        TemplateNameAnswers.pop_front();
        return answer;
    }
    SaveChoice AskSaveChanges(QWidget*, const QString& title) override
    {
        SaveChangesAsked.push_back(title);
        if (SaveChangesAnswers.empty()) {
            ADD_FAILURE() << "unexpected save-changes question for " << title.toStdString();
            return SaveChoice::Cancel;
        }
        const SaveChoice answer = SaveChangesAnswers.front();
        SaveChangesAnswers.pop_front();
        return answer;
    }
};

// Settings and the record of the converter's memories ($XDG_STATE_HOME) go
// to a fresh temporary folder; the current directory is a fresh temporary
// folder with KeyTable/KeyTable.csv (unless a test asks otherwise).
class EditorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_settingsDir.isValid() && m_workDir.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settingsDir.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_settingsDir.path());
        qputenv("XDG_STATE_HOME", QFile::encodeName(m_settingsDir.filePath(QStringLiteral("state"))));
        m_oldCwd = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(m_workDir.path()));
    }

    void TearDown() override
    {
        m_app.reset();
        QDir::setCurrent(m_oldCwd);
    }

    void InstallKeyTable()
    {
        QDir().mkpath(QStringLiteral("KeyTable"));
        ASSERT_TRUE(
            QFile::copy(QStringLiteral(ZORVAT_SOURCE_KEYTABLE), QStringLiteral("KeyTable/KeyTable.csv")));
    }

    void Start(bool withKeyTable = true)
    {
        if (withKeyTable)
            InstallKeyTable();
        m_app = std::make_unique<Application>(Prompter);
        if (m_deviceLink)
            m_app->SetDevice(
                [link = m_deviceLink](Clock&, Message*) {
                    return DeviceConnection::Borrow(*link, false, std::cerr);
                },
                m_deviceClock);
        ASSERT_TRUE(m_app->InitInstance());
        QApplication::setActiveWindow(m_app->MainFrame());
        QCoreApplication::processEvents();
    }

    // The converter and clock of the device commands of the next Start.
    void Use(DeviceLink& link, Clock& clock)
    {
        m_deviceLink = &link;
        m_deviceClock = &clock;
    }

    MainWindow* Frame() const { return m_app->MainFrame(); }
    KeyMapForm* Form() const { return Frame()->ActiveKeymap(); }
    KeyMapDocument* Doc() const { return Form() ? Form()->GetDocument() : nullptr; }
    QString Path(const QString& name) const { return m_workDir.filePath(name); }
    QList<KeyMapDocument*> Docs() const { return m_app->KeymapTemplate()->Documents(); }
    // The form of a document's window.
    static KeyMapForm* FormOf(const KeyMapDocument* document)
    {
        return KeyMapWindow::Of(document)->GetActiveView();
    }

    static QByteArray ReadAll(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    static void WriteFile(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    static QSettings Settings()
    {
        return QSettings(QStringLiteral("Local AppWizard-Generated Applications"),
                         QStringLiteral("Zorvat Converter 3.0"));
    }

    ScriptedPrompter Prompter;
    std::unique_ptr<Application> m_app;
    QTemporaryDir m_settingsDir;
    QTemporaryDir m_workDir;
    QString m_oldCwd;
    DeviceLink* m_deviceLink = nullptr;
    Clock* m_deviceClock = nullptr;
};

} // namespace zorvat::test
