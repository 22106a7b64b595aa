#include "app/XkbIndicators.h"

#ifdef ZORVAT_HAVE_X11
#include <X11/XKBlib.h>
#endif

namespace zorvat {

#ifdef ZORVAT_HAVE_X11
namespace {

bool NamedIndicator(Display* display, const char* name, bool& on)
{
    const Atom atom = XInternAtom(display, name, True);
    Bool state = False;
    if (atom == None || !XkbGetNamedIndicator(display, atom, nullptr, &state, nullptr, nullptr))
        return false;
    on = state;
    return true;
}

} // namespace
#endif

bool ReadXkbIndicators(void* display, LockLights& lights)
{
#ifdef ZORVAT_HAVE_X11
    auto* x = static_cast<Display*>(display);
    return x && NamedIndicator(x, "Caps Lock", lights.Caps) && NamedIndicator(x, "Num Lock", lights.Num) &&
           NamedIndicator(x, "Scroll Lock", lights.Scroll);
#else
    (void)display;
    (void)lights;
    return false;
#endif
}

} // namespace zorvat
