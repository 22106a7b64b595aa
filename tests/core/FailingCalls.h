// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
// System calls of an atomic replace that fail on purpose, for the tests of
// failed saves (they run as root too, where permissions bind nothing).
#pragma once

#include "base/FileIo.h"

#include <cerrno>

namespace zorvat::test {

class FailingCalls final : public FileSystemCalls {
public:
    enum class Call { Open, Write, Fsync, Rename, Access };

    FailingCalls(Call call, int error) : m_call(call), m_error(error) {}

    int Open(int dirFd, const char* name, int flags, mode_t mode) override
    {
        return Fails(Call::Open) ? -1 : FileSystemCalls::Open(dirFd, name, flags, mode);
    }
    ssize_t Write(int fd, const void* data, std::size_t size) override
    {
        return Fails(Call::Write) ? -1 : FileSystemCalls::Write(fd, data, size);
    }
    int Fsync(int fd) override { return Fails(Call::Fsync) ? -1 : FileSystemCalls::Fsync(fd); }
    int Rename(int dirFd, const char* from, const char* to) override
    {
        return Fails(Call::Rename) ? -1 : FileSystemCalls::Rename(dirFd, from, to);
    }
    int Access(int dirFd, const char* name, int mode) override
    {
        return Fails(Call::Access) ? -1 : FileSystemCalls::Access(dirFd, name, mode);
    }

private:
    bool Fails(Call call) const
    {
        if (call != m_call)
            return false;
        errno = m_error;
        return true;
    }

    Call m_call;
    int m_error;
};

} // namespace zorvat::test
