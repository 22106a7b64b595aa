// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
#include "keymap/ui/KeyMapSharing.h"

#include "base/FileIo.h"
#include "keymap/KeyMapExchange.h"
#include "keymap/json/KeyMapJson.h"
#include "keymap/render/KeyMapPage.h"
#include "keymap/ui/KeyMapDocument.h"
#include "qtutils/Prompter.h"
#include "qtutils/QtText.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include <filesystem>
#include <optional>
#include <string_view>

// The context of this file's texts in the translations.
struct KeyMapSharing {
    Q_DECLARE_TR_FUNCTIONS(KeyMapSharing)
};

namespace zorvat {

namespace {

// A page of one key map is far below this.
constexpr std::size_t kMaxPrintedPdfBytes = 64u << 20;

// The key map as the window shows it: the settings as their boxes hold them.
// Nothing (and the box's message shown) when a box fails its check.
std::optional<KeyMap> ShownKeyMap(KeyMapDocument& document)
{
    return document.CheckedKeyMap();
}

std::optional<KeyMapPage> PageOf(KeyMapDocument& document)
{
    std::optional<KeyMap> map = ShownKeyMap(document);
    if (!map)
        return std::nullopt;
    return KeyMapPage{*map, &document.Table(), document.GetTitle(), QDate::currentDate()};
}

void PrintOn(QPrinter& printer, const KeyMapPage& page)
{
    QPainter painter(&printer);
    PaintKeyMapPage(painter, QRectF(QPointF(0, 0), printer.pageRect(QPrinter::DevicePixel).size()), page);
}

} // namespace

void PrintPage(QPrinter& printer, const KeyMapPage& page)
{
    PrintOn(printer, page);
    // Printed to a PDF file: its text is mended as an exported PDF's is, so
    // that the file can be searched. Paper needs nothing.
    if (printer.outputFormat() != QPrinter::PdfFormat || printer.outputFileName().isEmpty())
        return;
    const std::filesystem::path file = ToFsPath(printer.outputFileName());
    FileReadResult read = ReadRegularFile(file, kMaxPrintedPdfBytes);
    if (!read.Ok())
        return;
    QByteArray bytes(read.Bytes.data(), qsizetype(read.Bytes.size()));
    MakePdfTextSearchable(bytes);
    Message ignored; // the file as Qt wrote it stays when it cannot be replaced
    WriteFileAtomically(file, std::string_view(bytes.constData(), std::size_t(bytes.size())), &ignored);
}

void ExportPicture(KeyMapDocument& document)
{
    const std::optional<KeyMapPage> page = PageOf(document);
    if (!page)
        return;
    Prompter& prompter = document.GetPrompter();
    QWidget* parent = document.DialogParent();
    const std::optional<QString> chosen =
        prompter.SaveFile(parent,
                          //: File type filter in the Export Picture dialog.
                          {KeyMapSharing::tr("PNG 图片 (*.png)"),
                           //: File type filter in the Export Picture dialog.
                           KeyMapSharing::tr("SVG 图片 (*.svg)"),
                           //: File type filter in the Export Picture dialog.
                           KeyMapSharing::tr("PDF 文件 (*.pdf)")},
                          DialogFolder::Current);
    if (!chosen)
        return;
    const std::optional<PageFormat> format = PageFormatFor(*chosen);
    if (!format) {
        prompter.Message(
            parent,
            //: Message box when an exported picture's name has an unknown ending; %1 is the file's name.
            KeyMapSharing::tr("文件名“%1”必须以 .png、.svg 或 .pdf 结尾。")
                .arg(QDir::toNativeSeparators(*chosen)),
            MessageIcon::Exclamation);
        return;
    }
    const QByteArray bytes = RenderKeyMapPage(*page, *format);
    Message error;
    if (!WriteFileAtomically(ToFsPath(*chosen),
                             std::string_view(bytes.constData(), std::size_t(bytes.size())), &error))
        prompter.Message(
            parent,
            //: Message box when an exported picture cannot be written; %1 is the file's path, %2 the reason.
            KeyMapSharing::tr("无法写入文件“%1”。\n%2")
                .arg(QDir::toNativeSeparators(*chosen), ToQString(error.Render())),
            MessageIcon::Exclamation);
}

void PrintKeyMap(KeyMapDocument& document)
{
    const std::optional<KeyMapPage> page = PageOf(document);
    if (!page)
        return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(page->Title);
    QPrintDialog dialog(&printer, document.DialogParent());
    //: Title of the print dialog (File > Print).
    dialog.setWindowTitle(KeyMapSharing::tr("打印键映射"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    PrintPage(printer, *page);
}

void PreviewKeyMap(KeyMapDocument& document)
{
    const std::optional<KeyMapPage> page = PageOf(document);
    if (!page)
        return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(page->Title);
    QPrintPreviewDialog preview(&printer, document.DialogParent());
    //: Title of the print preview window (File > Print Preview).
    preview.setWindowTitle(KeyMapSharing::tr("打印预览"));
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [&page](QPrinter* target) { PrintOn(*target, *page); });
    preview.exec();
}

void CopyKeyMap(KeyMapDocument& document, QClipboard& clipboard)
{
    if (const std::optional<KeyMap> map = ShownKeyMap(document))
        clipboard.setText(ToQString(KeyMapToJson(*map, document.Table())));
}

void PasteKeyMap(KeyMapDocument& document, QClipboard& clipboard)
{
    const QByteArray text = clipboard.text().toUtf8();
    ExchangeResult pasted =
        KeyMapFromJson(std::string_view(text.constData(), std::size_t(text.size())), document.Table());
    if (!pasted.Ok()) {
        document.GetPrompter().Message(
            document.DialogParent(),
            //: Message box when the clipboard holds no key map to paste; %1 is the reason.
            KeyMapSharing::tr("剪贴板上的文本不是可以粘贴的键映射：\n%1")
                .arg(ToQString(pasted.ErrorText().Render())),
            MessageIcon::Exclamation);
        return;
    }
    document.Change(
        {pasted.Map, MouseValueTexts(pasted.Map)},
        /*: Undo/redo step name (Edit > Undo/Redo) for pasting a key map. */ KeyMapSharing::tr("粘贴键映射"));
}

} // namespace zorvat
