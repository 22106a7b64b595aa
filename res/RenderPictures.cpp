// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
// Build step: draws the editor's SVG pictures and icons, once at the normal
// scale and once at twice it, so that the editor shows ready pictures and
// starts without the SVG renderer.
//   zorvat_render_pictures OUTDIR picture SVG NAME   (the SVG's own size)
//                                 icon SVG NAME WxH   (as an icon of that size gets it)
// with any number of such groups; NAME may hold folders under OUTDIR. An icon
// becomes NAME.png and NAME@2x.png. A picture becomes NAME.rgba and
// NAME@2x.rgba: "ZVPX", the width and the height as 32-bit little-endian
// numbers, then the rows of premultiplied ARGB pixels, each a 32-bit
// little-endian number (0xAARRGGBB). The resource compiler compresses these
// well, and they load far faster than PNG (no filters to undo, no alpha to
// multiply), exactly as drawn; on a little-endian machine the editor shows the
// stored bytes as they are.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QtEndian>

#include <cstdio>

namespace {

constexpr qreal kScales[] = {1.0, 2.0};

QString ScaledName(const QString& outDir, const QString& name, qreal scale, const char* ending)
{
    return outDir + QLatin1Char('/') + name + (scale == 1.0 ? QString() : QStringLiteral("@2x")) +
           QLatin1String(ending);
}

bool CannotWrite(const QString& file)
{
    std::fprintf(stderr, "zorvat_render_pictures: cannot write %s\n", qPrintable(file));
    return false;
}

bool SavePng(const QImage& image, const QString& file)
{
    if (!QDir().mkpath(QFileInfo(file).path()) || !image.save(file, "PNG"))
        return CannotWrite(file);
    return true;
}

bool SaveRgba(const QImage& drawn, const QString& file)
{
    const QImage image = drawn.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QByteArray data("ZVPX");
    auto append = [&data](quint32 value) {
        char bytes[4];
        qToLittleEndian<quint32>(value, bytes);
        data.append(bytes, 4);
    };
    append(static_cast<quint32>(image.width()));
    append(static_cast<quint32>(image.height()));
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            append(line[x]);
    }
    QFile out(file);
    if (!QDir().mkpath(QFileInfo(file).path()) || !out.open(QIODevice::WriteOnly) ||
        out.write(data) != data.size() || !out.flush())
        return CannotWrite(file);
    return true;
}

// A picture at its own size, drawn as the editor drew it from the SVG.
bool RenderPicture(const QString& svg, const QString& outDir, const QString& name)
{
    QSvgRenderer renderer(svg);
    if (!renderer.isValid()) {
        std::fprintf(stderr, "zorvat_render_pictures: %s is not a picture\n", qPrintable(svg));
        return false;
    }
    const QSize size = renderer.defaultSize();
    for (qreal scale : kScales) {
        QImage image(size * scale, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(scale);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
        painter.end();
        if (!SaveRgba(image, ScaledName(outDir, name, scale, ".rgba")))
            return false;
    }
    return true;
}

// An icon as a button of the given icon size shows it.
bool RenderIcon(const QString& svg, const QString& outDir, const QString& name, const QString& sizeText)
{
    const QStringList parts = sizeText.split(QLatin1Char('x'));
    const QSize size = parts.size() == 2 ? QSize(parts[0].toInt(), parts[1].toInt()) : QSize();
    const QIcon icon(svg);
    if (size.isEmpty() || icon.isNull()) {
        std::fprintf(stderr, "zorvat_render_pictures: cannot draw %s at %s\n", qPrintable(svg),
                     qPrintable(sizeText));
        return false;
    }
    for (qreal scale : kScales) {
        if (!SavePng(icon.pixmap(size, scale).toImage(), ScaledName(outDir, name, scale, ".png")))
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char* argv[])
{
    // Drawing needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 2) {
        std::fprintf(stderr,
                     "usage: zorvat_render_pictures OUTDIR {picture SVG NAME | icon SVG NAME WxH}...\n");
        return 2;
    }
    const QString outDir = args[1];
    for (qsizetype i = 2; i < args.size();) {
        const QString& kind = args[i];
        if (kind == QLatin1String("picture") && i + 2 < args.size()) {
            if (!RenderPicture(args[i + 1], outDir, args[i + 2]))
                return 1;
            i += 3;
        } else if (kind == QLatin1String("icon") && i + 3 < args.size()) {
            if (!RenderIcon(args[i + 1], outDir, args[i + 2], args[i + 3]))
                return 1;
            i += 4;
        } else {
            std::fprintf(stderr, "zorvat_render_pictures: unexpected %s\n", qPrintable(kind));
            return 2;
        }
    }
    return 0;
}
