// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
#include "keymap/ui/KeyMapImport.h"

#include "base/FileIo.h"
#include "keymap/KeyMapExchange.h"
#include "keymap/gimx/KeyMapGimx.h"
#include "keymap/json/KeyMapJson.h"
#include "qtutils/QtText.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>

// The context of this file's texts in the translations.
struct KeyMapImport {
    Q_DECLARE_TR_FUNCTIONS(KeyMapImport)
};

namespace zorvat {

QStringList ImportFilters()
{
    //: File type filter in the Import dialog for GIMX configurations.
    return {KeyMapImport::tr("GIMX 配置 (*.xml)"),
            //: File type filter in the Import dialog for a key map's JSON or CSV form.
            KeyMapImport::tr("键映射的 JSON 或 CSV 形式 (*.json *.csv)")};
}

ImportedKeyMap ReadImportFile(const QString& path, const KeyTable& table)
{
    ImportedKeyMap imported;
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix != QLatin1String("xml") && suffix != QLatin1String("json") && suffix != QLatin1String("csv")) {
        imported.Problem = ToQString(Message(Msg::ImportOnlyJsonCsv).Render());
        return imported;
    }
    const FileReadResult read = ReadRegularFile(ToFsPath(path), kExchangeMaxBytes);
    if (!read.Ok()) {
        imported.Problem = ToQString(read.Error.Render());
        return imported;
    }
    GimxResult result;
    if (suffix == QLatin1String("xml")) {
        result = KeyMapFromGimx(read.Bytes, table);
    } else {
        ExchangeResult& form = result;
        form = suffix == QLatin1String("json") ? KeyMapFromJson(read.Bytes, table)
                                               : KeyMapFromCsv(read.Bytes, table);
    }
    if (!result.Ok()) {
        imported.Problem = ToQString(result.ErrorText().Render());
        return imported;
    }
    imported.Map = result.Map;
    imported.Report = ToQString(result.ReportText().Render());
    return imported;
}

} // namespace zorvat
