// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Zorvat Key Map Editor developers
// Running zorvatctl as a user runs it, for the command line tests: a real
// process through the shell, its exit status, what it wrote to stdout and stderr.
#pragma once

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace cli_test {

namespace fs = std::filesystem;

// How a run ended.
struct Result {
    int Exit = -1; // -1 when the program did not exit by itself
    std::string Out;
    std::string Err;
};

inline std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// One shell word, whatever the text holds.
inline std::string Quote(const std::string& arg)
{
    std::string quoted = "'";
    for (const char c : arg)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// A fresh, empty folder for the running test, named after `prefix`, this
// process and the test.
inline fs::path MakeTestDir(const std::string& prefix)
{
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const fs::path dir =
        fs::temp_directory_path() / (prefix + std::to_string(::getpid()) + "-" + info->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// Runs `words` (the program, then its arguments) with no input. Stdout and
// stderr go into the files "stdout" and "stderr" of `dir`; stdout into
// `stdoutPath` instead when one is given, and then Out stays empty. With
// `startInDir` the program starts in `dir`, otherwise in this process's folder.
inline Result RunCaptured(const std::vector<std::string>& words, const fs::path& dir, bool startInDir,
                          const std::string& stdoutPath = {})
{
    std::string command = startInDir ? "cd " + Quote(dir.string()) + " &&" : std::string();
    for (const std::string& word : words)
        command += (command.empty() ? "" : " ") + Quote(word);
    const fs::path out = stdoutPath.empty() ? dir / "stdout" : fs::path(stdoutPath);
    const fs::path err = dir / "stderr";
    command += " >" + Quote(out.string()) + " 2>" + Quote(err.string()) + " </dev/null";
    const int status = std::system(command.c_str());
    Result result;
    result.Exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (stdoutPath.empty())
        result.Out = ReadAll(out);
    result.Err = ReadAll(err);
    return result;
}

} // namespace cli_test
