// The temporary folder of one fuzz process: made fresh (and private) when first asked for and
// removed when the process exits, so that fuzzers run side by side never touch each other's
// files; and the writing of one input into it.
#pragma once

#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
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

// Writes one input as the file at `path` (its folders made as needed), replacing what the last
// input left.
inline void WriteInput(const std::filesystem::path& path, const std::uint8_t* data, size_t size) {
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

}  // namespace fuzz_support
