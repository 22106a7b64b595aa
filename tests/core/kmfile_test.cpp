// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
#include "FailingCalls.h"
#include "ScratchDir.h"
#include "keymap/KeyMapFile.h"
#include "keymap/ProfileFile.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <limits>
#include <sstream>

using namespace zorvat;
using zorvat::test::FailingCalls;
using zorvat::test::ReadBytes;
using zorvat::test::ScratchDir;
using zorvat::test::WriteBytes;

namespace {

using SlotArray = std::array<std::int32_t, kSlotCount>;

const std::filesystem::path kFixtures = std::filesystem::path(ZORVAT_TEST_DATA) / "km";

SlotArray Filled(std::int32_t value)
{
    SlotArray slots;
    slots.fill(value);
    return slots;
}

MouseSet Set(std::array<std::int32_t, kMouseFieldCount> values)
{
    MouseSet set;
    set.Values = values;
    return set;
}

const MouseSet kAllOnes = Set({1, 1, 1, 1, 1, 1, 1, 1, 1});

} // namespace

TEST(KeyMapFile, FormatSlotList)
{
    EXPECT_EQ(FormatSlotList(Filled(0)), "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0");
    SlotArray slots = Filled(7);
    slots[0] = -3;
    slots[21] = 2147483647;
    EXPECT_EQ(FormatSlotList(slots), "-3,7,7,7,7,7,7,7,7,7,7,7,7,7,7,7,7,7,7,7,7,2147483647");
}

// Slot lists read as the editor's reader splits them. Slots start at 99 so that
// a list that leaves them alone shows.
TEST(KeyMapFile, ReadSlotListSplitsAsTheEditorDoes)
{
    auto with = [](std::initializer_list<std::pair<int, std::int32_t>> set, std::int32_t rest = 0) {
        SlotArray slots = Filled(rest);
        for (auto [i, v] : set)
            slots[static_cast<std::size_t>(i)] = v;
        return slots;
    };
    SlotArray oneToTwentyTwo{};
    for (int i = 0; i < kSlotCount; ++i)
        oneToTwentyTwo[static_cast<std::size_t>(i)] = i + 1;
    std::string twentyFive;
    for (int i = 1; i <= 25; ++i)
        twentyFive += (i > 1 ? "," : "") + std::to_string(i);

    const std::vector<std::pair<std::string, SlotArray>> cases{
        // Once no "," is left, each slot reads the empty part (0) and the last
        // slot reads what is left: 5,6,7 gives 5, 6, nineteen zeros, 7.
        {"5,6,7", with({{0, 5}, {1, 6}, {21, 7}})},
        {"1,,3", with({{0, 1}, {21, 3}})},
        {"a,b2,c", with({})}, // letters read as 0
        {" 12,\t-2,+4, 5x", with({{0, 12}, {1, -2}, {2, 4}, {21, 5}})},
        {"-,+,- 3", with({})}, // a sign alone is no number
        {",", with({})},
        {twentyFive, oneToTwentyTwo}, // the 22nd part is "22,23,24,25": 22
        {"99999999999,-99999999999", with({{0, std::numeric_limits<std::int32_t>::max()},
                                           {21, std::numeric_limits<std::int32_t>::min()}})},
    };
    for (const auto& [text, expected] : cases) {
        SlotArray slots = Filled(99);
        EXPECT_TRUE(ReadSlotList(text, slots)) << text;
        EXPECT_EQ(slots, expected) << text;
    }
    for (const char* text : {"", "Error", "12", "1;2;3"}) {
        SlotArray slots = Filled(99);
        EXPECT_FALSE(ReadSlotList(text, slots)) << text;
        EXPECT_EQ(slots, Filled(99)) << text;
    }
}

// Each fixture read into a key map whose slots are all 99 and whose mouse
// values are all -7.
TEST(KeyMapFile, ReadsTheFixtures)
{
    struct Case {
        const char* file;
        std::optional<SlotArray> slots; // nothing: the slots stay 99
        MouseSet mouse1;
        MouseSet mouse2;
    };
    SlotArray oneToTwentyTwo{};
    for (int i = 0; i < kSlotCount; ++i)
        oneToTwentyTwo[static_cast<std::size_t>(i)] = i + 1;
    const MouseSet m1 = Set({30, 15, 26, 15, 30, 3, 5, 11, 100});
    const MouseSet m2 = Set({31, 16, 27, 16, 31, 6, 9, 12, 90});
    const KeyMap fresh;

    // The "Oder" of oder-longer-than-99.km is 10000,10001,...,10021: 16 numbers
    // of six characters with their commas fill 96 characters; the 99th ends in
    // "100" of 10016. Slots 0..15 read 10000..10015; no "," is left, so slots
    // 16..20 read 0 and slot 21 reads the cut number 100.
    SlotArray longList = Filled(0);
    for (int i = 0; i < 16; ++i)
        longList[static_cast<std::size_t>(i)] = 10000 + i;
    longList[21] = 100;

    SlotArray outOfRange = Filled(0);
    outOfRange[0] = -2;
    outOfRange[1] = 300;

    const std::vector<Case> cases{
        {"new-keymap-crlf.km", Filled(0), fresh.Mouse1, fresh.Mouse2},
        {"utf16le-bom-crlf.km", oneToTwentyTwo, m1, m2},
        {"utf8-bom-lf.km", oneToTwentyTwo, m1, m2},
        {"other-letter-case.km", oneToTwentyTwo, m1, m2},
        {"oder-longer-than-99.km", longList, fresh.Mouse1, fresh.Mouse2},
        {"oder-25-numbers.km", oneToTwentyTwo, fresh.Mouse1, fresh.Mouse2},
        {"out-of-range-values.km", outOfRange, Set({0, 14, 25, 14, 29, 2, 4, 10, 127}),
         Set({29, 14, 25, 14, 29, 4, 8, 10, 500})},
        {"no-key-one-section.km", std::nullopt, m1, m2},
        {"no-mouse-set-section.km", oneToTwentyTwo, kAllOnes, kAllOnes},
        {"empty-oder.km", std::nullopt, Set({50, 1, 1, 1, 1, 1, 1, 1, 1}), Set({1, 1, 1, 1, 1, 1, 1, 1, 60})},
        {"foreign-sections.km",
         [] {
             SlotArray s = Filled(0);
             s[0] = 5;
             s[1] = 6;
             s[21] = 7;
             return s;
         }(),
         Set({40, 1, 1, 1, 1, 1, 1, 1, 1}), Set({1, 1, 1, 1, 1, 1, 1, 1, 99})},
        {"does-not-exist.km", std::nullopt, kAllOnes, kAllOnes},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        KeyMap map;
        map.Slots = Filled(99);
        map.Mouse1 = map.Mouse2 = Set({-7, -7, -7, -7, -7, -7, -7, -7, -7});
        Message error;
        ReadKeyMapFile(kFixtures / c.file, map, &error);
        EXPECT_TRUE(error.Empty()) << error.Render();
        EXPECT_EQ(map.Slots, c.slots.value_or(Filled(99)));
        EXPECT_EQ(map.Mouse1, c.mouse1);
        EXPECT_EQ(map.Mouse2, c.mouse2);
        // The same through the in-memory reader.
        KeyMap fromBytes;
        fromBytes.Slots = Filled(99);
        ReadKeyMapBytes(ReadBytes(kFixtures / c.file), fromBytes);
        EXPECT_EQ(fromBytes.Slots, map.Slots);
        EXPECT_EQ(fromBytes.MouseValues(), map.MouseValues());
    }
}

TEST(KeyMapFile, NewKeyMapWritesTheKnownBytes)
{
    ScratchDir dir;
    Message error;
    ASSERT_TRUE(WriteKeyMapFile(dir / "new.km", KeyMap(), &error)) << error.Render();
    EXPECT_EQ(ReadBytes(dir / "new.km"), ReadBytes(kFixtures / "new-keymap-crlf.km"));
}

TEST(KeyMapFile, WrittenFilesReadBack)
{
    ScratchDir dir;
    const std::vector<std::pair<const char*, KeyMap>> maps = [] {
        std::vector<std::pair<const char*, KeyMap>> v;
        KeyMap fresh;
        v.emplace_back("new key map", fresh);
        KeyMap varied;
        for (int i = 0; i < kSlotCount; ++i)
            varied.Slots[static_cast<std::size_t>(i)] = i * 45; // three-digit indices too
        varied.SetMouseValues({1, 100, 50, 2, 3, 30, 1, 20, 127, -1, 0, 500, -128, 255, 7, 8, 9, 10});
        v.emplace_back("varied", varied);
        KeyMap extreme;
        // The longest list that still fits into the 99 characters a reader sees.
        extreme.Slots.fill(-99);
        extreme.Slots[21] = 999;
        extreme.Mouse1.Values.fill(std::numeric_limits<std::int32_t>::min());
        extreme.Mouse2.Values.fill(std::numeric_limits<std::int32_t>::max());
        v.emplace_back("extreme values", extreme);
        return v;
    }();
    const std::vector<std::pair<const char*, std::string>> starts{
        {"no file", ""},
        {"utf-16 file", ReadBytes(kFixtures / "utf16le-bom-crlf.km")},
        {"file with foreign sections", ReadBytes(kFixtures / "foreign-sections.km")},
        {"lf file in other letter case", ReadBytes(kFixtures / "other-letter-case.km")},
    };
    for (const auto& [startName, startBytes] : starts) {
        for (const auto& [mapName, map] : maps) {
            SCOPED_TRACE(std::string(startName) + ", " + mapName);
            const auto path = dir / "a.km";
            std::filesystem::remove(path);
            if (!startBytes.empty())
                WriteBytes(path, startBytes);
            Message error;
            ASSERT_TRUE(WriteKeyMapFile(path, map, &error)) << error.Render();
            KeyMap back;
            back.Slots = Filled(99);
            ReadKeyMapFile(path, back);
            EXPECT_EQ(back.Slots, map.Slots);
            EXPECT_EQ(back.Mouse1, map.Mouse1);
            EXPECT_EQ(back.Mouse2, map.Mouse2);
        }
    }
}

// The one atomic write gives the bytes the 19 single profile writes give, each
// one reading the file's bytes, changing one key and giving the bytes back.
TEST(KeyMapFile, OneWriteEqualsNineteenSingleWrites)
{
    ScratchDir dir;
    KeyMap map;
    map.Slots[4] = 17;
    map.Mouse2[SensitivityY] = 12;
    for (const char* fixture :
         {"foreign-sections.km", "utf16le-bom-crlf.km", "utf8-bom-lf.km", "empty-oder.km"}) {
        SCOPED_TRACE(fixture);
        const auto batch = dir / "batch.km";
        WriteBytes(batch, ReadBytes(kFixtures / fixture));
        ASSERT_TRUE(WriteKeyMapFile(batch, map));

        std::string single = ReadBytes(kFixtures / fixture);
        auto writeOne = [&](const char* section, const std::string& key, const std::string& value) {
            ProfileFile profile = ProfileFile::FromBytes(single);
            profile.SetString(section, key, value);
            single = profile.ToBytes();
        };
        writeOne("Key_One", "Oder", FormatSlotList(map.Slots));
        for (int k = 0; k < kMouseValueCount; ++k)
            writeOne("Mouse Set", MouseKeyName(k % kMouseFieldCount, k / kMouseFieldCount + 1),
                     std::to_string(map.MouseValues()[static_cast<std::size_t>(k)]));
        EXPECT_EQ(ReadBytes(batch), single);
    }
}

TEST(KeyMapFile, ForeignSectionsAndKeysSurviveAWrite)
{
    ScratchDir dir;
    const auto path = dir / "a.km";
    WriteBytes(path, ReadBytes(kFixtures / "foreign-sections.km"));
    ASSERT_TRUE(WriteKeyMapFile(path, KeyMap()));

    // Worked out by hand: "Oder" and the two mouse keys the file had are
    // replaced in place; the 16 missing mouse keys follow the section's last
    // key ("RotationSpeed2"), before its blank line; everything else stays.
    std::string expected =
        "; key map for the shooter, made by hand\r\n"
        "[Info]\r\nAuthor=Li\r\nGame=Test\r\n\r\n"
        "[Key_One]\r\nComment=first keys\r\nOder=0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0\r\n\r\n"
        "[Mouse Set]\r\nDeadZone11=29\r\nExtra=keep me\r\nRotationSpeed2=127\r\n"
        "DeadZone21=14\r\nDeadZone31=25\r\nDeadZone41=14\r\nDeadZone51=29\r\n"
        "SensitivityX1=2\r\nSensitivityY1=4\r\nStraightness1=10\r\nRotationSpeed1=127\r\n"
        "DeadZone12=29\r\nDeadZone22=14\r\nDeadZone32=25\r\nDeadZone42=14\r\nDeadZone52=29\r\n"
        "SensitivityX2=4\r\nSensitivityY2=8\r\nStraightness2=10\r\n"
        "\r\n[Zzz]\r\nLast=1\r\n";
    EXPECT_EQ(ReadBytes(path), expected);
}

TEST(KeyMapFile, FailedWritesAreReportedAndChangeNothing)
{
    ScratchDir dir;
    Message error;
    auto english = [&error] { return error.Render(Language::English); };

    const auto inMissingFolder = dir / "TemporaryFiles" / "SynKeymap1.km";
    EXPECT_FALSE(WriteKeyMapFile(inMissingFolder, KeyMap(), &error));
    EXPECT_NE(english().find(inMissingFolder.string()), std::string::npos) << english();
    EXPECT_FALSE(std::filesystem::exists(inMissingFolder));

    std::filesystem::create_directory(dir / "folder.km");
    error = {};
    EXPECT_FALSE(WriteKeyMapFile(dir / "folder.km", KeyMap(), &error));
    EXPECT_NE(english().find((dir / "folder.km").string()), std::string::npos) << english();
    EXPECT_TRUE(std::filesystem::is_directory(dir / "folder.km"));

    // A folder the user may not write into: the file in it stays as it was.
    const std::string original = ReadBytes(kFixtures / "foreign-sections.km");
    WriteBytes(dir / "a.km", original);
    FailingCalls lockedFolder(FailingCalls::Call::Open, EACCES);
    error = {};
    EXPECT_FALSE(WriteKeyMapFile(dir / "a.km", KeyMap(), &error, lockedFolder));
    EXPECT_NE(english().find("permission denied"), std::string::npos) << english();
    EXPECT_EQ(ReadBytes(dir / "a.km"), original);

    // A file that exists but cannot be read is not replaced with only our keys.
    ASSERT_EQ(::mkfifo((dir / "fifo.km").c_str(), 0600), 0);
    error = {};
    EXPECT_FALSE(WriteKeyMapFile(dir / "fifo.km", KeyMap(), &error));
    EXPECT_EQ(english(), "cannot read \"" + (dir / "fifo.km").string() +
                             "\": it is a FIFO (named pipe), not a regular file");
    EXPECT_EQ(error.Render(Language::Chinese),
              "无法读取“" + (dir / "fifo.km").string() + "”：这是一个 FIFO（命名管道），不是普通文件");
    EXPECT_TRUE(std::filesystem::is_fifo(dir / "fifo.km"));
}

TEST(KeyMapFile, EndsWithCountsLetterCase)
{
    EXPECT_TRUE(EndsWith("a.km", ".km"));
    EXPECT_FALSE(EndsWith("a.KM", ".km"));
    EXPECT_FALSE(EndsWith("km", ".km"));
    EXPECT_TRUE(EndsWith("", ""));
}
