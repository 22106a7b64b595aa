// Steps the device commands share: finding the converter and saying why an
// open failed. What each command shows around them stays with the command.
#pragma once

#include "device/DeviceLink.h"
#include "device/FlowUi.h"

#include <string>

namespace zorvat {

// Looks for the converter. When there is none, shows the search's own message
// (when it has one) and then "没有找到设备！", and puts why into `detail`; the
// path returned is empty then.
std::string FindConverter(DeviceLink& link, FlowUi& ui, std::string& detail);

// Why an open for writing failed, for logs and the command line.
std::string OpenForWriteFailure(const OpenResult& device);

// Shows how to fix a missing permission when that is why the open failed.
void ShowPermissionHintIfDenied(FlowUi& ui, const OpenResult& device);

// Finds the converter and opens it for writing. When either fails, the handle
// is null and `detail` says why. A converter not found is shown as
// FindConverter shows it; a failed open shows `openFailureText` (when not
// null), then the permission hint when permission was missing.
OpenResult OpenConverterForWrite(DeviceLink& link, FlowUi& ui, const char* openFailureText,
                                 std::string& detail);

} // namespace zorvat
