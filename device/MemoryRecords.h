// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
// What this computer knows each converter memory holds: after every verified
// send, a record of the key map written there (the file and title it came
// from, when, and its KeyMapDigest), kept per converter and memory in one
// small JSON file, $XDG_STATE_HOME/zorvatkey/memories.json
// (~/.local/state/zorvatkey/memories.json without XDG_STATE_HOME):
//
//   {"converters": {"port:1-2": {"serial": "", "portPath": "1-2",
//                                "memory1": {"file": "/home/me/fps.km", "title": "fps.km",
//                                            "sentAt": "2024-12-17T12:15:00Z",
//                                            "digest": "af63bd4c8601b7df"},
//                                "memory2": null}}}
//
// A converter is known by its serial number, or by its USB port where it
// gives none (ConverterIdentity). A sync compares the digest of what each
// memory holds with the record: the same, and the memory holds that file.
//
// The record only tells; it never stops a command. A file that is damaged
// (no JSON, a member of the wrong type) is ignored with a warning; a file that
// cannot be written leaves the send done, with a warning.
#pragma once

#include "base/FileIo.h"
#include "base/Message.h"
#include "device/DeviceFlows.h"
#include "device/DeviceLink.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace zorvat {

struct MemoryRecord {
    std::string File;         // the file sent (absolute); empty for a window bound to none
    std::string Title;        // the window's title when it was sent (the file's name, or "无标题1")
    std::int64_t SentAt = 0;  // seconds since 1970-01-01 UTC
    std::uint64_t Digest = 0; // KeyMapDigest of the key map as sent
    bool operator==(const MemoryRecord&) const = default;
};

// The records of memory 1 and memory 2; none where nothing is known.
using MemoryRecords = std::array<std::optional<MemoryRecord>, 2>;

// $XDG_STATE_HOME/zorvatkey, else $HOME/.local/state/zorvatkey (a relative
// XDG_STATE_HOME is passed over, as the XDG rules say); empty when neither
// variable is set, and then nothing is recorded.
std::filesystem::path DefaultRecordFolder();

inline constexpr const char* kRecordFileName = "memories.json";
// A record file is a few hundred bytes a converter; a larger one is no record.
inline constexpr std::size_t kRecordFileMaxBytes = 1024 * 1024;

class MemoryRecordFile {
public:
    // The records in `folder` (made when the first record is written); `calls`
    // lets tests make the write fail.
    explicit MemoryRecordFile(std::filesystem::path folder, FileSystemCalls& calls = SystemCalls());

    std::filesystem::path Path() const;

    // What was last sent into and verified in each memory of `converter`.
    // None for a converter without identity, never sent to, or without a
    // file; `warning` says when the file or its entry is damaged (it is then
    // ignored).
    MemoryRecords Read(const ConverterIdentity& converter, Message* warning = nullptr) const;

    // Keeps `record` for memory `memory` (1 or 2) of `converter`, the other
    // records as they were (a damaged file is started again). False, with
    // `warning`, when the file cannot be written; nothing is done for a
    // converter without identity.
    bool Write(const ConverterIdentity& converter, int memory, const MemoryRecord& record,
               Message* warning = nullptr);

private:
    std::filesystem::path m_folder;
    FileSystemCalls& m_calls;
};

// After a send into memory `memory`: keeps a record of it when it was
// verified (`file` may be empty, `title` is what the window shows), sent now.
// The warning to show when the record could not be kept; empty otherwise.
Message NoteVerifiedSend(MemoryRecordFile& records, const VerifyResult& result, int memory,
                         const std::string& file, const std::string& title);

// After a sync that worked: for each memory the record whose digest is what
// the memory was found to hold; none where it holds something else.
MemoryRecords MatchSynced(const MemoryRecordFile& records, const SyncResult& result,
                          Message* warning = nullptr);

// The name a record goes by: the file's name, else the title ("fps.km").
std::string RecordName(const MemoryRecord& record);

// The title of a sync window showing memory `memory` that matches `record`:
// "存储 1：fps.km" ("Memory 1: fps.km").
Message MemoryWindowTitle(int memory, const MemoryRecord& record);

// Both memories in one line, times in local time:
// "存储 1：fps.km，12月17日 20:15 发送；存储 2：未知".
Message DescribeMemories(const MemoryRecords& records);

// "2024-12-17T12:15:00Z" (UTC), as the file and JSON output write a time.
std::string SentAtText(std::int64_t sentAt);

} // namespace zorvat
