// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
// The pictures and icons drawn at build time: each one the editor names is
// there, at the size it is shown, and not empty; in English, the pictures show
// their English drawings.
#include "EditorFixture.h"
#include "app/CommandTable.h"
#include "base/Language.h"
#include "keymap/ui/FormLayout.h"
#include "keymap/ui/PictureCache.h"

#include <QImage>
#include <QPainter>
#include <QSize>
#include <QSvgRenderer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

using namespace zorvat;

namespace {

// The share of pixels that are not fully transparent.
double CoveredShare(const QImage& image)
{
    qsizetype covered = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            covered += qAlpha(image.pixel(x, y)) != 0;
    }
    return double(covered) / double(image.width() * image.height());
}

struct FormPicture {
    QString File;
    QSize Size;
};

// The controller and every picture of the key map form, at the size shown.
std::vector<FormPicture> FormPictures()
{
    std::vector<FormPicture> pictures{
        {QString::fromLatin1(form::kControllerPictureFile), form::kControllerPicture.size()}};
    for (const form::Picture& picture : form::Pictures())
        pictures.push_back({QString::fromLatin1(picture.File), QSize(picture.PixelW, picture.PixelH)});
    return pictures;
}

// The program speaks `language` while this lives, Chinese again after.
class SpeakingLanguage {
public:
    explicit SpeakingLanguage(Language language) { SetProgramLanguage(language); }
    ~SpeakingLanguage() { SetProgramLanguage(Language::Chinese); }
    SpeakingLanguage(const SpeakingLanguage&) = delete;
    SpeakingLanguage& operator=(const SpeakingLanguage&) = delete;
};

// A picture's SVG source, drawn as the build draws it.
QImage DrawnFromSource(const QString& name)
{
    QSvgRenderer renderer(test::SourceFile(QStringLiteral("res/pictures/%1.svg").arg(name)));
    if (!renderer.isValid())
        return {};
    QImage image(renderer.defaultSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(image.size())));
    return image;
}

QImage PictureIn(Language language, const QString& file, QSize size)
{
    const SpeakingLanguage speaking(language);
    return RenderedPicture(file, size).toImage();
}

} // namespace

TEST(Pictures, EveryFormPictureIsDrawnAtItsSize)
{
    for (const FormPicture& c : FormPictures()) {
        SCOPED_TRACE(c.File.toStdString());
        const QPixmap picture = RenderedPicture(c.File, c.Size);
        EXPECT_EQ(picture.deviceIndependentSize().toSize(), c.Size);
        // Headings and notes are text on a clear ground; the panels fill theirs.
        EXPECT_GT(CoveredShare(picture.toImage()), 0.05);
    }
    // A name without a picture gives a clear one of the asked size.
    const QPixmap none = RenderedPicture(QStringLiteral(":/pictures/none.svg"), QSize(10, 8));
    EXPECT_EQ(none.size(), QSize(10, 8));
    EXPECT_EQ(CoveredShare(none.toImage()), 0.0);
}

TEST(Pictures, AShownPictureIsItsSvgPixelForPixel)
{
    // The stored bytes are shown as they are: a wrong byte order would swap
    // the blue headings and the orange marks.
    for (const char* name : {"controller", "instructions", "calibration"}) {
        SCOPED_TRACE(name);
        const QImage drawn = DrawnFromSource(QString::fromLatin1(name));
        ASSERT_FALSE(drawn.isNull());
        const QImage shown =
            RenderedPicture(QStringLiteral(":/pictures/%1.svg").arg(QString::fromLatin1(name)), drawn.size())
                .toImage()
                .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        // The painter's anti-aliasing may differ by a shade or two from one
        // drawing to the next; a wrong byte order differs by far more.
        ASSERT_EQ(shown.size(), drawn.size());
        int worst = 0;
        for (int y = 0; y < drawn.height(); ++y) {
            const auto* a = reinterpret_cast<const QRgb*>(shown.constScanLine(y));
            const auto* b = reinterpret_cast<const QRgb*>(drawn.constScanLine(y));
            for (int x = 0; x < drawn.width(); ++x) {
                worst =
                    std::max({worst, std::abs(qRed(a[x]) - qRed(b[x])), std::abs(qGreen(a[x]) - qGreen(b[x])),
                              std::abs(qBlue(a[x]) - qBlue(b[x])), std::abs(qAlpha(a[x]) - qAlpha(b[x]))});
            }
        }
        EXPECT_LE(worst, 4);
    }
}

TEST(Pictures, EnglishShowsTheEnglishDrawingAndChineseTheChineseOneAgain)
{
    // Every picture of the form has words in it. Chinese is asked first, so a
    // cache that ignored the language would hand the Chinese one out again.
    for (const FormPicture& c : FormPictures()) {
        SCOPED_TRACE(c.File.toStdString());
        const QImage chinese = PictureIn(Language::Chinese, c.File, c.Size);
        const QImage english = PictureIn(Language::English, c.File, c.Size);
        EXPECT_EQ(english.size(), chinese.size());
        EXPECT_GT(CoveredShare(english), 0.05);
        EXPECT_NE(english, chinese);
        EXPECT_EQ(PictureIn(Language::Chinese, c.File, c.Size), chinese);
    }
}

TEST(Pictures, EnglishShowsAPictureWithoutAnEnglishDrawingAsItIs)
{
    // An English drawing has no English drawing of its own: named directly,
    // it is the same picture in either language.
    const QString file = QStringLiteral(":/pictures/en/sniper_note.svg");
    const QSize size(272, 22);
    const QImage english = PictureIn(Language::English, file, size);
    EXPECT_GT(CoveredShare(english), 0.05);
    EXPECT_EQ(english, PictureIn(Language::Chinese, file, size));
}

TEST(Pictures, ToolbarAndWindowIconsAreThereAtTheirSizes)
{
    for (const Command& command : Commands()) {
        if (!command.Icon)
            continue;
        SCOPED_TRACE(command.Icon);
        const QIcon icon = CommandIcon(command);
        EXPECT_EQ(icon.actualSize(QSize(23, 22)), QSize(22, 22)); // the toolbar's icon size
        EXPECT_EQ(icon.actualSize(QSize(16, 16)), QSize(16, 16));
        EXPECT_GT(CoveredShare(icon.pixmap(QSize(23, 22)).toImage()), 0.05);
    }
    const QIcon window = ApplicationIcon();
    EXPECT_EQ(window.availableSizes(), (QList<QSize>{{16, 16}, {32, 32}, {64, 64}, {128, 128}}));
    EXPECT_GT(CoveredShare(window.pixmap(QSize(64, 64)).toImage()), 0.05);
}
