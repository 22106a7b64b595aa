// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
// The record of what each converter memory holds: kept after a verified send,
// matched after a sync, ignored when damaged, never in the way of a send.
#include "DeviceTestSupport.h"

#include "../core/FailingCalls.h"

#include "base/FileIo.h"
#include "device/MemoryRecords.h"
#include "keymap/KeyMap.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <string>

namespace zorvat::test {
namespace {

// A verified send of a key map with `slot10` on L1 into memory `memory`.
VerifyResult SendVerified(EmulatedConverter& converter, int memory, std::int32_t slot10, bool verify = true)
{
    // The same small key table feeds RefreshSlots and MakeSendRequest, so the request is built
    // from the map as refreshed against the table that later syncs read with.
    const KeyTable table = SmallKeyTable();
    KeyMap map;
    map.Slots[10] = slot10;
    RefreshSlots(map, table);
    SendRequest request = MakeSendRequest(map, table, memory);
    request.Verify = verify;
    SendGuard guard;
    // Moving the shared clock past kSendGuardMs before every send keeps each call clear of the
    // guard's window, even when sends follow one another on one converter.
    converter.Clock.Advance(kSendGuardMs + 1);
    return SendKeyMap(converter.Link, converter.Ui, converter.Clock, guard, request);
}

SyncResult Sync(EmulatedConverter& converter, const std::filesystem::path& dir)
{
    // Syncs write into the test's temp folder and read with the same small key table that
    // SendVerified writes with.
    return SyncFromDevice(converter.Link, converter.Ui, converter.Clock, SmallKeyTable(), dir);
}

TEST(MemoryRecord, AVerifiedSendIsRecordedAndASyncNamesWhatEachMemoryHolds)
{
    TempDir dir;
    MemoryRecordFile records(dir.Path / "state");
    EmulatedConverter converter; // no serial number: known by its port "1-2"

    // Memory 2 gets row 1 on L1. The converter has no serial, so its key is the port.
    const VerifyResult sent = SendVerified(converter, 2, 1);
    ASSERT_TRUE(sent.Verified);
    EXPECT_EQ(sent.Converter.Key(), "port:1-2");
    // An empty Message means the record was kept and nothing needs saying.
    EXPECT_TRUE(NoteVerifiedSend(records, sent, 2, "/maps/fps.km", "fps.km").Empty());
    // A send without verify is not recorded.
    const VerifyResult unverified = SendVerified(converter, 1, 2, false);
    ASSERT_TRUE(unverified.Ok);
    // An unverified send is passed over quietly, so there is no warning either.
    EXPECT_TRUE(NoteVerifiedSend(records, unverified, 1, "/maps/other.km", "other.km").Empty());

    // Records are indexed from 0, so memory 1 is kept[0] and memory 2 is kept[1]. Memory 1 stays
    // empty because its only send was unverified.
    const MemoryRecords kept = records.Read(sent.Converter);
    EXPECT_FALSE(kept[0]);
    ASSERT_TRUE(kept[1]);
    EXPECT_EQ(kept[1]->File, "/maps/fps.km");
    EXPECT_EQ(kept[1]->Digest, sent.Digest);

    SyncResult synced = Sync(converter, dir.Path);
    ASSERT_TRUE(synced.Ok);
    // MatchSynced keeps a memory's record only where it fits what the sync read.
    MemoryRecords matched = MatchSynced(records, synced);
    EXPECT_FALSE(matched[0]);
    ASSERT_TRUE(matched[1]);
    EXPECT_EQ(MemoryWindowTitle(2, *matched[1]).Render(Language::Chinese), "存储 2：fps.km");
    EXPECT_EQ(MemoryWindowTitle(2, *matched[1]).Render(Language::English), "Memory 2: fps.km");
    const std::string line = DescribeMemories(matched).Render(Language::Chinese);
    // rfind(..., 0) == 0 checks a prefix: memory 1 unknown, then memory 2 with its file name. Only
    // the send wording after that is checked, with find.
    EXPECT_EQ(line.rfind("存储 1：未知；存储 2：fps.km，", 0), 0u) << line;
    EXPECT_NE(line.find(" 发送"), std::string::npos) << line;

    // Another map written into memory 2 since (unverified): it no longer holds fps.km.
    ASSERT_TRUE(SendVerified(converter, 2, 2, false).Ok);
    // Memory 2 now holds another map than the recorded one, so the match drops it.
    synced = Sync(converter, dir.Path);
    EXPECT_FALSE(MatchSynced(records, synced)[1]);

    // A converter with a serial number is another converter, known by it.
    converter.Device.Serial = "ZK-0042";
    // Setting a serial changes the key from the port form to the serial form, so this is a
    // separate record.
    const VerifyResult bySerial = SendVerified(converter, 1, 1);
    EXPECT_EQ(bySerial.Converter.Key(), "serial:ZK-0042");
    // With an empty file path, RecordName falls back to the title given.
    EXPECT_TRUE(NoteVerifiedSend(records, bySerial, 1, "", "无标题1").Empty());
    EXPECT_EQ(RecordName(*records.Read(bySerial.Converter)[0]), "无标题1");
    // Writing under the serial key leaves the port-keyed records as they were.
    EXPECT_TRUE(records.Read(sent.Converter)[1]) << "the other converter's record stays";
}

TEST(MemoryRecord, ADamagedRecordIsIgnoredWithAWarningAndStartedAgain)
{
    const struct {
        const char* Name;
        std::string Text;
    } cases[] = {
        {"not JSON", "{\"converters\": "},
        {"converters not an object", R"({"converters": []})"},
        {"a digest that is no digest",
         R"({"converters": {"port:1-2": {"memory1": {"file": "", "title": "a", "sentAt": "2024-12-17T12:15:00Z",
            "digest": "xyz"}}}})"},
        {"a time that is no time",
         R"({"converters": {"port:1-2": {"memory2": {"file": "", "title": "a", "sentAt": 5,
            "digest": "0123456789abcdef"}}}})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TempDir dir;
        // Here the folder is the temp dir itself, and Path() names the file inside it that is
        // overwritten before any read.
        MemoryRecordFile records(dir.Path);
        // The temporary stream closes at the end of the statement, so the damaged text is on disk
        // before the send and the read.
        std::ofstream(records.Path()) << c.Text;
        EmulatedConverter converter;
        const VerifyResult sent = SendVerified(converter, 1, 1);
        Message warning;
        const MemoryRecords kept = records.Read(sent.Converter, &warning);
        // Every kind of damage empties both memories rather than keeping part of the record.
        EXPECT_FALSE(kept[0] || kept[1]);
        EXPECT_TRUE(warning.Has(Msg::MemoryRecordDamaged)) << warning.Render();
        // The next verified send starts the record again.
        EXPECT_TRUE(NoteVerifiedSend(records, sent, 1, "/maps/a.km", "a.km").Empty());
        // Cleared so that the second read's warning reflects only that read.
        warning = {};
        EXPECT_TRUE(records.Read(sent.Converter, &warning)[0]);
        EXPECT_TRUE(warning.Empty()) << warning.Render();
    }
}

TEST(MemoryRecord, ARecordThatCannotBeWrittenLeavesTheSendDoneWithAWarning)
{
    TempDir dir;
    // Open fails with EACCES, so the record file cannot be written.
    FailingCalls failing(FailingCalls::Call::Open, EACCES);
    MemoryRecordFile records(dir.Path, failing);
    EmulatedConverter converter;
    const VerifyResult sent = SendVerified(converter, 1, 1);
    EXPECT_TRUE(sent.Ok);
    // The send's own success message is already shown before the record is noted, and a record
    // failure leaves it as it is.
    EXPECT_EQ(converter.Ui.Messages().back(), "完成，已校验");
    const Message warning = NoteVerifiedSend(records, sent, 1, "/maps/a.km", "a.km");
    EXPECT_TRUE(warning.Has(Msg::MemoryRecordNotKept)) << warning.Render();
    EXPECT_FALSE(records.Read(sent.Converter)[0]);
}

TEST(MemoryRecord, TheStateFolderFollowsXdgStateHome)
{
    const char* saved = std::getenv("XDG_STATE_HOME");
    // The value is copied because a later setenv may invalidate the pointer that getenv returned.
    const std::string before = saved ? saved : "";
    ::setenv("XDG_STATE_HOME", "/scratch/state", 1);
    EXPECT_EQ(DefaultRecordFolder(), std::filesystem::path("/scratch/state/zorvatkey"));
    ::setenv("XDG_STATE_HOME", "relative/state", 1); // not absolute: passed over
    // Only inequality is checked, since this test does not fix the folder used instead.
    EXPECT_NE(DefaultRecordFolder(), std::filesystem::path("relative/state/zorvatkey"));
    // The variable is restored, or removed if it was unset, so later tests see the environment
    // unchanged.
    if (saved)
        ::setenv("XDG_STATE_HOME", before.c_str(), 1);
    else
        ::unsetenv("XDG_STATE_HOME");
}

} // namespace
} // namespace zorvat::test
