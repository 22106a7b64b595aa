// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
// Runs a device command on a worker thread while the editor keeps painting.
// For the time of the command the editor takes no input: clicks, keys,
// shortcuts and requests to close a window are refused everywhere except in
// the message boxes the command shows, so no second command can start and no
// window can close under it.
#pragma once

#include <functional>

namespace zorvat {

// Runs `work` on a new thread and returns when it has returned (rethrowing what
// it threw). Meanwhile the calling thread, the GUI thread, goes on handling its
// events: painting, timers, and the calls the worker hands to it (QtFlowUi).
void RunOffMainThread(const std::function<void()>& work);

// True while a RunOffMainThread call is under way.
bool FlowRunning();

} // namespace zorvat
