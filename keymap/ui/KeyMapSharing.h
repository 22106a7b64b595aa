// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
// Sharing a key map window's key map: as a picture (PNG, SVG, PDF), on paper,
// and through the clipboard in the JSON form. A pasted key map is one undo step.
#pragma once

#include <QString>

namespace zorvat {
class KeyMapDocument;
} // namespace zorvat

class QClipboard;
class QPrinter;

namespace zorvat {

struct KeyMapPage;

// 导出图片…: asks for a file name and writes the page in the format its suffix
// names. A failed write says why and leaves no file behind.
void ExportPicture(zorvat::KeyMapDocument& document);

// 打印… and 打印预览…: the same page through Qt's print dialog or its preview.
void PrintKeyMap(zorvat::KeyMapDocument& document);
void PreviewKeyMap(zorvat::KeyMapDocument& document);
// The page on `printer`, as 打印… prints it after its dialog; a PDF file that
// the printer writes extracts as the characters drawn.
void PrintPage(QPrinter& printer, const KeyMapPage& page);

// 复制键映射: the JSON form on `clipboard`.
void CopyKeyMap(zorvat::KeyMapDocument& document, QClipboard& clipboard);

// 粘贴键映射: the JSON form on `clipboard` into the window as one undo step. A
// text with a wrong entry changes nothing and shows what is wrong.
void PasteKeyMap(zorvat::KeyMapDocument& document, QClipboard& clipboard);

} // namespace zorvat
