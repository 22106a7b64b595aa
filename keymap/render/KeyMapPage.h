// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
// The page of a key map, for the picture export, printing and zorvatctl export:
// the controller picture with the name of each assigned key in its place, the
// inputs and their keys as a list, the 18 mouse settings as a table, the
// file's name and the date, in the language the program speaks. One painter
// draws it on every device (an image, an SVG, a PDF, a printer). Qt Gui and
// Qt Svg only, so that zorvatctl can draw it without a display.
#pragma once

#include "keymap/KeyMap.h"

#include <QByteArray>
#include <QDate>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <optional>

class QPainter;

namespace zorvat {

class KeyTable;

struct KeyMapPage {
    KeyMap Map; // its slots refreshed from Table
    const KeyTable* Table = nullptr;
    QString Title; // the key map file's name
    QDate Date;
};

enum class PageFormat { Png, Svg, Pdf };

// The format a file name's suffix asks for (".png", ".svg", ".pdf", any letter case).
std::optional<PageFormat> PageFormatFor(const QString& fileName);

// Draws the page into `target` (the painter's coordinates), kept in proportion
// and centred.
void PaintKeyMapPage(QPainter& painter, const QRectF& target, const KeyMapPage& page);

// The page as the bytes of a PNG (at 150 dots per inch), SVG or PDF file.
QByteArray RenderKeyMapPage(const KeyMapPage& page, PageFormat format);

// Mends the text of a PDF that Qt has written (RenderKeyMapPage, a printer
// printing to a PDF file) so that it extracts as the characters drawn: CJK
// ideographs, not the radicals their glyphs share.
void MakePdfTextSearchable(QByteArray& pdf);

// The text drawn for the key of `slot`: the key's name, "#N" for a row the key
// table lacks, empty for an empty input.
QString PageKeyText(const KeyMapPage& page, int slot);

} // namespace zorvat
