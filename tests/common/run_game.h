// Runs the game's program as a child process, for tests of its command line and files.
#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "common/temp_dir.h"

namespace testing_support {

inline std::string ReadAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs the game with `args` (behind `prefix`, a command such as setpriv; `program` for a copy of
// the game elsewhere); returns its exit code and, in `err`, what it wrote to stderr.
inline int RunGame(const std::string& args, std::string* err = nullptr,
                   const std::string& prefix = "", const std::string& program = SINKHOLE_BINARY) {
    TempDir out;
    const std::string errPath = out.str() + "/stderr.txt";
    const std::string cmd = prefix + program + " " + args + " >/dev/null 2>" + errPath;
    const int status = std::system(cmd.c_str());
    if (err) {
        *err = ReadAll(errPath);
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace testing_support
