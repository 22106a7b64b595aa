// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
#include "keymap/ui/PictureCache.h"

#include "base/Language.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QResource>
#include <QtEndian>

namespace zorvat {

namespace {

// ":/pictures/x.svg" and ":/pictures/x.rgba" both name ":/pictures/x".
QString Base(const QString& resource)
{
    if (resource.endsWith(QLatin1String(".svg")))
        return resource.chopped(4);
    if (resource.endsWith(QLatin1String(".rgba")))
        return resource.chopped(5);
    return resource;
}

// The English drawing of ":/pictures/x": ":/pictures/en/x".
QString EnglishVariant(const QString& base)
{
    const qsizetype name = base.lastIndexOf(QLatin1Char('/')) + 1;
    return base.left(name) + QStringLiteral("en/") + base.mid(name);
}

// A picture as res/RenderPictures.cpp writes it: "ZVPX", the width and the
// height (32-bit little-endian), then the rows of premultiplied ARGB pixels as
// 32-bit little-endian numbers. On a little-endian machine that is the layout
// of QImage::Format_ARGB32_Premultiplied, and the image reads the stored bytes
// in place: a start-up copies none of the pictures' megabytes.
QImage ReadPicture(const QString& resourcePath)
{
    constexpr qsizetype kHeader = 12;
    constexpr quint32 kMaxSide = 16384;
    const QResource resource(resourcePath);
    if (!resource.isValid())
        return {};
    // Stored as they are, the bytes stay in the program's resources for its
    // whole run; compressed ones are unpacked into an array the image keeps.
    const QByteArray data = resource.compressionAlgorithm() == QResource::NoCompression
                                ? QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()),
                                                          qsizetype(resource.size()))
                                : resource.uncompressedData();
    if (data.size() < kHeader || !data.startsWith("ZVPX"))
        return {};
    const quint32 width = qFromLittleEndian<quint32>(data.constData() + 4);
    const quint32 height = qFromLittleEndian<quint32>(data.constData() + 8);
    if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide ||
        data.size() - kHeader != qsizetype(width) * height * 4)
        return {};
    const auto* pixels = reinterpret_cast<const uchar*>(data.constData()) + kHeader;
    if constexpr (Q_BYTE_ORDER == Q_LITTLE_ENDIAN) {
        if (reinterpret_cast<quintptr>(pixels) % alignof(quint32) == 0) {
            return QImage(
                pixels, int(width), int(height), qsizetype(width) * 4, QImage::Format_ARGB32_Premultiplied,
                [](void* kept) { delete static_cast<QByteArray*>(kept); }, new QByteArray(data));
        }
    }
    QImage image(int(width), int(height), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (quint32 x = 0; x < width; ++x)
            line[x] = qFromLittleEndian<quint32>(pixels + (qsizetype(y) * width + x) * 4);
    }
    return image;
}

} // namespace

QPixmap RenderedPicture(const QString& resource, QSize size)
{
    static QHash<QString, QPixmap> cache;
    const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
    // The drawing at twice the scale serves every screen scaled up; only a
    // scale other than 1 and 2 needs it resized.
    const QString scaled = ratio > 1.0 ? QStringLiteral("@2x.rgba") : QStringLiteral(".rgba");
    // In English, the English drawing where the picture has one. The key names
    // the drawing loaded, so a change of language finds the other one.
    QString base = Base(resource);
    if (ProgramLanguage() == Language::English) {
        const QString english = EnglishVariant(base);
        if (QResource(english + scaled).isValid())
            base = english;
    }
    const QString key = base + QLatin1Char('@') + QString::number(size.width()) + QLatin1Char('x') +
                        QString::number(size.height());
    auto it = cache.constFind(key);
    if (it != cache.constEnd())
        return *it;

    const QSize pixels = size * ratio;
    QPixmap pixmap = QPixmap::fromImage(ReadPicture(base + scaled));
    if (pixmap.isNull()) {
        pixmap = QPixmap(pixels);
        pixmap.fill(Qt::transparent);
    } else if (pixmap.size() != pixels) {
        pixmap = pixmap.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    pixmap.setDevicePixelRatio(ratio);
    cache.insert(key, pixmap);
    return pixmap;
}

QIcon ApplicationIcon()
{
    QIcon icon;
    for (int size : {16, 32, 64, 128})
        icon.addFile(QStringLiteral(":/icons/zorvatkey-%1.png").arg(size), QSize(size, size));
    return icon;
}

} // namespace zorvat
