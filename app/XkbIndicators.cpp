// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
#include "app/XkbIndicators.h"

#ifdef ZORVAT_HAVE_X11
#include <X11/XKBlib.h>
#endif

namespace zorvat {

#ifdef ZORVAT_HAVE_X11
namespace {

bool NamedIndicator(Display* display, const char* name, bool& on)
{
    // With True, an atom the server does not already know is not made; None then means no
    // indicator by that name.
    const Atom atom = XInternAtom(display, name, True);
    Bool state = False;
    if (atom == None || !XkbGetNamedIndicator(display, atom, nullptr, &state, nullptr, nullptr))
        return false;
    // `on` is written only on success, so a failed read leaves the caller's value as it was.
    on = state;
    return true;
}

} // namespace
#endif

bool ReadXkbIndicators(void* display, LockLights& lights)
{
#ifdef ZORVAT_HAVE_X11
    auto* x = static_cast<Display*>(display);
    // The chain stops at the first name that cannot be read: lights read before it keep their new
    // values, later ones their old.
    return x && NamedIndicator(x, "Caps Lock", lights.Caps) && NamedIndicator(x, "Num Lock", lights.Num) &&
           NamedIndicator(x, "Scroll Lock", lights.Scroll);
#else
    (void)display;
    (void)lights;
    return false;
#endif
}

int SelectXkbIndicatorEvents(void* display)
{
#ifdef ZORVAT_HAVE_X11
    auto* x = static_cast<Display*>(display);
    // major and minor start at the library's XKB version for the server to check against.
    int opcode = 0, eventCode = 0, errorCode = 0, major = XkbMajorVersion, minor = XkbMinorVersion;
    if (!x || !XkbQueryExtension(x, &opcode, &eventCode, &errorCode, &major, &minor))
        return -1;
    // Equal masks turn indicator state events on and leave every other XKB event as it was.
    if (!XkbSelectEvents(x, XkbUseCoreKbd, XkbIndicatorStateNotifyMask, XkbIndicatorStateNotifyMask))
        return -1;
    XFlush(x);
    // All XKB events share this one base code; byte 1 tells their kinds apart.
    return eventCode;
#else
    (void)display;
    return -1;
#endif
}

bool IsXkbIndicatorEvent(const void* xcbEvent, int xkbEventCode)
{
#ifdef ZORVAT_HAVE_X11
    // Byte 0 is the event code (the top bit marks a sent event); an XKB event
    // carries its kind in byte 1.
    const auto* bytes = static_cast<const unsigned char*>(xcbEvent);
    // For example, a sent event on base code 85 arrives as 0xd5, and masking with 0x7f gives 85; a
    // code of -1 never matches.
    return xkbEventCode >= 0 && (bytes[0] & 0x7f) == xkbEventCode && bytes[1] == XkbIndicatorStateNotify;
#else
    (void)xcbEvent;
    (void)xkbEventCode;
    return false;
#endif
}

} // namespace zorvat
