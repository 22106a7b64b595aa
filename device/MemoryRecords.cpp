// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
#include "device/MemoryRecords.h"

#include "base/Digest.h"
#include "base/Text.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <system_error>

namespace zorvat {

using nlohmann::json;

namespace {

// How long a write waits for another program writing the file.
constexpr std::uint32_t kRecordLockWaitMs = 2000;

// Any number other than 1 gives "memory2".
const char* MemberOf(int memory)
{
    return memory == 1 ? "memory1" : "memory2";
}

// Accepts only the whole-text form YYYY-MM-DDTHH:MM:SSZ, read as UTC. %n does not count toward
// sscanf's result, so 7 means all seven fields were read. The count it stores must equal the
// text's length, so anything after the 'Z' is refused. Fields are checked one by one, not against
// the month. Second 60 is allowed for a leap second.
std::optional<std::int64_t> ParseSentAt(const std::string& text)
{
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    char zone = 0;
    int used = 0;
    if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c%n", &year, &month, &day, &hour, &minute, &second,
                    &zone, &used) != 7 ||
        zone != 'Z' || static_cast<std::size_t>(used) != text.size() || month < 1 || month > 12 || day < 1 ||
        day > 31 || hour > 23 || minute > 59 || second > 60)
        return std::nullopt;
    std::tm parts{};
    parts.tm_year = year - 1900;
    parts.tm_mon = month - 1;
    parts.tm_mday = day;
    parts.tm_hour = hour;
    parts.tm_min = minute;
    parts.tm_sec = second;
    // timegm treats the fields as UTC, unlike mktime, so the stored seconds do not depend on the
    // local zone.
    return static_cast<std::int64_t>(::timegm(&parts));
}

// Needs exactly 16 hex digits, most significant first, so "00000000000000ff" gives 255. One bad
// character refuses the whole text.
std::optional<std::uint64_t> ParseDigest(const std::string& text)
{
    if (text.size() != 16)
        return std::nullopt;
    std::uint64_t digest = 0;
    for (const char c : text) {
        const int digit = HexDigitValue(c);
        if (digit < 0)
            return std::nullopt;
        digest = digest << 4 | static_cast<std::uint64_t>(digit);
    }
    return digest;
}

// One memory's entry; nothing for null. Throws the member's name when it is
// not a record.
std::optional<MemoryRecord> RecordFromJson(const json& entry, const char* member)
{
    // A null member means nothing is known for that memory; it is not damage.
    if (entry.is_null())
        return std::nullopt;
    // Throws a dotted name such as "memory1.title" so the caller's warning can say which member is
    // wrong. An entry that is no object throws at its first field.
    const auto text = [&](const char* name) {
        if (!entry.is_object() || !entry.contains(name) || !entry.at(name).is_string())
            throw std::string(member) + "." + name;
        return entry.at(name).get<std::string>();
    };
    MemoryRecord record;
    record.File = text("file");
    record.Title = text("title");
    const auto sentAt = ParseSentAt(text("sentAt"));
    if (!sentAt)
        throw std::string(member) + ".sentAt";
    record.SentAt = *sentAt;
    const auto digest = ParseDigest(text("digest"));
    if (!digest)
        throw std::string(member) + ".digest";
    record.Digest = *digest;
    return record;
}

// Writes the four string members that RecordFromJson requires.
json RecordToJson(const MemoryRecord& record)
{
    return {{"file", record.File},
            {"title", record.Title},
            {"sentAt", SentAtText(record.SentAt)},
            {"digest", DigestText(record.Digest)}};
}

} // namespace

// A relative XDG_STATE_HOME, or an empty one, since an empty path is not absolute, falls through
// to HOME. An empty HOME is passed over too. The empty result makes Read return nothing and Write
// do nothing.
std::filesystem::path DefaultRecordFolder()
{
    const char* state = std::getenv("XDG_STATE_HOME");
    if (state != nullptr && std::filesystem::path(state).is_absolute())
        return std::filesystem::path(state) / "zorvatkey";
    const char* home = std::getenv("HOME");
    if (home != nullptr && *home != '\0')
        return std::filesystem::path(home) / ".local" / "state" / "zorvatkey";
    return {};
}

MemoryRecordFile::MemoryRecordFile(std::filesystem::path folder, FileSystemCalls& calls)
    : m_folder(std::move(folder)), m_calls(calls)
{
}

// An empty folder gives an empty path rather than a bare "memories.json" in the working directory.
std::filesystem::path MemoryRecordFile::Path() const
{
    return m_folder.empty() ? std::filesystem::path() : m_folder / kRecordFileName;
}

namespace {

// The whole file as JSON: an empty object when there is none; nothing, with
// `warning`, when it is damaged.
std::optional<json> ReadAll(const std::filesystem::path& path, Message* warning)
{
    const auto damaged = [&](const Message& why) -> std::optional<json> {
        if (warning)
            *warning = Message(Msg::MemoryRecordDamaged, {path.string(), why});
        return std::nullopt;
    };
    const FileReadResult read = ReadRegularFile(path, kRecordFileMaxBytes);
    // A missing file is the state before the first write, so it counts as empty rather than
    // damaged.
    if (read.Result == FileReadResult::Outcome::Missing)
        return json::object();
    if (!read.Ok())
        return damaged(read.Reason);
    json all;
    try {
        all = json::parse(read.Bytes);
    } catch (const json::exception&) {
        return damaged(Message(Msg::MemoryRecordNotJson));
    }
    // Only the top-level shape is checked here. Each converter's entry is checked by the caller.
    if (!all.is_object() || (all.contains("converters") && !all.at("converters").is_object()))
        return damaged(Message(Msg::StateMember, {"converters", Message(Msg::StateWrongType)}));
    return all;
}

} // namespace

MemoryRecords MemoryRecordFile::Read(const ConverterIdentity& converter, Message* warning) const
{
    MemoryRecords records;
    const std::string key = converter.Key();
    // An empty key is a converter without identity. It and a missing folder both give two empty
    // records and no warning.
    if (key.empty() || m_folder.empty())
        return records;
    const std::optional<json> all = ReadAll(Path(), warning);
    // A damaged file already has its warning from ReadAll and gives empty records.
    if (!all || !all->contains("converters") || !all->at("converters").contains(key))
        return records;
    const json& entry = all->at("converters").at(key);
    // Each memory has its own try, so a damaged memory1 still lets memory2 be read. When both are
    // damaged, the warning keeps the last one.
    for (int memory = 1; memory <= 2; ++memory) {
        const char* member = MemberOf(memory);
        try {
            // Throwing the key makes the warning name the converter's entry. Both passes of the
            // loop do this for a non-object entry.
            if (!entry.is_object())
                throw std::string(key);
            if (entry.contains(member))
                records[static_cast<std::size_t>(memory - 1)] = RecordFromJson(entry.at(member), member);
        } catch (const std::string& where) {
            if (warning)
                *warning = Message(
                    Msg::MemoryRecordDamaged,
                    {Path().string(), Message(Msg::StateMember, {where, Message(Msg::StateWrongType)})});
        } catch (const json::exception&) {
            if (warning)
                *warning = Message(
                    Msg::MemoryRecordDamaged,
                    {Path().string(), Message(Msg::StateMember, {member, Message(Msg::StateWrongType)})});
        }
    }
    return records;
}

bool MemoryRecordFile::Write(const ConverterIdentity& converter, int memory, const MemoryRecord& record,
                             Message* warning)
{
    const std::string key = converter.Key();
    // Nothing to keep counts as success, so the caller shows no warning.
    if (key.empty() || m_folder.empty())
        return true;
    const auto fail = [&](const Message& why) {
        if (warning)
            *warning = Message(Msg::MemoryRecordNotKept, {why});
        return false;
    };
    std::error_code ec;
    // An existing folder is no error for create_directories.
    std::filesystem::create_directories(m_folder, ec);
    if (ec)
        return fail(Message(Msg::FileCannotWrite, {m_folder.string(), ErrorCodeReason(ec)}));
    Message why;
    // The lock lives until the function returns and covers the read, change and write. Two
    // programs writing at once therefore cannot drop each other's record.
    const std::unique_ptr<FileLock> lock = FileLock::Acquire(Path(), kRecordLockWaitMs, &why);
    if (!lock)
        return fail(why);
    // A damaged file is started again: what it held cannot be read anyway.
    json all = ReadAll(Path(), nullptr).value_or(json::object());
    // operator[] makes "converters" when it is missing; a member of another type is replaced.
    json& converters = all["converters"];
    if (!converters.is_object())
        converters = json::object();
    json& entry = converters[key];
    if (!entry.is_object())
        entry = json::object();
    // The identity is rewritten on each write, so the entry always shows the serial and port it
    // was last reached by.
    entry["serial"] = converter.Serial;
    entry["portPath"] = converter.PortPath;
    // A damaged record of the other memory goes, as a damaged file does.
    for (const char* member : {"memory1", "memory2"}) {
        // The parsed record is thrown away; the call only checks it. A missing member is set to
        // null so that both members are always present in the file.
        try {
            if (entry.contains(member))
                RecordFromJson(entry.at(member), member);
            else
                entry[member] = nullptr;
        } catch (const std::string&) {
            entry[member] = nullptr;
        }
    }
    // Written after the check, so this memory's own old record is replaced whether it was damaged
    // or not.
    entry[MemberOf(memory)] = RecordToJson(record);
    // json::error_handler_t::replace swaps invalid UTF-8 in a file name or title for replacement
    // characters instead of throwing.
    const std::string text = all.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
    if (!WriteFileAtomically(Path(), text, &why, m_calls))
        return fail(why);
    return true;
}

Message NoteVerifiedSend(MemoryRecordFile& records, const VerifyResult& result, int memory,
                         const std::string& file, const std::string& title)
{
    // An unverified or failed send leaves the old record as it was. A later sync then finds its
    // digest differs from the memory and shows nothing.
    if (!result.Ok || !result.Verified)
        return {};
    MemoryRecord record;
    record.File = file;
    record.Title = title;
    // Whole seconds since the epoch from the system clock, the same scale ParseSentAt produces.
    record.SentAt =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    record.Digest = result.Digest;
    Message warning;
    // Write sets `warning` only when it fails, so the returned message is empty after a kept
    // record.
    records.Write(result.Converter, memory, record, &warning);
    return warning;
}

MemoryRecords MatchSynced(const MemoryRecordFile& records, const SyncResult& result, Message* warning)
{
    MemoryRecords matched;
    if (!result.Ok)
        return matched;
    const MemoryRecords kept = records.Read(result.Converter, warning);
    // Keeps a record only when its digest equals what the sync read. A memory written elsewhere
    // since then therefore shows as unknown.
    for (std::size_t m = 0; m < 2; ++m)
        if (kept[m] && kept[m]->Digest == result.Digests[m])
            matched[m] = kept[m];
    return matched;
}

std::string RecordName(const MemoryRecord& record)
{
    // "/home/me/fps.km" gives "fps.km". A File whose filename is empty falls back to the title.
    if (!record.File.empty()) {
        const std::string name = std::filesystem::path(record.File).filename().string();
        if (!name.empty())
            return name;
    }
    return record.Title;
}

Message MemoryWindowTitle(int memory, const MemoryRecord& record)
{
    return Message(Msg::MemoryWindowTitle, {memory, RecordName(record)});
}

Message DescribeMemories(const MemoryRecords& records)
{
    static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::vector<MessageArg> parts;
    for (int memory = 1; memory <= 2; ++memory) {
        const std::optional<MemoryRecord>& record = records[static_cast<std::size_t>(memory - 1)];
        if (!record) {
            parts.emplace_back(Message(Msg::MemoryUnknown, {memory}));
            continue;
        }
        const auto when = static_cast<std::time_t>(record->SentAt);
        std::tm local{};
        ::localtime_r(&when, &local);
        // "HH:MM" and its terminator take 6 bytes. snprintf cuts rather than overruns should the
        // fields be wider.
        char clock[8];
        std::snprintf(clock, sizeof clock, "%02d:%02d", local.tm_hour, local.tm_min);
        parts.emplace_back(Message(
            Msg::MemorySent,
            {memory, RecordName(*record),
             MessageArg::Named(std::to_string(local.tm_mon + 1), kMonths[(local.tm_mon % 12 + 12) % 12]),
             local.tm_mday, std::string(clock)}));
    }
    // Always two parts, memory 1 first.
    return Message(Msg::MemoriesBoth, parts);
}

std::string SentAtText(std::int64_t sentAt)
{
    const auto when = static_cast<std::time_t>(sentAt);
    std::tm utc{};
    ::gmtime_r(&when, &utc);
    char text[32];
    // The 20 characters and terminator fit the 32-byte buffer. For seconds 0 to 59 the text is
    // what ParseSentAt reads back.
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

} // namespace zorvat
