// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
// 文件 → 导入…: a GIMX configuration opens as a new untitled window with what
// was not carried shown after it; a file that is refused opens nothing.
#include "EditorFixture.h"

#include <QLineEdit>

using namespace zorvat;
using namespace zorvat::test;

TEST_F(EditorTest, ImportOpensAGimxConfigurationInANewWindowAndShowsWhatWasNotCarried)
{
    Start();
    const auto before = Docs().size();
    Prompter.OpenAnswers.push_back(SourceFile(QStringLiteral("tests/data/gimx/generic.xml")));
    m_app->OnFileImport();
    ASSERT_EQ(Docs().size(), before + 1);
    EXPECT_TRUE(Doc()->FilePath().isEmpty());
    EXPECT_TRUE(Doc()->IsModified());
    EXPECT_EQ(Form()->Box(1014)->text(), QStringLiteral("空格"));
    EXPECT_EQ(Form()->Box(1021)->text(), QStringLiteral("左 Ctrl"));
    ASSERT_EQ(Prompter.Messages.size(), 1u);
    EXPECT_EQ(Prompter.Messages[0].Icon, MessageIcon::Information);
    EXPECT_TRUE(Prompter.Messages[0].Text.startsWith(
        QStringLiteral("已导入“generic.xml”。以下设置无法带入键映射：\n")))
        << Prompter.Messages[0].Text.toStdString();
    EXPECT_EQ(Prompter.Messages[0].Text.count(QLatin1Char('\n')), 7);

    Prompter.Messages.clear();
    Prompter.OpenAnswers.push_back(SourceFile(QStringLiteral("tests/data/gimx/ds4.xml")));
    m_app->OnFileImport();
    EXPECT_EQ(Docs().size(), before + 1);
    ASSERT_EQ(Prompter.Messages.size(), 1u);
    EXPECT_EQ(Prompter.Messages[0].Icon, MessageIcon::Exclamation);
    EXPECT_TRUE(Prompter.Messages[0].Text.contains(QStringLiteral("DualShock4")))
        << Prompter.Messages[0].Text.toStdString();
}
