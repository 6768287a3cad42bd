/*
 * Fingerprints the running executable and a directory of assets as 16 hex digits each. A Digest
 * folds bytes into one running hash, which makes the result depend on their order; ContentIdentity
 * therefore sorts the paths before feeding them in.
 */
#include "app/identity.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <system_error>
#include <vector>

#include <fmt/format.h>

namespace sinkhole {

namespace fs = std::filesystem;

namespace {

// FNV-1a, 64 bits: not a guard against forgery, only a telltale of a different file.
class Digest {
  public:
    void Add(std::string_view bytes) {
        for (const char c : bytes) {
            hash_ = (hash_ ^ static_cast<unsigned char>(c)) * 0x100000001b3ULL;
        }
    }
    bool AddFile(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        if (!in) {
            return false;
        }
        char buffer[65536];
        // The last, partial block makes read fail but still counts in gcount: 70000 bytes arrive
        // as 65536 and 4464.
        while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
            Add(std::string_view(buffer, static_cast<std::size_t>(in.gcount())));
        }
        return true;
    }
    std::string Hex() const { return fmt::format("{:016x}", hash_); }

  private:
    std::uint64_t hash_ = 0xcbf29ce484222325ULL;
};

}  // namespace

std::string ProgramIdentity() {
    Digest d;
    return d.AddFile("/proc/self/exe") ? d.Hex() : "";
}

std::string ContentIdentity(const std::string& assetDir) {
    std::vector<fs::path> files;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(assetDir, ec), end; !ec && it != end;
         it.increment(ec)) {
        if (it->is_regular_file(ec)) {
            // Relative paths keep the location of the directory out of the digest.
            files.push_back(fs::relative(it->path(), assetDir, ec));
        }
    }
    std::sort(files.begin(), files.end());
    Digest d;
    for (const fs::path& rel : files) {
        d.Add(rel.generic_string());
        // The zero byte keeps name and content apart: "ab" holding "c" would otherwise hash like
        // "a" holding "bc".
        d.Add(std::string_view("\0", 1));
        d.AddFile(fs::path(assetDir) / rel);
        d.Add(std::string_view("\0", 1));
    }
    return d.Hex();
}

}  // namespace sinkhole
