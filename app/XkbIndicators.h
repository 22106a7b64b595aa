// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
// The X server's Caps Lock, Num Lock and Scroll Lock indicators, read through
// XKB. Kept apart from Qt code: the X11 headers define macros (KeyPress, None,
// Bool) that clash with Qt's names.
#pragma once

namespace zorvat {

struct LockLights {
    bool Caps = false;
    bool Num = false;
    bool Scroll = false;
};

// Reads the indicators of the core keyboard of an Xlib Display; false when the
// server has no XKB indicators by these names (or X11 support is not built in).
bool ReadXkbIndicators(void* display, LockLights& lights);

// Asks the X server to send this client an XKB indicator state event at each
// change of the keyboard's indicators. The XKB extension's event code, or -1
// when the server has no XKB (or X11 support is not built in).
int SelectXkbIndicatorEvents(void* display);

// Whether an event as read from the X connection (an xcb_generic_event_t) is
// an XKB indicator state event; `xkbEventCode` is what the selection gave.
bool IsXkbIndicatorEvent(const void* xcbEvent, int xkbEventCode);

} // namespace zorvat
