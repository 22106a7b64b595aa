// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
// What reading a large .km costs: time and peak memory of the .km reader on
// 10 MiB of empty lines and on 10 MiB of keys, each read in a child process of
// its own so that one case's peak does not hide the other's. The memory figure
// is the child's peak resident size minus what it held before the read (the
// file's bytes already in memory), and its ratio to the file size.
//
//   ./km_read_bench
#include "keymap/KeyMap.h"
#include "keymap/KeyMapFile.h"
#include "keymap/ProfileFile.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using namespace zorvat;

constexpr std::size_t kFileSize = 10u << 20;

std::string EmptyLines()
{
    std::string bytes;
    bytes.reserve(kFileSize);
    while (bytes.size() + 2 <= kFileSize)
        bytes += "\r\n";
    return bytes;
}

// One "Mouse Set" section of numbered keys; the key map's own keys come last,
// so every lookup has the whole section before it.
std::string ManyKeys()
{
    std::string bytes = "[Key_One]\r\nOder=1,2,3\r\n[Mouse Set]\r\n";
    bytes.reserve(kFileSize);
    const std::string tail = "DeadZone11=29\r\nRotationSpeed2=127\r\n";
    for (unsigned n = 0; bytes.size() + 32 + tail.size() < kFileSize; ++n)
        bytes += "Key" + std::to_string(n) + "=" + std::to_string(n % 1000) + "\r\n";
    return bytes + tail;
}

long PeakKiB()
{
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Runs in the child: reads the bytes as a key map and prints the figures.
void Measure(const char* name, std::string (*make)())
{
    const std::string bytes = make();
    const long before = PeakKiB();
    const auto start = std::chrono::steady_clock::now();
    const ProfileFile profile = ProfileFile::FromBytes(bytes);
    KeyMap map;
    ReadKeyMapProfile(profile, map);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const long grown = PeakKiB() - before;
    const double mib = static_cast<double>(bytes.size()) / (1 << 20);
    std::printf("%-12s %6.1f MiB file  %8.3f s  peak +%8.1f MiB  peak/file %6.2f  (DeadZone11=%d)\n", name,
                mib, seconds, grown / 1024.0, grown / 1024.0 / mib, map.Mouse1.Values[0]);
    std::fflush(stdout);
}

void InChild(const char* name, std::string (*make)())
{
    std::fflush(stdout);
    const pid_t child = ::fork();
    if (child == 0) {
        Measure(name, make);
        std::_Exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        std::printf("%-12s failed (status %d)\n", name, status);
}

} // namespace

int main()
{
    InChild("empty lines", EmptyLines);
    InChild("many keys", ManyKeys);
    return 0;
}
