// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
// The three device commands, written once as sequential code against a
// DeviceLink, a FlowUi and a Clock: writing a key map into the converter,
// reading both key maps back, and sending a binary file. The editor runs them
// on a worker thread, zorvatctl and the tests call them directly.
//
// Every handle a flow opens is released before it returns, on every path.
#pragma once

#include "base/Message.h"
#include "device/Clock.h"
#include "device/DeviceLink.h"
#include "device/DeviceReport.h"
#include "device/FlowUi.h"
#include "keymap/KeyMap.h"
#include "keytable/KeyTable.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace zorvat {

// --- timing ------------------------------------------------------------------
inline constexpr std::uint32_t kReplyPauseMs = 20;     // request sent -> reply read
inline constexpr std::uint32_t kReplyTimeoutMs = 2000; // reading one reply gives up
inline constexpr std::uint32_t kSendGuardMs = 1000;    // key map sends at least this far apart
// Input already waiting before a request is discarded with short reads, until
// the converter is quiet: a read finds nothing, or no report with the reply
// mark came for kDrainQuietMs (the controller's state may stream on). A
// converter that is not quiet within kDrainMaxMs fails the request.
inline constexpr std::uint32_t kDrainReadMs = 1; // the limit of one such read
inline constexpr std::uint32_t kDrainQuietMs = 20;
inline constexpr std::uint32_t kDrainMaxMs = 500;

// How a flow ended. Detail says why, for logs and the command line.
struct FlowResult {
    bool Ok = false;
    bool Dropped = false; // not run: another device command was running
    Message Detail;
    LinkCause Cause = LinkCause::None; // what the link said, when the link failed
    std::string CauseDetail;           // the transport's name of the error
    bool Interrupted = false;          // ended early at a signal (see FlowStop)
};

// A request to end a flow at its next safe point: between reports, never
// inside one. zorvatctl sets it from its signal handlers.
class FlowStop {
public:
    static void Request(int signal) { s_signal.store(signal); }
    static int Requested() { return s_signal.load(); }
    static void Clear() { s_signal.store(0); }

private:
    static inline std::atomic<int> s_signal{0};
};

// --- key map send --------------------------------------------------------------

// Keeps key map sends more than 1000 ms apart, counted from the end of the
// previous send that passed it. The editor's device session keeps one.
class SendGuard {
public:
    // True when a send may start at `now`: none has ended yet, or the last one
    // ended more than 1000 ms before (unsigned 32-bit difference).
    bool Allows(std::uint32_t now) const;
    // How long a send at `now` waits first: 0 when Allows(now), otherwise the
    // rest of the 1000 ms and one more.
    std::uint32_t WaitMs(std::uint32_t now) const;
    // A send that passed the guard has ended at `now`, whatever its outcome.
    void Arm(std::uint32_t now);

private:
    // Bit 32 set: armed; the low 32 bits: the tick count of the last end.
    std::atomic<std::uint64_t> m_last{0};
};

struct SendRequest {
    int MapNumber = 1; // 1 or 2, as chosen in the key map choice dialog
    std::array<std::uint8_t, kSlotCount> DeviceBytes1{};
    std::array<std::uint8_t, kSlotCount> DeviceBytes2{};
    // The 18 mouse settings in exchange order (1022..1029, 1038, then
    // 1030..1037, 1039), checked by whoever made the request; each travels as
    // its low 8 bits.
    std::array<std::int32_t, kMouseValueCount> MouseValues{};
    // Read the key map back after writing it and compare.
    bool Verify = false;
    // The key table the device bytes come from: a read-back that differs
    // names its keys by it.
    KeyTable Table;
    // Why the key table cannot give the key map's device bytes, one line per
    // cause; empty when it can. Such a request writes and compares nothing.
    Message KeyTableProblem;
};

// A send of `map`'s device bytes and mouse settings into key map memory
// `mapNumber` (1 or 2). The caller has checked the settings' ranges.
// `table` is the key table the map's slots index: the request is refused
// (KeyTableProblem) when it is empty, did not load completely, or lacks a row
// a slot names, since the device bytes would be zeros where keys should be.
SendRequest MakeSendRequest(const KeyMap& map, const KeyTable& table, int mapNumber);

// One input or setting that the converter holds otherwise than sent.
struct KeyMapDifference {
    Message Text; // "L1：发送 Q，读回 A" / "狙击模式 转向速度限制：发送 99，读回 127"
};

struct VerifyResult : FlowResult {
    bool Verified = false;                     // read back and equal
    std::vector<KeyMapDifference> Differences; // read back and not equal
    // Verified: which converter it was (DeviceLink::IdentityOf) and the
    // KeyMapDigest of what its memory holds now.
    ConverterIdentity Converter;
    std::uint64_t Digest = 0;
};

// A digest of the key map a memory holds, from its two reports in the layout
// of the write reports (what a send writes, or the replies of a read-back):
// the bytes a read-back compares (both device bytes of the 22 inputs and the
// 18 mouse settings), so that a key map sent and the same one read back give
// the same digest. 64-bit FNV-1a (base/Digest.h).
std::uint64_t KeyMapDigest(const DeviceReport& first, const DeviceReport& second);

// Writes a key map into key map memory 1 or 2: first report, then second,
// then "完成". The caller has asked which memory before (a cancelled choice
// never calls this). Within 1000 ms of the previous send it waits out the rest
// first. A report the converter does not take ends with "写入失败" and the
// cause, never "完成". With request.Verify the memory is read back with the
// sync requests of that map and compared: "完成，已校验", or "校验失败" with
// the inputs and settings that differ.
VerifyResult SendKeyMap(DeviceLink& link, FlowUi& ui, Clock& clock, SendGuard& guard,
                        const SendRequest& request);

// Reads key map memory request.MapNumber back and compares it with what the
// request would write, without writing.
VerifyResult VerifyKeyMap(DeviceLink& link, FlowUi& ui, Clock& clock, const SendRequest& request);

// The inputs and settings whose bytes differ between what `request` writes
// and the two replies of the same map (0x81/0x82 or 0x83/0x84). Keys are
// named by the request's key table in the program's language (the bytes where
// no row has them, or where both sides have the same name), settings by their
// group and label; a setting shows the request's own value. `fromFile` words
// the request as the file compared ("文件") in place of what was sent ("发送").
std::vector<KeyMapDifference> CompareReadBack(const SendRequest& request, const DeviceReport& replyFirst,
                                              const DeviceReport& replySecond, bool fromFile = false);

// --- sync ----------------------------------------------------------------------

// Reads input reports until one carries the reply mark or 2000 ms have passed
// on `clock`; each single read is bounded by the time left. The buffer holds the
// last report read; true when its byte 0 is not 0. The buffer must not carry
// the reply mark when called.
// `last`, when given, gets the last read's result (its cause when it failed).
bool ReadReply(DeviceLink& link, DeviceHandle& handle, DeviceReport& reply, Clock& clock,
               ReadResult* last = nullptr);

// Discards input already waiting: short reads (kDrainReadMs each) until the
// converter is quiet (see kDrainQuietMs), however many replies wait. Called
// before each read request, so that a reply left over from an earlier request
// (a repeated reply, an interrupted sync) is never taken for the next one.
// A converter still sending replies after kDrainMaxMs is not quiet: the
// request must not be made then.
struct DrainResult {
    std::uint32_t Reads = 0;
    std::uint32_t Discarded = 0;
    bool Quiet = true;
    ReadResult Error{ReadStatus::Timeout}; // Status Error when a read failed
};
DrainResult DrainInput(DeviceLink& link, DeviceHandle& handle, Clock& clock);

struct SyncResult : FlowResult {
    std::filesystem::path KeyMap1File; // <dir>/TemporaryFiles/SynKeymap1.km
    std::filesystem::path KeyMap2File; // <dir>/TemporaryFiles/SynKeymap2.km
    // Ok: which converter it was and the KeyMapDigest of each memory as read.
    ConverterIdentity Converter;
    std::array<std::uint64_t, 2> Digests{};
};

std::filesystem::path SyncFilePath(const std::filesystem::path& dir, int mapNumber);

// Which open windows show the converter's two key maps, given for each key
// map document in the template's order the key map (1, 2) a sync or its file
// name made it show, 0 for none: for each key map the LAST such document, so
// that a sync finds the windows the one before opened or reloaded; nothing
// when there is none (the caller opens a new window, else reloads that one).
struct SyncWindows {
    std::optional<std::size_t> KeyMap1;
    std::optional<std::size_t> KeyMap2;
};
SyncWindows PickSyncWindows(std::span<const int> memories);

// Reads both key maps back (requests 0x81..0x84) and writes them as
// TemporaryFiles/SynKeymap1.km and SynKeymap2.km under `dir` (the editor passes
// its current directory). Nothing is written unless all four replies came.
// Opening or reloading the windows is the caller's part.
SyncResult SyncFromDevice(DeviceLink& link, FlowUi& ui, Clock& clock, const KeyTable& table,
                          const std::filesystem::path& dir);

// --- binary file -----------------------------------------------------------------

// Sends a ".bin" file (the ending checked with letter case) chosen by its full
// path: the progress bar appears, the whole file is read, the converter is
// searched and opened, data, last-data and end reports go out, "完成".
FlowResult LoadBinFile(DeviceLink& link, FlowUi& ui, const std::filesystem::path& chosenPath);

// The transfer part of LoadBinFile on bytes already read (the progress bar is
// the caller's to begin and end).
FlowResult SendBinaryData(DeviceLink& link, FlowUi& ui, std::span<const std::uint8_t> data);

} // namespace zorvat
