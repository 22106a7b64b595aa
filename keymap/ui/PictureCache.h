// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
// The editor's pictures and icons. They are drawn from their SVG sources at
// build time (res/Pictures.cmake) into resources at the normal scale and at
// twice it, so that start-up draws no SVG; a picture is loaded once and shared
// by every form (a QPixmap is shared implicitly, so ten windows hold one copy).
// A picture with words in it also has an English drawing (":/pictures/en/..."),
// shown while the program speaks English.
#pragma once

#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <QString>

namespace zorvat {

// The picture drawn from `resource` (named by its SVG source, e.g.
// ":/pictures/controller.svg") at `size` on this screen's scale: its English
// drawing (":/pictures/en/controller.svg") when ProgramLanguage() is English
// and there is one; transparent if there is no drawing at all.
QPixmap RenderedPicture(const QString& resource, QSize size);

// The window icon, drawn at the sizes an X11 window manager is given.
QIcon ApplicationIcon();

} // namespace zorvat
