// Reading and writing the files the user names: a bounded read that takes
// regular files only, and one atomic replace.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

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
    // Why the file was not read, e.g. "Is a directory", "it is a FIFO (named
    // pipe), not a regular file", "it is larger than 1 MiB".
    std::string Reason;
    // The same naming the file: "cannot read "PATH": REASON".
    std::string Error;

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
class FileSystemCalls {
public:
    virtual ~FileSystemCalls() = default;
    virtual int Open(const char* path, int flags, mode_t mode);
    virtual ssize_t Write(int fd, const void* data, std::size_t size);
    virtual int Fsync(int fd);
    virtual int Close(int fd);
    virtual int Rename(const char* from, const char* to);
    virtual int Access(const char* path, int mode);
};

// The real system calls.
FileSystemCalls& SystemCalls();

// Replaces the file at `path` with `bytes` so that a reader sees either the old
// file or the new one, never a part: the bytes go into a temporary file of a
// unique name in the same folder, are flushed to the disk (fsync), and the
// temporary file is renamed over the target; then the folder is flushed too.
// A replaced file keeps its permissions; a file the user made read-only is not
// replaced. Through a symbolic link the file it points to is replaced. False
// with `error` ("cannot write "PATH": REASON") on failure; the target is then
// as it was and no temporary file is left.
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes, std::string* error,
                         FileSystemCalls& calls = SystemCalls());

// An exclusive lock for one process's read-modify-write of a file, so that
// two programs changing the same file at once do not lose each other's edit.
// The lock (flock) is on the folder that holds the file (through a symbolic
// link, the file it points to): a lock on the file itself would be lost when
// WriteFileAtomically renames the new file over it, and a lock file beside it
// would be left behind. So edits of files in one folder take turns, which
// costs nothing at the size of a key map.
class FileEditLock {
public:
    // Waits at most `waitMs` for the lock. Nothing, with `error` ("cannot lock
    // "FOLDER": REASON"), when the folder cannot be opened or stayed locked.
    static std::optional<FileEditLock> Acquire(const std::filesystem::path& file, std::uint32_t waitMs,
                                               std::string* error);
    FileEditLock(FileEditLock&& other) noexcept : m_fd(other.m_fd) { other.m_fd = -1; }
    FileEditLock& operator=(FileEditLock&&) = delete;
    FileEditLock(const FileEditLock&) = delete;
    FileEditLock& operator=(const FileEditLock&) = delete;
    ~FileEditLock(); // gives the lock up

private:
    explicit FileEditLock(int fd) : m_fd(fd) {}
    int m_fd = -1;
};

} // namespace zorvat
