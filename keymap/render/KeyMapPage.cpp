// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
#include "keymap/render/KeyMapPage.h"

#include "base/Language.h"
#include "base/Message.h"
#include "keymap/SlotLayout.h"
#include "keytable/KeyNames.h"
#include "keytable/KeyTable.h"

#include <QBuffer>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QRawFont>
#include <QResource>
#include <QSvgGenerator>
#include <QSvgRenderer>

#include <algorithm>
#include <array>
#include <vector>

namespace zorvat {

namespace {

// The page in points: A4 with margins of half an inch.
constexpr qreal kPageW = 595.0;
constexpr qreal kPageH = 842.0;
constexpr qreal kMargin = 36.0;
constexpr qreal kContentW = kPageW - 2 * kMargin;
constexpr qreal kPictureTop = 84.0;
constexpr int kSniperKeySlot = 21; // below the picture on the form; listed only
constexpr qreal kPngDotsPerPoint = 150.0 / 72.0;

QString Text(const Message& message)
{
    return QString::fromStdString(message.Render());
}

// A font of `points` points on the page, whatever the resolution of the
// device: the painter's scale already turns page points into device pixels.
QFont PageFont(const QPainter& painter, qreal points, bool bold = false)
{
    QFont font;
    // Latin letters and digits from a TrueType font: a PDF keeps their text
    // (Qt's PDF output loses the digits of the CJK fonts' Latin part); Chinese
    // from the CJK font.
    font.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Sans CJK SC")});
    const int dpi = painter.device() != nullptr ? painter.device()->logicalDpiY() : 72;
    font.setPointSizeF(points * 72.0 / (dpi > 0 ? dpi : 72));
    font.setBold(bold);
    return font;
}

// The ideograph each CJK radical of the page's Chinese font shares its glyph
// with (U+2F45 ⽅ → U+65B9 方, U+2ECB ⻋ → U+8F66 车, ...), taken from that
// font itself: which radicals share a glyph, and with which ideograph, differs
// between fonts and their regional forms.
QHash<uint, uint> RadicalIdeographs()
{
    QHash<uint, uint> result;
    for (const bool bold : {false, true}) {
        QFont font;
        font.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Sans CJK SC")});
        font.setBold(bold);
        const QRawFont raw = QRawFont::fromFont(font, QFontDatabase::SimplifiedChinese);
        if (!raw.isValid())
            continue;
        // Ideographs (extension A and the main block): the first one of each glyph.
        QString ideographs;
        for (char16_t code = 0x3400; code < 0xA000; ++code)
            ideographs.append(QChar(code));
        const QList<quint32> ideographGlyphs = raw.glyphIndexesForString(ideographs);
        QHash<quint32, uint> ideographOf;
        for (qsizetype i = 0; i < ideographGlyphs.size() && i < ideographs.size(); ++i) {
            if (ideographGlyphs[i] != 0 && !ideographOf.contains(ideographGlyphs[i]))
                ideographOf.insert(ideographGlyphs[i], ideographs[i].unicode());
        }
        // The radicals supplement and the Kangxi radicals.
        QString radicals;
        for (char16_t code = 0x2E80; code < 0x2FE0; ++code)
            radicals.append(QChar(code));
        const QList<quint32> radicalGlyphs = raw.glyphIndexesForString(radicals);
        for (qsizetype i = 0; i < radicalGlyphs.size() && i < radicals.size(); ++i) {
            const auto found = ideographOf.constFind(radicalGlyphs[i]);
            if (radicalGlyphs[i] != 0 && found != ideographOf.constEnd())
                result.insert(radicals[i].unicode(), *found);
        }
    }
    return result;
}

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// The value of a 4-digit hex string "<XXXX>" at `at`, or -1.
int Hex4At(const QByteArray& bytes, qsizetype at)
{
    if (at + 6 > bytes.size() || bytes[at] != '<' || bytes[at + 5] != '>')
        return -1;
    int value = 0;
    for (int i = 1; i <= 4; ++i) {
        const int digit = HexValue(bytes[at + i]);
        if (digit < 0)
            return -1;
        value = value * 16 + digit;
    }
    return value;
}

// The 4-digit hex strings of one "beginbfrange"/"beginbfchar" block from `from`
// to `to`, with the destination code points the text of the glyphs.
void FixMapBlock(QByteArray& pdf, qsizetype from, qsizetype to, bool ranges,
                 const QHash<uint, uint>& ideographs)
{
    // A line of a range block: "<first> <last> <code>" (codes counting up from
    // <code>) or "<first> <last> [<code> <code> ...]"; of a char block:
    // "<glyph> <code>".
    qsizetype line = from;
    while (line < to) {
        qsizetype end = pdf.indexOf('\n', line);
        if (end < 0 || end > to)
            end = to;
        std::vector<qsizetype> codes;
        for (qsizetype at = pdf.indexOf('<', line); at >= 0 && at < end; at = pdf.indexOf('<', at + 1))
            codes.push_back(at);
        const bool list = pdf.mid(line, end - line).contains('[');
        const std::size_t firstCode = ranges ? 2 : 1;
        // A run counting up ("<0005> <0007> <2F45>") stands for several code
        // points and is left as it is; Qt's writer makes such runs only of
        // code points that follow each other.
        const bool run =
            ranges && !list && codes.size() == 3 && Hex4At(pdf, codes[0]) != Hex4At(pdf, codes[1]);
        if (!run) {
            for (std::size_t i = firstCode; i < codes.size(); ++i) {
                const int code = Hex4At(pdf, codes[i]);
                const auto found = code >= 0 ? ideographs.constFind(uint(code)) : ideographs.constEnd();
                if (found == ideographs.constEnd())
                    continue;
                const QByteArray hex = QByteArray::number(*found, 16).toUpper().rightJustified(4, '0');
                pdf.replace(codes[i] + 1, 4, hex);
            }
        }
        line = end + 1;
    }
}

// The controller's drawing, English where the program speaks English.
QString ControllerPicture()
{
    if (ProgramLanguage() == Language::English &&
        QResource(QStringLiteral(":/pictures/en/controller.svg")).isValid())
        return QStringLiteral(":/pictures/en/controller.svg");
    return QStringLiteral(":/pictures/controller.svg");
}

// Draws `text` centred on `centre`, on a pale label, shrunk to at most `maxW` wide.
void DrawKeyLabel(QPainter& painter, QPointF centre, qreal maxW, const QString& text)
{
    qreal points = 8.0;
    QFont font = PageFont(painter, points, true);
    while (points > 5.0 && QFontMetricsF(font, painter.device()).horizontalAdvance(text) > maxW) {
        points -= 0.5;
        font = PageFont(painter, points, true);
    }
    const QFontMetricsF metrics(font, painter.device());
    const qreal w = metrics.horizontalAdvance(text) + 6.0;
    const qreal h = metrics.height() + 2.0;
    // Kept on the page: the bumpers' boxes reach the picture's edges.
    const qreal x = std::clamp(centre.x() - w / 2, kMargin / 2, kPageW - kMargin / 2 - w);
    const QRectF label(x, centre.y() - h / 2, w, h);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 235));
    painter.drawRoundedRect(label, 3.0, 3.0);
    painter.setFont(font);
    painter.setPen(QColor(20, 20, 20));
    painter.drawText(label, Qt::AlignCenter, text);
}

void DrawController(QPainter& painter, const KeyMapPage& page)
{
    const form::PxRect picture = form::kControllerPictureRect;
    const qreal scale = kContentW / picture.W;
    const QRectF target(kMargin, kPictureTop, kContentW, picture.H * scale);
    QSvgRenderer renderer(ControllerPicture());
    renderer.render(&painter, target);
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const QString key = PageKeyText(page, slot);
        if (slot == kSniperKeySlot || key.isEmpty())
            continue;
        const form::PxRect box = form::DuToPx(form::SlotBoxRects()[static_cast<std::size_t>(slot)]);
        const QPointF centre(target.left() + (box.X - picture.X + box.W / 2.0) * scale,
                             target.top() + (box.Y - picture.Y + box.H / 2.0) * scale);
        DrawKeyLabel(painter, centre, box.W * scale * 1.5, key);
    }
}

// The inputs and their keys in two columns; returns the y below them.
qreal DrawInputList(QPainter& painter, const KeyMapPage& page, qreal top)
{
    painter.setPen(Qt::black);
    painter.setFont(PageFont(painter, 11, true));
    painter.drawText(QPointF(kMargin, top + 12), Text(Message(Msg::PageInputs)));
    top += 20;
    constexpr qreal kRow = 13.0;
    constexpr int kRows = (kSlotCount + 1) / 2;
    const qreal column = kContentW / 2;
    painter.setFont(PageFont(painter, 8.5));
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const qreal x = kMargin + (slot / kRows) * column;
        const qreal y = top + (slot % kRows) * kRow;
        if (slot % kRows % 2 == 0)
            painter.fillRect(QRectF(x, y, column - 8, kRow), QColor(240, 240, 240));
        const QString key = PageKeyText(page, slot);
        painter.setPen(Qt::black);
        painter.drawText(QRectF(x + 4, y, column * 0.5, kRow), Qt::AlignVCenter | Qt::AlignLeft,
                         QString::fromUtf8(InputName(slot)));
        painter.drawText(QRectF(x + column * 0.5, y, column * 0.5 - 12, kRow),
                         Qt::AlignVCenter | Qt::AlignLeft, key.isEmpty() ? QStringLiteral("—") : key);
    }
    return top + kRows * kRow;
}

// The 18 mouse settings: a row per setting, a column per group.
void DrawSettings(QPainter& painter, const KeyMapPage& page, qreal top)
{
    painter.setPen(Qt::black);
    painter.setFont(PageFont(painter, 11, true));
    painter.drawText(QPointF(kMargin, top + 12), Text(Message(Msg::PageMouseSettings)));
    top += 20;
    constexpr qreal kRow = 14.0;
    const std::array<qreal, 4> columns{kMargin, kMargin + 280, kMargin + 400, kMargin + kContentW};
    painter.setFont(PageFont(painter, 8.5, true));
    const std::array<QString, 3> headings{Text(Message(Msg::PageSetting)), Text(Message(Msg::PageLookMode)),
                                          Text(Message(Msg::PageSniperMode))};
    for (std::size_t c = 0; c < headings.size(); ++c)
        painter.drawText(QRectF(columns[c] + 4, top, columns[c + 1] - columns[c] - 8, kRow),
                         Qt::AlignVCenter | (c == 0 ? Qt::AlignLeft : Qt::AlignRight), headings[c]);
    painter.drawLine(QPointF(kMargin, top + kRow), QPointF(columns[3], top + kRow));
    painter.setFont(PageFont(painter, 8.5));
    for (int field = 0; field < kMouseFieldCount; ++field) {
        const qreal y = top + (field + 1) * kRow;
        if (field % 2 == 1)
            painter.fillRect(QRectF(kMargin, y, columns[3] - kMargin, kRow), QColor(240, 240, 240));
        painter.setPen(Qt::black);
        const std::array<QString, 3> cells{
            QStringLiteral("%1 (%2 / %3)")
                .arg(QString::fromUtf8(MouseFieldName(field)), QString::fromStdString(MouseKeyName(field, 1)),
                     QString::fromStdString(MouseKeyName(field, 2))),
            QString::number(page.Map.Mouse1[field]), QString::number(page.Map.Mouse2[field])};
        for (std::size_t c = 0; c < cells.size(); ++c)
            painter.drawText(QRectF(columns[c] + 4, y, columns[c + 1] - columns[c] - 8, kRow),
                             Qt::AlignVCenter | (c == 0 ? Qt::AlignLeft : Qt::AlignRight), cells[c]);
    }
}

void PaintPage(QPainter& painter, const KeyMapPage& page)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.fillRect(QRectF(0, 0, kPageW, kPageH), Qt::white);
    painter.setPen(Qt::black);
    painter.setFont(PageFont(painter, 16, true));
    painter.drawText(QRectF(kMargin, kMargin, kContentW * 0.7, 24), Qt::AlignLeft | Qt::AlignVCenter,
                     page.Title);
    painter.setFont(PageFont(painter, 9));
    painter.drawText(QRectF(kMargin + kContentW * 0.7, kMargin, kContentW * 0.3, 24),
                     Qt::AlignRight | Qt::AlignVCenter,
                     Text(Message(Msg::PageDate, {page.Date.toString(Qt::ISODate).toStdString()})));
    painter.drawText(QRectF(kMargin, kMargin + 24, kContentW, 16), Qt::AlignLeft | Qt::AlignVCenter,
                     Text(Message(Msg::PageTitle)));
    DrawController(painter, page);
    const qreal pictureBottom =
        kPictureTop + form::kControllerPictureRect.H * kContentW / form::kControllerPictureRect.W;
    const qreal listBottom = DrawInputList(painter, page, pictureBottom + 14);
    DrawSettings(painter, page, listBottom + 18);
}

} // namespace

void MakePdfTextSearchable(QByteArray& pdf)
{
    // Qt's PDF writer gives each glyph the first code point the font maps to
    // it. Noto Sans CJK draws a radical and its ideograph with one glyph, and
    // the radicals come first, so "方向键" would read as "⽅向键". The text maps
    // (ToUnicode CMaps, written as plain text) are mended in place: same
    // length, so no offset of the file moves. A radical that a text really
    // holds reads as its ideograph then, which is what its glyph shows.
    static const QHash<uint, uint> ideographs = RadicalIdeographs();
    if (ideographs.isEmpty())
        return;
    for (qsizetype cmap = pdf.indexOf("begincmap"); cmap >= 0; cmap = pdf.indexOf("begincmap", cmap + 1)) {
        const qsizetype cmapEnd = pdf.indexOf("endcmap", cmap);
        if (cmapEnd < 0)
            return;
        for (const bool ranges : {true, false}) {
            const char* begin = ranges ? "beginbfrange" : "beginbfchar";
            const char* end = ranges ? "endbfrange" : "endbfchar";
            for (qsizetype block = pdf.indexOf(begin, cmap); block >= 0 && block < cmapEnd;
                 block = pdf.indexOf(begin, block + 1)) {
                const qsizetype blockEnd = pdf.indexOf(end, block);
                if (blockEnd < 0 || blockEnd > cmapEnd)
                    break;
                FixMapBlock(pdf, pdf.indexOf('\n', block) + 1, blockEnd, ranges, ideographs);
            }
        }
        cmap = cmapEnd;
    }
}

std::optional<PageFormat> PageFormatFor(const QString& fileName)
{
    const QString lower = fileName.toLower();
    if (lower.endsWith(QLatin1String(".png")))
        return PageFormat::Png;
    if (lower.endsWith(QLatin1String(".svg")))
        return PageFormat::Svg;
    if (lower.endsWith(QLatin1String(".pdf")))
        return PageFormat::Pdf;
    return std::nullopt;
}

QString PageKeyText(const KeyMapPage& page, int slot)
{
    const std::int32_t index = page.Map.Slots[static_cast<std::size_t>(slot)];
    if (index == 0)
        return {};
    if (page.Table != nullptr && index > 0 && static_cast<std::size_t>(index) < page.Table->Count()) {
        const KeyTableEntry& entry = page.Table->Entry(static_cast<std::size_t>(index));
        if (!entry.Name.empty())
            return QString::fromStdString(KeyDisplayName(entry.KeyCode, entry.Name));
    }
    return QStringLiteral("#%1").arg(index);
}

void PaintKeyMapPage(QPainter& painter, const QRectF& target, const KeyMapPage& page)
{
    const qreal scale = std::min(target.width() / kPageW, target.height() / kPageH);
    painter.save();
    painter.translate(target.center().x() - kPageW * scale / 2, target.center().y() - kPageH * scale / 2);
    painter.scale(scale, scale);
    PaintPage(painter, page);
    painter.restore();
}

QByteArray RenderKeyMapPage(const KeyMapPage& page, PageFormat format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    const QRectF points(0, 0, kPageW, kPageH);
    switch (format) {
    case PageFormat::Png: {
        QImage image((points.size() * kPngDotsPerPoint).toSize(), QImage::Format_RGB32);
        image.setDotsPerMeterX(qRound(150 / 0.0254));
        image.setDotsPerMeterY(qRound(150 / 0.0254));
        image.fill(Qt::white);
        QPainter painter(&image);
        PaintKeyMapPage(painter, QRectF(QPointF(0, 0), image.size()), page);
        painter.end();
        image.save(&buffer, "PNG");
        break;
    }
    case PageFormat::Svg: {
        QSvgGenerator svg;
        svg.setOutputDevice(&buffer);
        svg.setSize(points.size().toSize());
        svg.setViewBox(points);
        svg.setResolution(72);
        svg.setTitle(page.Title);
        QPainter painter(&svg);
        PaintKeyMapPage(painter, points, page);
        break;
    }
    case PageFormat::Pdf: {
        QPdfWriter pdf(&buffer);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        pdf.setResolution(72);
        pdf.setTitle(page.Title);
        pdf.setCreator(QStringLiteral("Zorvat Key Map Editor"));
        QPainter painter(&pdf);
        PaintKeyMapPage(painter, QRectF(QPointF(0, 0), QSizeF(pdf.width(), pdf.height())), page);
        painter.end();
        buffer.close();
        MakePdfTextSearchable(bytes);
        break;
    }
    }
    return bytes;
}

} // namespace zorvat
