// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
// The instructions shown as pictures on the key map form, as text: for screen
// readers (each picture's accessible description), for copying and for the
// 使用说明 window, which adds what the mouse settings do.
#pragma once

#include <QCoreApplication>
#include <QString>

namespace zorvat::help {

class HelpText {
    Q_DECLARE_TR_FUNCTIONS(HelpText)

public:
    // The full words a form picture shows, by its resource id (339..344);
    // empty for any other id.
    static QString PictureText(int resourceId);
    // Whether a picture is drawn on a transparent background and needs a
    // light panel behind it to stay readable in dark looks.
    static bool NeedsLightPanel(int resourceId);
    // The 使用说明 window's contents: the form's instructions and the mouse
    // settings, as HTML.
    static QString UserGuideHtml();
};

} // namespace zorvat::help
