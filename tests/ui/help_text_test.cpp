// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
// The form's instruction pictures as text (each picture's accessible
// description carries exactly the words it shows), their readability in every
// look, and the 使用说明 window: the same instructions, the mouse settings,
// search and copy.
#include "EditorFixture.h"
#include "KeepLook.h"

#include "app/CommandTable.h"
#include "app/Looks.h"
#include "app/UserGuideDialog.h"
#include "keymap/KeyMap.h"
#include "keymap/ui/FormLayout.h"
#include "keymap/ui/HelpText.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>
#include <QTextBrowser>

#include <algorithm>
#include <array>
#include <cmath>

using namespace zorvat;
using namespace zorvat::test;

namespace {

// The words an SVG draws, in document order, without spaces.
QString SvgWords(const QString& file)
{
    QFile svg(file);
    if (!svg.open(QIODevice::ReadOnly))
        return QStringLiteral("(cannot read %1)").arg(file);
    QString words;
    const QString source = QString::fromUtf8(svg.readAll());
    static const QRegularExpression text(QStringLiteral("<text[^>]*>(.*?)</text>"));
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    for (const QRegularExpressionMatch& m : text.globalMatch(source))
        words += m.captured(1).remove(tag);
    return words.remove(QRegularExpression(QStringLiteral("\\s")));
}

// A description without its note numbers' dots and without spaces.
QString DescriptionWords(QString text)
{
    text.replace(QRegularExpression(QStringLiteral("(^|\\n)(\\d+)\\. ")), QStringLiteral("\\1\\2"));
    return text.remove(QRegularExpression(QStringLiteral("\\s")));
}

double Luminance(QRgb c)
{
    return (0.2126 * qRed(c) + 0.7152 * qGreen(c) + 0.0722 * qBlue(c)) / 255.0;
}

struct Shades {
    double Background, Darkest;
};

// The median shade of a picture (its background) and its darkest pixel. The
// shades are counted in steps of 1/1000: a picture's million pixels need no sort.
Shades ShadesOf(const QImage& image)
{
    constexpr int kSteps = 1000;
    std::array<qsizetype, kSteps + 1> count{};
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            ++count[static_cast<std::size_t>(std::lround(Luminance(line[x]) * kSteps))];
    }
    const qsizetype half = qsizetype(image.width()) * image.height() / 2;
    double darkest = -1;
    qsizetype seen = 0;
    for (int step = 0; step <= kSteps; ++step) {
        if (count[static_cast<std::size_t>(step)] == 0)
            continue;
        if (darkest < 0)
            darkest = double(step) / kSteps;
        seen += count[static_cast<std::size_t>(step)];
        if (seen > half)
            return {double(step) / kSteps, darkest};
    }
    return {0, 0};
}

} // namespace

TEST_F(EditorTest, PicturesCarryTheirWordsAsAccessibleDescription)
{
    Start();
    KeyMapForm* form = Form();
    for (const form::Picture& picture : form::Pictures()) {
        auto* label = form->findChild<QLabel*>(QStringLiteral("picture%1").arg(picture.ResourceId));
        ASSERT_NE(label, nullptr) << picture.ResourceId;
        const QString svg = SourceFile(QStringLiteral("res/") + QString::fromLatin1(picture.File).mid(2));
        EXPECT_EQ(DescriptionWords(label->accessibleDescription()).toStdString(), SvgWords(svg).toStdString())
            << picture.File;
    }
    auto* note = form->findChild<QLabel*>(QStringLiteral("picture341"));
    EXPECT_TRUE(note->accessibleName().contains(QStringLiteral("第 4 条")));
    EXPECT_TRUE(note->accessibleDescription().contains(QStringLiteral("第 4 条")));
}

TEST_F(EditorTest, PicturesAreReadableInEveryLook)
{
    Start();
    KeepLook keep;
    KeyMapForm* form = Form();
    for (int look = 205; look <= 219; ++look) {
        ApplyLookToApplication(look);
        QCoreApplication::processEvents();
        for (const form::Picture& picture : form::Pictures()) {
            auto* label = form->findChild<QLabel*>(QStringLiteral("picture%1").arg(picture.ResourceId));
            ASSERT_NE(label, nullptr);
            const QImage image = label->grab().toImage().convertToFormat(QImage::Format_RGB32);
            // Every picture draws dark words: they need a light ground.
            const Shades shades = ShadesOf(image);
            EXPECT_GT(shades.Background, 0.6) << "look " << look << ", picture " << picture.ResourceId;
            EXPECT_GT(shades.Background - shades.Darkest, 0.4)
                << "look " << look << ", picture " << picture.ResourceId;
        }
    }
}

TEST_F(EditorTest, UserGuideShowsInstructionsAndMouseSettingsAndFinds)
{
    Start();
    QAction* command = Frame()->Action(ID_HELP_GUIDE);
    ASSERT_NE(command, nullptr);
    auto* help = Frame()->findChild<QMenu*>(QStringLiteral("menuHelp"));
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->actions().contains(command));
    command->trigger();
    command->trigger(); // a second time raises the same window
    const auto guides = Frame()->findChildren<UserGuideDialog*>();
    ASSERT_EQ(guides.size(), 1);
    UserGuideDialog* guide = guides.front();
    EXPECT_TRUE(guide->isVisible());

    const QString text = guide->Browser()->toPlainText();
    for (const int id : {339, 340})
        for (const QString& line : help::HelpText::PictureText(id).split(QLatin1Char('\n')))
            EXPECT_TRUE(text.contains(line.section(QStringLiteral(". "), -1))) << line.toStdString();
    for (const MouseFieldInfo& field : MouseFields()) {
        EXPECT_TRUE(text.contains(QString::fromUtf8(field.Label))) << field.Label;
        EXPECT_TRUE(text.contains(QStringLiteral("%1–%2").arg(field.Min).arg(field.Max))) << field.Label;
        EXPECT_TRUE(text.contains(QStringLiteral("%1 / %2").arg(field.Default1).arg(field.Default2)))
            << field.Label;
    }

    // Ctrl+F goes to the find box; Enter selects each match in turn, round again.
    QApplication::setActiveWindow(guide);
    guide->Browser()->setFocus();
    QTest::keyClick(guide->Browser(), Qt::Key_F, Qt::ControlModifier);
    EXPECT_TRUE(guide->FindBox()->hasFocus());
    guide->FindBox()->setText(QStringLiteral("狙击模式"));
    ASSERT_TRUE(guide->FindNext());
    const int first = guide->Browser()->textCursor().selectionStart();
    EXPECT_EQ(guide->Browser()->textCursor().selectedText(), QStringLiteral("狙击模式"));
    ASSERT_TRUE(guide->FindNext());
    EXPECT_GT(guide->Browser()->textCursor().selectionStart(), first);
    for (int i = 0; i < 30 && guide->Browser()->textCursor().selectionStart() != first; ++i)
        guide->FindNext();
    EXPECT_EQ(guide->Browser()->textCursor().selectionStart(), first);
    guide->FindBox()->setText(QStringLiteral("没有这几个字"));
    EXPECT_FALSE(guide->FindNext());

    // The text can be selected and copied.
    EXPECT_TRUE(guide->Browser()->isReadOnly());
    EXPECT_TRUE(guide->Browser()->textInteractionFlags() & Qt::TextSelectableByKeyboard);
    guide->close();
}
