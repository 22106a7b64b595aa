// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
// Reading and writing the files the user names: a bounded read that takes
// regular files only, and one atomic replace.
#pragma once

#include "base/Message.h"

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>

namespace zorvat {

struct FileReadResult {
    enum class Outcome {
        Read,       // Bytes holds the whole file
        Missing,    // no such file (or a folder on the way is missing)
        NotRegular, // a folder, a FIFO, a device or a socket
        TooLarge,   // more than the limit
        Failed,     // the system could not open or read it
    };
    Outcome Result = Outcome::Failed;
    std::string Bytes;
    // Why the file was not read (Msg::FileIsFolder, Msg::FileIsFifo,
    // Msg::FileTooLarge, ...); empty when it was.
    Message Reason;
    // The same naming the file: Msg::FileCannotRead with the path and Reason.
    Message Error;

    bool Ok() const { return Result == Outcome::Read; }
};

// Reads a whole regular file of at most `maxBytes` bytes. A FIFO, a device, a
// socket or a folder is refused without waiting for it, and so is a file over
// the limit; at most maxBytes + 1 bytes are ever read, so a file that grows
// while it is read (or a device) cannot take the memory.
FileReadResult ReadRegularFile(const std::filesystem::path& path, std::size_t maxBytes);

// The checks of ReadRegularFile without the read: Outcome::Read (and no bytes)
// when `path` is a regular file that opens for reading. For a reader that reads
// the file its own way, a piece at a time.
FileReadResult CheckRegularFile(const std::filesystem::path& path);

// The system calls an atomic replace makes, so that tests can make one fail.
// Each returns what the system call returns and sets errno the same way.
// Names are taken relative to the open folder `dirFd` (AT_FDCWD: the current
// folder), as openat, renameat and faccessat take them.
class FileSystemCalls {
public:
    virtual ~FileSystemCalls() = default;
    virtual int Open(int dirFd, const char* name, int flags, mode_t mode);
    virtual ssize_t Write(int fd, const void* data, std::size_t size);
    virtual int Fsync(int fd);
    virtual int Close(int fd);
    virtual int Rename(int dirFd, const char* from, const char* to);
    virtual int Access(int dirFd, const char* name, int mode);
};

// The real system calls.
FileSystemCalls& SystemCalls();

// Why a system call failed, from its errno: a message of the catalogue, in
// the user's language, for every cause a user meets (no such file, permission
// denied, a folder, a full disk, busy, ...), from one table; else
// Msg::FileSystemError with the error's symbolic name and number ("EPROTO 71"),
// never the system's English text.
Message ErrnoReason(int err);
// The same for a std::error_code (of std::filesystem).
Message ErrorCodeReason(const std::error_code& error);

// Replaces the file at `path` with `bytes` so that a reader sees either the old
// file or the new one, never a part: the bytes go into a temporary file of a
// unique name in the same folder, are flushed to the disk (fsync), and the
// temporary file is renamed over the target; then the folder is flushed too.
// A replaced file keeps its permissions; a file the user made read-only is not
// replaced. Through a symbolic link the file it points to is replaced. False
// with `error` (Msg::FileCannotWrite with the path and the reason) on failure;
// the target is then as it was and no temporary file is left.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes, Message* error,
                         FileSystemCalls& calls = SystemCalls());

// The same for the file `name` (one name, no folders) in the folder open as
// `folderFd`, for a caller that walked to that folder itself (openat with
// O_NOFOLLOW) so that nothing is written outside it. Nothing is followed here:
// a symbolic link of that name is replaced by the file, not written through.
// `shown` names the file in the error.
bool WriteFileAtomicallyIn(int folderFd, const std::string& name, const std::filesystem::path& shown,
                           std::string_view bytes, Message* error, FileSystemCalls& calls = SystemCalls());

// One process at a time for a read-modify-write of a file that is replaced
// atomically (and so cannot carry a lock itself): an exclusive flock on the
// file "<path>.lock" beside it, held for the life of the object. The lock file
// is made when needed and removed again when the lock is given up.
class FileLock {
public:
    // Waits at most `waitMs` for another holder to give the lock up; 0 tries
    // once. Null, with `error` saying why, when the lock was not had in time
    // or the lock file cannot be made.
    static std::unique_ptr<FileLock> Acquire(const std::filesystem::path& path, std::uint32_t waitMs,
                                             Message* error = nullptr);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    const std::filesystem::path& LockFile() const { return m_lockFile; }

private:
    FileLock(std::filesystem::path lockFile, int fd) : m_lockFile(std::move(lockFile)), m_fd(fd) {}
    std::filesystem::path m_lockFile;
    int m_fd;
};

} // namespace zorvat
