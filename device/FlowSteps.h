// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
// Steps the device commands share: finding the converter, opening it, saying
// why something failed, and reading replies back. What each command shows
// around them stays with the command.
#pragma once

#include "device/Clock.h"
#include "device/DeviceLink.h"
#include "device/FlowUi.h"

#include <cstdint>
#include <span>
#include <string>

namespace zorvat {

struct FlowResult;

// Looks for the converter. When there is none, shows the search's own message
// (when it has one) and then "没有找到设备！", and puts why into `detail`; the
// path returned is empty then.
std::string FindConverter(DeviceLink& link, FlowUi& ui, Message& detail);

// Why an open for writing failed, for logs and the command line.
Message OpenForWriteFailure(const OpenResult& device);

// `text`, then on its own line the cause (when there is one).
Message WithCause(Message text, LinkCause cause, const std::string& detail);

// Shows how to fix a missing permission when that is why the open failed.
void ShowPermissionHintIfDenied(FlowUi& ui, const OpenResult& device);

// Finds the converter and opens it for writing. When either fails, the handle
// is null and `result` says why. A converter not found is shown as
// FindConverter shows it; a failed open shows `openFailureText` followed by
// the cause, then the permission hint when permission was missing. `path`
// gets the converter's path.
OpenResult OpenConverterForWrite(DeviceLink& link, FlowUi& ui, Msg openFailureText, FlowResult& result,
                                 std::string* path = nullptr);

// Puts a failed transfer's cause into `result`.
void SetCause(FlowResult& result, LinkCause cause, const std::string& detail);

// Ends a flow whose handles are all closed: "完成" (or `doneText`) with Ok
// set, unless the link reports an error after closing (an emulator state file
// not saved); that is shown instead, and the flow fails.
void ShowDone(DeviceLink& link, FlowUi& ui, Msg doneText, FlowResult& result);

// Asks for a reply to each of `commands` in turn: a read handle of `path` is
// opened, input already waiting is drained, the request goes out on `writer`,
// 20 ms pass, the reply is read. Stops at the first request without a reply
// (`result` then says which and why) or at a stop request between requests.
bool ReadReplies(DeviceLink& link, DeviceHandle& writer, const std::string& path, Clock& clock,
                 std::span<const std::uint8_t> commands, std::span<DeviceReport> replies, FlowResult& result);

} // namespace zorvat
