// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
// Says a short text to a screen reader: the result of a save, a send or a
// sync, or what test mode lights. The text is given to a notification of the
// window (an accessible object of role Notification that shows for a moment),
// which Orca and other screen readers speak as it appears. Nothing is drawn:
// the caller shows the same text where sighted users look for it (the status
// bar, a message box).
#pragma once

#include <QString>

class QWidget;

namespace zorvat {

// Announces `text` from the window of `anywhere` (any widget of it). A second
// announcement replaces one still showing.
void Announce(QWidget* anywhere, const QString& text);

// The text last announced in that window (for tests), or empty.
QString LastAnnouncement(QWidget* anywhere);

} // namespace zorvat
