// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
#include "base/FileIo.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <system_error>
#include <thread>

namespace zorvat {

namespace {

// The file a write of `path` replaces: through a symbolic link, the file it
// points to.
std::filesystem::path ReplacedFile(const std::filesystem::path& path)
{
    std::error_code ec;
    if (std::filesystem::is_symlink(path, ec)) {
        if (std::filesystem::path target = std::filesystem::canonical(path, ec); !ec)
            return target;
    }
    return path;
}

// "1 MiB", "64 KiB", "3080191 bytes".
MessageArg SizeText(std::size_t bytes)
{
    if (bytes >= (1u << 20) && bytes % (1u << 20) == 0)
        return std::to_string(bytes >> 20) + " MiB";
    if (bytes >= (1u << 10) && bytes % (1u << 10) == 0)
        return std::to_string(bytes >> 10) + " KiB";
    return Message(Msg::SizeBytes, {bytes});
}

Message TooLargeReason(std::size_t maxBytes)
{
    return Message(Msg::FileTooLarge, {SizeText(maxBytes)});
}

// Why a file of this type is not read; empty for a regular file.
Message NotRegularReason(mode_t mode)
{
    if (S_ISREG(mode))
        return {};
    if (S_ISDIR(mode))
        return Message(Msg::FileIsFolder);
    if (S_ISFIFO(mode))
        return Message(Msg::FileIsFifo);
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return Message(Msg::FileIsDevice);
    if (S_ISSOCK(mode))
        return Message(Msg::FileIsSocket);
    return Message(Msg::FileNotRegular);
}

class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return m_fd; }
    void Reset(int fd)
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = fd;
    }

private:
    int m_fd;
};

} // namespace

namespace {

// The system's error numbers the catalogue has words for.
struct ErrnoText {
    int Error;
    Msg Text;
};
constexpr ErrnoText kErrnoTexts[] = {
    {ENOENT, Msg::FileNoSuchFile},
    {ENOTDIR, Msg::FileNotFolderOnPath},
    {EACCES, Msg::FilePermissionDenied},
    {EPERM, Msg::FilePermissionDenied},
    {EISDIR, Msg::FileIsFolder},
    {ENOSPC, Msg::FileDiskFull},
    {EDQUOT, Msg::FileDiskFull},
    {EROFS, Msg::FileReadOnlySystem},
    {ELOOP, Msg::FileLinkLoop},
    {EEXIST, Msg::FileExists},
    {EIO, Msg::FileIoError},
    {EBUSY, Msg::SysBusy},
    {ENODEV, Msg::SysNoDevice},
    {ENXIO, Msg::SysNoDevice},
    {ETIMEDOUT, Msg::SysTimedOut},
    {ENAMETOOLONG, Msg::SysNameTooLong},
    {EMFILE, Msg::SysTooManyFiles},
    {ENFILE, Msg::SysTooManyFiles},
    {ENOMEM, Msg::SysNoMemory},
    {EXDEV, Msg::SysOtherFileSystem},
    {ETXTBSY, Msg::SysFileRunning},
    {EFBIG, Msg::SysFileTooBig},
    {EINVAL, Msg::SysInvalid},
    {ENOTEMPTY, Msg::SysFolderNotEmpty},
    {EAGAIN, Msg::SysTryAgain},
    {EPIPE, Msg::SysPipeClosed},
    {EINTR, Msg::SysInterrupted},
    {ENOTSUP, Msg::SysNotSupported},
    {EMLINK, Msg::SysTooManyLinks},
    {EOVERFLOW, Msg::SysFileTooBig},
};

} // namespace

Message ErrnoReason(int err)
{
    for (const ErrnoText& known : kErrnoTexts)
        if (known.Error == err)
            return Message(known.Text);
    // No words for it: the error's symbolic name ("EPROTO"), the same in every
    // language, and its number.
    const char* name = ::strerrorname_np(err);
    return Message(Msg::FileSystemError, {std::string(name ? name : "errno") + " " + std::to_string(err)});
}

Message ErrorCodeReason(const std::error_code& error)
{
    if (error.category() == std::generic_category() || error.category() == std::system_category())
        return ErrnoReason(error.value());
    return Message(Msg::FileSystemError,
                   {std::string(error.category().name()) + " " + std::to_string(error.value())});
}

namespace {

void SetFailure(FileReadResult& result, const std::filesystem::path& path, FileReadResult::Outcome outcome,
                const Message& reason)
{
    result.Result = outcome;
    result.Bytes.clear();
    result.Reason = reason;
    result.Error = Message(Msg::FileCannotRead, {path.string(), reason});
}

// Opens a regular file for reading (into `fd`) and checks its size, or tells
// why not in `result`.
bool OpenRegularFile(const std::filesystem::path& path, std::size_t maxBytes, FileReadResult& result,
                     Descriptor& fd, struct stat& st)
{
    auto fail = [&](FileReadResult::Outcome outcome, const Message& reason) {
        SetFailure(result, path, outcome, reason);
        return false;
    };
    auto failErrno = [&](int err) {
        return fail(err == ENOENT || err == ENOTDIR ? FileReadResult::Outcome::Missing
                                                    : FileReadResult::Outcome::Failed,
                    ErrnoReason(err));
    };
    auto tooLarge = [&] { return fail(FileReadResult::Outcome::TooLarge, TooLargeReason(maxBytes)); };

    // A FIFO or a device is not even opened when the name shows what it is.
    if (::stat(path.c_str(), &st) != 0)
        return failErrno(errno);
    if (Message why = NotRegularReason(st.st_mode); !why.Empty())
        return fail(FileReadResult::Outcome::NotRegular, why);

    // Without blocking, should the name have become a FIFO meanwhile.
    fd.Reset(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (fd.Get() < 0)
        return failErrno(errno);
    if (::fstat(fd.Get(), &st) != 0)
        return failErrno(errno);
    if (Message why = NotRegularReason(st.st_mode); !why.Empty())
        return fail(FileReadResult::Outcome::NotRegular, why);
    if (st.st_size < 0 || static_cast<std::uintmax_t>(st.st_size) > maxBytes)
        return tooLarge();
    return true;
}

} // namespace

FileReadResult CheckRegularFile(const std::filesystem::path& path)
{
    FileReadResult result;
    Descriptor fd(-1);
    struct stat st {};
    if (OpenRegularFile(path, std::numeric_limits<std::size_t>::max(), result, fd, st))
        result.Result = FileReadResult::Outcome::Read;
    return result;
}

FileReadResult ReadRegularFile(const std::filesystem::path& path, std::size_t maxBytes)
{
    FileReadResult result;
    Descriptor fd(-1);
    struct stat st {};
    if (!OpenRegularFile(path, maxBytes, result, fd, st))
        return result;
    auto tooLarge = [&] {
        SetFailure(result, path, FileReadResult::Outcome::TooLarge, TooLargeReason(maxBytes));
        return std::move(result);
    };

    // One byte more than the limit tells a file that grew beyond it.
    const std::size_t room = maxBytes + 1;
    result.Bytes.resize(std::min<std::size_t>(room, static_cast<std::size_t>(st.st_size) + 1));
    std::size_t used = 0;
    for (;;) {
        if (used == result.Bytes.size()) {
            if (used == room)
                break;
            result.Bytes.resize(std::min(room, used + std::max<std::size_t>(used, 4096)));
        }
        const ssize_t n = ::read(fd.Get(), result.Bytes.data() + used, result.Bytes.size() - used);
        if (n > 0) {
            used += static_cast<std::size_t>(n);
        } else if (n == 0) {
            break;
        } else if (errno != EINTR) {
            SetFailure(result, path, FileReadResult::Outcome::Failed, ErrnoReason(errno));
            return result;
        }
    }
    if (used > maxBytes)
        return tooLarge();
    result.Bytes.resize(used);
    result.Result = FileReadResult::Outcome::Read;
    return result;
}

int FileSystemCalls::Open(int dirFd, const char* name, int flags, mode_t mode)
{
    return ::openat(dirFd, name, flags, mode);
}

ssize_t FileSystemCalls::Write(int fd, const void* data, std::size_t size)
{
    return ::write(fd, data, size);
}

int FileSystemCalls::Fsync(int fd)
{
    return ::fsync(fd);
}

int FileSystemCalls::Close(int fd)
{
    return ::close(fd);
}

int FileSystemCalls::Rename(int dirFd, const char* from, const char* to)
{
    return ::renameat(dirFd, from, dirFd, to);
}

int FileSystemCalls::Access(int dirFd, const char* name, int mode)
{
    return ::faccessat(dirFd, name, mode, 0);
}

FileSystemCalls& SystemCalls()
{
    static FileSystemCalls calls;
    return calls;
}

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes, Message* error,
                         FileSystemCalls& calls)
{
    // Writing through a symbolic link replaces the file it points to.
    const std::filesystem::path target = ReplacedFile(path);
    if (target.filename().empty()) {
        if (error)
            *error = Message(Msg::FileCannotWrite, {path.string(), ErrnoReason(EISDIR)});
        return false;
    }
    std::filesystem::path folder = target.parent_path();
    if (folder.empty())
        folder = ".";
    const Descriptor folderFd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folderFd.Get() < 0) {
        if (error)
            *error = Message(Msg::FileCannotWrite, {path.string(), ErrnoReason(errno)});
        return false;
    }
    return WriteFileAtomicallyIn(folderFd.Get(), target.filename().string(), path, bytes, error, calls);
}

bool WriteFileAtomicallyIn(int folderFd, const std::string& name, const std::filesystem::path& shown,
                           std::string_view bytes, Message* error, FileSystemCalls& calls)
{
    auto fail = [&](int err) {
        if (error)
            *error = Message(Msg::FileCannotWrite, {shown.string(), ErrnoReason(err)});
        return false;
    };
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos)
        return fail(EISDIR);

    struct stat st {};
    const bool exists = ::fstatat(folderFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
    const bool replacing = exists && !S_ISLNK(st.st_mode); // a link is replaced, never followed
    if (replacing) {
        if (S_ISDIR(st.st_mode))
            return fail(EISDIR);
        // A file the user made read-only stays as it is.
        if (calls.Access(folderFd, name.c_str(), W_OK) != 0)
            return fail(errno);
    }

    // A name no other file has, made as mkstemp makes one, but with the
    // permissions (0666 less the umask) that a new file gets.
    std::random_device seed;
    std::mt19937 random(seed());
    static constexpr char kChars[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::string temp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = "." + name + ".";
        for (int k = 0; k < 6; ++k)
            temp += kChars[random() % (sizeof kChars - 1)];
        fd = calls.Open(folderFd, temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            return fail(errno);
    }
    if (fd < 0)
        return fail(EEXIST);

    auto abandon = [&](int err) {
        if (fd >= 0)
            calls.Close(fd);
        ::unlinkat(folderFd, temp.c_str(), 0);
        return fail(err);
    };

    if (replacing)
        ::fchmod(fd, st.st_mode & 07777); // best effort: keep the file's permissions

    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = calls.Write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return abandon(errno);
        }
        written += static_cast<std::size_t>(n);
    }
    if (calls.Fsync(fd) != 0)
        return abandon(errno);
    const int closed = calls.Close(fd);
    fd = -1;
    if (closed != 0)
        return abandon(errno);
    if (calls.Rename(folderFd, temp.c_str(), name.c_str()) != 0)
        return abandon(errno);

    // Make the rename itself durable; a failure here changes nothing for the user.
    calls.Fsync(folderFd);
    return true;
}

std::unique_ptr<FileLock> FileLock::Acquire(const std::filesystem::path& path, std::uint32_t waitMs,
                                            Message* error)
{
    // Through a symbolic link the lock is that of the file it points to, which
    // is the file an atomic write replaces.
    std::filesystem::path lockFile = ReplacedFile(path);
    lockFile += ".lock";
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    for (;;) {
        const int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (fd < 0) {
            const int code = errno;
            if (error)
                *error = Message(Msg::LockCannotMake, {lockFile.string(), ErrnoReason(code)});
            return nullptr;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            // The holder before removes the file as it gives the lock up: a lock
            // on a file no longer under that name locks nothing; start again.
            struct stat held {};
            struct stat named {};
            if (::fstat(fd, &held) == 0 && ::stat(lockFile.c_str(), &named) == 0 &&
                held.st_dev == named.st_dev && held.st_ino == named.st_ino)
                return std::unique_ptr<FileLock>(new FileLock(std::move(lockFile), fd));
            ::close(fd);
            continue;
        }
        const int code = errno;
        ::close(fd);
        if (code != EWOULDBLOCK && code != EINTR) {
            if (error)
                *error = Message(Msg::LockCannotLock, {lockFile.string(), ErrnoReason(code)});
            return nullptr;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            if (error)
                *error = Message(Msg::LockInUse, {path.string(), lockFile.string()});
            return nullptr;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

FileLock::~FileLock()
{
    // Removed while still held, so that no one locks the name in between.
    ::unlink(m_lockFile.c_str());
    ::close(m_fd); // gives the flock up
}

} // namespace zorvat
