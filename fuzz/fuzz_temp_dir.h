// The temporary folder of one fuzz process: made fresh (and private) when first asked for and
// removed when the process exits, so that fuzzers run side by side never touch each other's
// files.
#pragma once

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace fuzz_support {

inline const std::filesystem::path& FuzzTempDir(const char* name) {
    static const std::filesystem::path dir = [name] {
        std::string pattern =
            (std::filesystem::temp_directory_path() / (std::string("sinkhole-fuzz-") + name))
                .string() +
            "-XXXXXX";
        if (!::mkdtemp(pattern.data())) {
            std::abort();
        }
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(dir, ec);
        });
        return std::filesystem::path(pattern);
    }();
    return dir;
}

}  // namespace fuzz_support
