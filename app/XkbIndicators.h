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

} // namespace zorvat
