// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
// What a device command shows the user: messages and the progress of a binary
// file transfer. The editor shows messages as modal boxes and progress as the
// main window's bar; zorvatctl prints them; tests record them.
//
// The flows call these from the thread they run on; an editor that runs the
// flows on a worker thread forwards each call to its main thread and returns
// once it has been handled (a message returns when its box was dismissed).
#pragma once

#include "base/Message.h"

#include <cstddef>

namespace zorvat {

enum class MessageKind {
    Done,    // "完成": the command reached its end
    Failure, // the command stops
    Info,    // more about a failure just shown (the permission hint) or a search message
};

class FlowUi {
public:
    virtual ~FlowUi() = default;

    virtual void Message(const zorvat::Message& message, MessageKind kind) = 0;

    // Binary file transfer: the bar appears, gets its range 0..max, moves, and
    // disappears after the closing message.
    virtual void ProgressBegin() {}
    virtual void ProgressRange(std::size_t max) { (void)max; }
    virtual void ProgressPosition(std::size_t position) { (void)position; }
    virtual void ProgressEnd() {}

    // Key map send: true before the converter is searched, false when the send
    // has ended (after its message). The editor disables slot box 1019 between.
    virtual void SendRunning(bool running) { (void)running; }
};

} // namespace zorvat
