// Conversions between Qt text and the core's UTF-8 strings and paths.
#pragma once

#include <QFile>
#include <QString>

#include <filesystem>
#include <string>

namespace zorvat {

inline QString ToQString(const std::string& utf8)
{
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}
inline std::string ToUtf8(const QString& text)
{
    return text.toUtf8().toStdString();
}
inline std::filesystem::path ToFsPath(const QString& path)
{
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

} // namespace zorvat
