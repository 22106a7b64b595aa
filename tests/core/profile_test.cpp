// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
#include "FailingCalls.h"
#include "ScratchDir.h"
#include "keymap/ProfileFile.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <limits>

using namespace zorvat;
using namespace std::string_literals;
using zorvat::test::FailingCalls;
using zorvat::test::ReadBytes;
using zorvat::test::ScratchDir;
using zorvat::test::WriteBytes;

namespace {

// Builds UTF-16LE bytes with a BOM from ASCII text by putting a zero byte after each character, so
// "A" becomes FF FE 41 00; non-ASCII input would not come out as UTF-16.
std::string Utf16(std::string_view ascii)
{
    std::string out = "\xFF\xFE";
    for (char c : ascii) {
        out += c;
        out += '\0';
    }
    return out;
}

} // namespace

// The same small profile in every layout a Windows machine may have left it in.
TEST(ProfileFile, ReadsEveryLayoutWindowsWrites)
{
    // Each entry is a label for SCOPED_TRACE and file bytes that all hold the same data: section
    // Key_One with Oder=1,2 and section Mouse Set with DeadZone11=29.
    const std::vector<std::pair<const char*, std::string>> layouts{
        {"crlf", "[Key_One]\r\nOder=1,2\r\n[Mouse Set]\r\nDeadZone11=29\r\n"},
        {"lf", "[Key_One]\nOder=1,2\n[Mouse Set]\nDeadZone11=29\n"},
        {"cr only", "[Key_One]\rOder=1,2\r[Mouse Set]\rDeadZone11=29\r"},
        {"no last line end", "[Key_One]\r\nOder=1,2\r\n[Mouse Set]\r\nDeadZone11=29"},
        {"utf-8 bom", "\xEF\xBB\xBF[Key_One]\r\nOder=1,2\r\n[Mouse Set]\r\nDeadZone11=29\r\n"},
        {"utf-16le bom", Utf16("[Key_One]\r\nOder=1,2\r\n[Mouse Set]\r\nDeadZone11=29\r\n")},
        {"other letter case", "[key_one]\r\noDER=1,2\r\n[MOUSE SET]\r\ndeadzone11=29\r\n"},
        {"blanks around names and values",
         "  [ Key_One ]  \r\n\t Oder \t= \t1,2 \t\r\n[Mouse Set]\r\nDeadZone11 = 29  \r\n"},
        {"blank lines and comments",
         "; made by hand\r\n\r\n[Key_One]\r\n;Oder=9\r\nOder=1,2\r\n\r\n[Mouse Set]\r\nDeadZone11=29\r\n"},
        {"quoted value", "[Key_One]\r\nOder=\"1,2\"\r\n[Mouse Set]\r\nDeadZone11='29'\r\n"},
        {"foreign sections first",
         "[Other]\r\nOder=x\r\n[Key_One]\r\nOder=1,2\r\n[Mouse Set]\r\nDeadZone11=29\r\n"},
        {"first of a duplicated key",
         "[Key_One]\r\nOder=1,2\r\nOder=3,4\r\n[Mouse Set]\r\nDeadZone11=29\r\n"},
        {"first of a duplicated section",
         "[Key_One]\r\nOder=1,2\r\n[Mouse Set]\r\nDeadZone11=29\r\n[Key_One]\r\nOder=3,4\r\n"},
    };
    for (const auto& [name, bytes] : layouts) {
        SCOPED_TRACE(name);
        const ProfileFile profile = ProfileFile::FromBytes(bytes);
        EXPECT_EQ(profile.GetString("Key_One", "Oder", "Error"), "1,2");
        EXPECT_EQ(profile.GetInt("Mouse Set", "DeadZone11", 1), 29);
        // DeadZone21 is absent from every layout, so the default 1 must come back.
        EXPECT_EQ(profile.GetInt("Mouse Set", "DeadZone21", 1), 1);
        // A section that is not in the file gives the default too.
        EXPECT_EQ(profile.GetString("Missing", "Oder", "Error"), "Error");
    }
}

TEST(ProfileFile, KeysOnlyCountInTheirOwnSection)
{
    // The first "[Key_One]" lacks the key; the duplicate section is not looked at.
    const ProfileFile profile = ProfileFile::FromBytes(
        "Oder=0,0\r\n[Key_One]\r\nSomething=1\r\n[Mouse Set]\r\nOder=5,5\r\n[Key_One]\r\nOder=3,4\r\n");
    // The leading "Oder=0,0" sits before any section header and so belongs to no section; the
    // first [Key_One] has no Oder, and the later duplicate [Key_One] is never searched, so the
    // default is returned.
    EXPECT_EQ(profile.GetString("Key_One", "Oder", "Error"), "Error");
    // An Oder under [Mouse Set] is found only when that section is asked for.
    EXPECT_EQ(profile.GetString("Mouse Set", "Oder", "Error"), "5,5");
}

TEST(ProfileFile, ValuesAreSeenUpTo99Characters)
{
    const std::string longValue(150, '7');
    const ProfileFile profile =
        ProfileFile::FromBytes("[S]\r\nK=" + longValue + "\r\nE=\r\nL=" + std::string(10000, 'x') + "\r\n");
    EXPECT_EQ(profile.GetString("S", "K", ""), std::string(99, '7'));
    EXPECT_EQ(profile.GetString("S", "E", "default"), ""); // present but empty: not the default
    EXPECT_EQ(profile.GetString("S", "L", ""), std::string(99, 'x'));
    // The cut to 99 characters applies to the default as well: 120 'd' characters come back as 99.
    EXPECT_EQ(profile.GetString("S", "none", std::string(120, 'd')), std::string(99, 'd'));
    // Characters, not bytes: 99 Chinese characters of 3 UTF-8 bytes each.
    std::string chinese;
    // 120 copies of a 3-byte character make 360 bytes; a cut after 99 characters must leave 297
    // bytes, so the cut falls on a character boundary rather than at byte 99.
    for (int i = 0; i < 120; ++i)
        chinese += "键";
    EXPECT_EQ(ProfileFile::FromBytes("[S]\nK=" + chinese).GetString("S", "K", "").size(), 99u * 3);
}

// The number rules are the text layer's (text_test.cpp); here what the file adds.
TEST(ProfileFile, GetIntReadsAsGetPrivateProfileInt)
{
    // Each value is written as key K in section S and read with default 77; the last value is 99
    // zeros then '5', 100 characters in all, so the '5' is dropped and the number read is 0.
    const std::vector<std::pair<std::string, std::int32_t>> cases{
        {"  0o17 ", 15},
        {"0X10", 0},
        {"'7'", 7},                      // quotes are taken off first
        {"", 0},                         // present but empty: not the default
        {std::string(99, '0') + "5", 0}, // only 99 characters are seen
    };
    for (const auto& [value, expected] : cases) {
        const ProfileFile profile = ProfileFile::FromBytes("[S]\r\nK=" + value + "\r\n");
        EXPECT_EQ(profile.GetInt("S", "K", 77), expected) << '"' << value << '"';
    }
    // Section present but key absent gives the default.
    EXPECT_EQ(ProfileFile::FromBytes("[S]\r\n").GetInt("S", "K", 77), 77);
    // A default-constructed ProfileFile has no sections, so any lookup gives the default.
    EXPECT_EQ(ProfileFile().GetInt("S", "K", -1), -1);
}

TEST(ProfileFile, EightBitTextThatIsNotUtf8IsGbk)
{
    // "中文" in GBK is D6 D0 CE C4; the same file as UTF-8 reads the same.
    EXPECT_EQ(ProfileFile::FromBytes("[S]\r\nK=\xD6\xD0\xCE\xC4\r\n").GetString("S", "K", ""), "中文");
    // The same two characters as UTF-8 bytes come back unchanged.
    EXPECT_EQ(ProfileFile::FromBytes("[S]\r\nK=中文\r\n").GetString("S", "K", ""), "中文");
    // Section names in GBK are found by their UTF-8 spelling.
    EXPECT_EQ(ProfileFile::FromBytes("[\xD6\xD0]\r\nK=1\r\n").GetInt("中", "K", 0), 1);
}

// What one write does to an existing file: the expected bytes are the file with
// exactly the one line added or replaced, in the file's own line ends.
TEST(ProfileFile, SetStringChangesOneLineOnly)
{
    // One write scenario: the starting bytes, the section and key passed to SetString, and the
    // exact bytes expected afterwards.
    struct Case {
        const char* name;
        std::string before;
        const char* section;
        const char* key;
        std::string after;
    };
    const std::vector<Case> cases{
        {"replace in place, key spelled as passed", "; top\r\n[key_one]\r\n  oder = 1,2  \r\nX=1\r\n",
         "Key_One", "Oder", "; top\r\n[key_one]\r\nOder=v\r\nX=1\r\n"},
        {"new key after the section's last key, before its blank lines", "[A]\r\nX=1\r\n\r\n[B]\r\nY=2\r\n",
         "A", "Z", "[A]\r\nX=1\r\nZ=v\r\n\r\n[B]\r\nY=2\r\n"},
        {"new key in a section without keys", "[A]\r\n\r\n[B]\r\n", "A", "Z", "[A]\r\nZ=v\r\n\r\n[B]\r\n"},
        {"new key in the last section, which has no last line end", "[A]\r\nX=1", "A", "Z",
         "[A]\r\nX=1\r\nZ=v\r\n"},
        {"new section at the end, no blank line before it", "[A]\r\nX=1\r\n", "Mouse Set", "Z",
         "[A]\r\nX=1\r\n[Mouse Set]\r\nZ=v\r\n"},
        {"new section after a file without a last line end", "[A]\r\nX=1", "B", "Z",
         "[A]\r\nX=1\r\n[B]\r\nZ=v\r\n"},
        {"a file with LF line ends keeps them", "[A]\nX=1\n", "B", "Z", "[A]\nX=1\n[B]\nZ=v\n"},
        {"the first of duplicated sections and keys is the one written",
         "[A]\r\nX=1\r\nX=2\r\n[A]\r\nX=3\r\n", "a", "x", "[A]\r\nx=v\r\nX=2\r\n[A]\r\nX=3\r\n"},
        {"odd lines around are kept byte for byte",
         "\xEF\xBB\xBF[A]\r\n\tjunk line without equals\r\n[broken\r\n;X=1\r\n", "A", "X",
         "\xEF\xBB\xBF[A]\r\n\tjunk line without equals\r\n[broken\r\nX=v\r\n;X=1\r\n"},
        {"a new file is 8-bit text with CRLF", "", "S", "K", "[S]\r\nK=v\r\n"},
    };
    // Each case writes "v", compares the whole file, then reads the value back through the same
    // section and key spelling that was passed.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProfileFile profile = ProfileFile::FromBytes(c.before);
        profile.SetString(c.section, c.key, "v");
        EXPECT_EQ(profile.ToBytes(), c.after);
        EXPECT_EQ(profile.GetString(c.section, c.key, ""), "v");
    }
}

TEST(ProfileFile, Utf16FilesStayUtf16)
{
    // UTF-16LE file with a BOM; between its two parts sit the raw code units of the key "中文", and
    // substr(2) removes the second BOM so the text runs on as one file.
    const std::string before =
        Utf16("[A]\r\nX=1\r\n") + std::string("\x2D\x4E\x87\x65", 4) + Utf16("=2\r\n").substr(2);
    ProfileFile profile = ProfileFile::FromBytes(before);
    EXPECT_EQ(profile.GetInt("A", "中文", 0), 2);
    // X is replaced in place and section B is new, so both a changed line and an appended section
    // must be encoded as UTF-16LE.
    profile.SetString("A", "X", "5");
    profile.SetString("B", "Y", "6");
    const std::string expected = Utf16("[A]\r\nX=5\r\n") + std::string("\x2D\x4E\x87\x65", 4) +
                                 Utf16("=2\r\n[B]\r\nY=6\r\n").substr(2);
    EXPECT_EQ(profile.ToBytes(), expected);
}

TEST(ProfileFile, UntouchedFilesComeBackByteForByte)
{
    // Files that are only read and written back, none of them cleanly decodable or complete; the s
    // suffix and the two-argument constructor keep the embedded zero bytes in the strings.
    const std::vector<std::string> files{
        "",
        "[A]\r\nX=1",
        "\r\n\r\n\n\r",
        "[A]\r\n\x81\x30\xFF\x00junk\n"s,                     // not UTF-8, not clean GBK either
        "\xEF\xBB\xBF[A]\nK=\xC3\x28\n",                      // broken UTF-8 after a BOM
        Utf16("[A]\r\nK=1\r\n") + std::string("\x00\xD8", 2), // a lone surrogate at the end
    };
    for (const std::string& bytes : files)
        EXPECT_EQ(ProfileFile::FromBytes(bytes).ToBytes(), bytes);
}

TEST(ProfileFile, LoadTellsMissingFromUnreadable)
{
    ScratchDir dir;
    Message error;
    // A path that does not exist is not an error: the profile reports it does not exist and the
    // message stays empty.
    const ProfileFile missing = ProfileFile::Load(dir / "none.km", &error);
    EXPECT_FALSE(missing.Exists());
    EXPECT_TRUE(error.Empty());

    // A folder path counts as existing but unreadable, and the message must name the path and say
    // why.
    const ProfileFile folder = ProfileFile::Load(dir.Path(), &error);
    EXPECT_TRUE(folder.Exists());
    const std::string text = error.Render(Language::English);
    EXPECT_NE(text.find(dir.Path().string()), std::string::npos) << text;
    EXPECT_NE(text.find("it is a folder"), std::string::npos) << text;

    WriteBytes(dir / "a.km", "[S]\r\nK=3\r\n");
    // The message is reset so that the folder error left over from the previous load cannot hide a
    // new one.
    error = {};
    EXPECT_EQ(ProfileFile::Load(dir / "a.km", &error).GetInt("S", "K", 0), 3);
    EXPECT_TRUE(error.Empty());
}

TEST(ProfileFile, SaveReplacesTheFileAtomically)
{
    ScratchDir dir;
    const auto path = dir / "a.km";
    WriteBytes(path, "[S]\nK=1\n");
    ::chmod(path.c_str(), 0640);
    ProfileFile profile = ProfileFile::Load(path);
    profile.SetString("S", "K", "2");
    Message error;
    ASSERT_TRUE(profile.Save(path, &error)) << error.Render();
    EXPECT_EQ(ReadBytes(path), "[S]\nK=2\n");

    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    // The saved file must still have mode 0640 after being replaced.
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    // Nothing but the file is left in the folder: no temporary files.
    EXPECT_EQ(
        std::distance(std::filesystem::directory_iterator(dir.Path()), std::filesystem::directory_iterator()),
        1);

    // Through a symbolic link the file it points to is written, the link stays.
    std::filesystem::create_symlink(path, dir / "link.km");
    profile.SetString("S", "K", "3");
    // Saving through the link must write the file the link points to and leave the link in place.
    ASSERT_TRUE(profile.Save(dir / "link.km", &error)) << error.Render();
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "link.km"));
    EXPECT_EQ(ReadBytes(path), "[S]\nK=3\n");
}

TEST(ProfileFile, SaveFailuresNameThePathAndLeaveTheFile)
{
    ScratchDir dir;
    ProfileFile profile;
    profile.SetString("S", "K", "1");
    Message error;
    // Renders the current message on each call, so every check sees the error from the latest
    // Save.
    auto english = [&error] { return error.Render(Language::English); };

    const auto inMissingFolder = dir / "no-such-folder" / "a.km";
    // The parent folder does not exist, so the save fails and the message must give the full path
    // and the cause.
    EXPECT_FALSE(profile.Save(inMissingFolder, &error));
    EXPECT_NE(english().find(inMissingFolder.string()), std::string::npos) << english();
    EXPECT_NE(english().find("no such file or folder"), std::string::npos) << english();

    std::filesystem::create_directory(dir / "folder.km");
    // A folder already holds the target name; the save must fail and the folder must still be
    // there afterwards.
    EXPECT_FALSE(profile.Save(dir / "folder.km", &error));
    EXPECT_NE(english().find("it is a folder"), std::string::npos) << english();
    EXPECT_TRUE(std::filesystem::is_directory(dir / "folder.km"));

    // A folder the user may not write into, and a file the user made read-only.
    WriteBytes(dir / "a.km", "[S]\r\nK=old\r\n");
    // Each pass hands Save a FailingCalls value built with EACCES; the save must fail, name the
    // path, say permission was denied, and leave the old bytes of a.km untouched.
    for (FailingCalls calls :
         {FailingCalls(FailingCalls::Call::Open, EACCES), FailingCalls(FailingCalls::Call::Access, EACCES)}) {
        // Cleared so each pass checks only its own failure message.
        error = {};
        EXPECT_FALSE(profile.Save(dir / "a.km", &error, calls));
        EXPECT_NE(english().find((dir / "a.km").string()), std::string::npos) << english();
        EXPECT_NE(english().find("permission denied"), std::string::npos) << english();
        EXPECT_EQ(ReadBytes(dir / "a.km"), "[S]\r\nK=old\r\n");
    }
}
