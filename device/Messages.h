// The core's messages in the language the program speaks. The core writes its
// messages in Chinese, the programs' own language; this table holds the
// English of every one of them, for zorvatctl and the editor alike. A message
// is translated line by line; a line may hold parts that vary (a file name, a
// controller input, a cause from libusb), which the table marks with "{}" and
// which are translated in turn when they are texts of the table. A line the
// table does not know stays as it is.
#pragma once

#include "base/Language.h"

#include <string>
#include <string_view>

namespace zorvat {

// `text` in `language`.
std::string Translated(std::string_view text, Language language);
// `text` in the language the program speaks (ProgramLanguage()).
std::string Translated(std::string_view text);

} // namespace zorvat
