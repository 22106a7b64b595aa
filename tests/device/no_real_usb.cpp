// No device test may reach a real converter: before any test runs, making a
// UsbLink is made to stop the program with a message (see UsbLink.h).
#include <cstdlib>

namespace {
const bool kRealUsbForbidden = [] { return ::setenv("ZORVAT_FORBID_USB", "1", 1) == 0; }();
}
