// Pictures rendered once from their SVG resources and shared by every form
// (a QPixmap is shared implicitly, so ten windows hold one copy).
#pragma once

#include <QPixmap>
#include <QSize>
#include <QString>

namespace zorvat {

QPixmap RenderedPicture(const QString& resource, QSize size);

// Registers the editor's resources (pictures and icons); the library is static,
// so they are registered explicitly. Safe to call more than once.
void InitResources();

} // namespace zorvat
