// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
// The file layer: what the bounded reader refuses, and how a failed atomic
// replace leaves the file.
#include "FailingCalls.h"
#include "ScratchDir.h"
#include "base/FileIo.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <vector>

using namespace zorvat;
using zorvat::test::FailingCalls;
using zorvat::test::ReadBytes;
using zorvat::test::ScratchDir;
using zorvat::test::WriteBytes;

namespace {

// A socket file at `path`; the descriptor stays open for the test.
int MakeSocketFile(const std::filesystem::path& path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    return fd;
}

std::size_t FilesIn(const std::filesystem::path& dir)
{
    return static_cast<std::size_t>(
        std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator()));
}

} // namespace

TEST(ReadRegularFile, ReadsRegularFilesWithinTheLimitOnly)
{
    ScratchDir dir;
    using Outcome = FileReadResult::Outcome;
    WriteBytes(dir / "ten", "0123456789");
    WriteBytes(dir / "empty", "");
    std::filesystem::create_directory(dir / "folder.km");
    ASSERT_EQ(::mkfifo((dir / "fifo.km").c_str(), 0600), 0);
    const int socketFd = MakeSocketFile(dir / "socket.km");
    struct Case {
        const char* What;
        std::filesystem::path Path;
        std::size_t Limit;
        Outcome Expected;
        const char* Reason; // in English
    };
    const std::vector<Case> cases{
        {"at the limit", dir / "ten", 10, Outcome::Read, ""},
        {"empty", dir / "empty", 10, Outcome::Read, ""},
        {"one byte over", dir / "ten", 9, Outcome::TooLarge, "it is larger than 9 bytes"},
        {"missing", dir / "none", 10, Outcome::Missing, "no such file or folder"},
        {"a folder", dir / "folder.km", 10, Outcome::NotRegular, "it is a folder"},
        {"a FIFO, without waiting for a writer", dir / "fifo.km", 10, Outcome::NotRegular,
         "it is a FIFO (named pipe), not a regular file"},
        {"a device", "/dev/zero", 1 << 20, Outcome::NotRegular, "it is a device, not a regular file"},
        {"a socket", dir / "socket.km", 10, Outcome::NotRegular, "it is a socket, not a regular file"},
        // Its size says 0; the read still stops one byte past the limit.
        {"a file larger than its size", "/proc/self/maps", 16, Outcome::TooLarge,
         "it is larger than 16 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        const FileReadResult read = ReadRegularFile(c.Path, c.Limit);
        EXPECT_EQ(read.Result, c.Expected);
        EXPECT_EQ(read.Reason.Render(Language::English), c.Reason);
        if (c.Expected == Outcome::Read) {
            EXPECT_EQ(read.Bytes, ReadBytes(c.Path));
            EXPECT_TRUE(read.Error.Empty());
        } else {
            EXPECT_TRUE(read.Bytes.empty());
            EXPECT_EQ(read.Error.Render(Language::English),
                      "cannot read \"" + c.Path.string() + "\": " + c.Reason);
            EXPECT_EQ(read.Error.Render(Language::Chinese).find(c.Reason), std::string::npos);
        }
    }
    ::close(socketFd);
}

// Each system call of the replace failing in turn: the file stays as it was,
// no temporary file is left, and the message names the file and the reason.
TEST(WriteFileAtomically, AFailedStepLeavesTheFileAsItWas)
{
    ScratchDir dir;
    const auto path = dir / "a.km";
    using Call = FailingCalls::Call;
    struct Case {
        const char* What;
        Call Fails;
        int Error;
        const char* Reason; // in English
    };
    const std::vector<Case> cases{
        {"the folder takes no new file", Call::Open, EACCES, "permission denied"},
        {"the disk is full", Call::Write, ENOSPC, "the disk is full"},
        {"the disk fails to flush", Call::Fsync, EIO, "an input/output error"},
        {"the rename is refused", Call::Rename, EACCES, "permission denied"},
        {"the file is read-only", Call::Access, EACCES, "permission denied"},
        {"a cause the catalogue has words for", Call::Write, EFBIG, "the file is too large"},
        // Never the system's English text: the error's name, the same in every language.
        {"a cause without words", Call::Write, EPROTO, "system error (EPROTO 71)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        WriteBytes(path, "old");
        FailingCalls calls(c.Fails, c.Error);
        Message error;
        EXPECT_FALSE(WriteFileAtomically(path, "new", &error, calls));
        EXPECT_EQ(error.Render(Language::English), "cannot write \"" + path.string() + "\": " + c.Reason);
        EXPECT_EQ(ReadBytes(path), "old");
        EXPECT_EQ(FilesIn(dir.Path()), 1u);
    }
    Message error;
    ASSERT_TRUE(WriteFileAtomically(path, "new", &error)) << error.Render();
    EXPECT_EQ(ReadBytes(path), "new");
    EXPECT_EQ(FilesIn(dir.Path()), 1u);
}

// One holder at a time, a bounded wait for the next, and no lock file left
// once the lock is given up.
TEST(FileLock, OneHolderAtATimeAndNothingLeftBehind)
{
    ScratchDir dir;
    const auto path = dir / "state.json";
    Message error;
    {
        auto held = FileLock::Acquire(path, 0, &error);
        ASSERT_NE(held, nullptr) << error.Render();
        EXPECT_TRUE(std::filesystem::exists(held->LockFile()));
        EXPECT_EQ(FileLock::Acquire(path, 30, &error), nullptr);
        EXPECT_EQ(error.Id(), Msg::LockInUse);
        EXPECT_NE(error.Render(Language::English).find("is in use by another command"), std::string::npos)
            << error.Render(Language::English);
    }
    EXPECT_EQ(FilesIn(dir.Path()), 0u);
    EXPECT_NE(FileLock::Acquire(path, 0, &error), nullptr) << error.Render();
    EXPECT_EQ(FilesIn(dir.Path()), 0u);
}
