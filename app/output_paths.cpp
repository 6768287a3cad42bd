#include "app/output_paths.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "engine/platform/folder_lock.h"

namespace sinkhole {

namespace fs = std::filesystem;

namespace {

// True when both names lead to the same file: the same path once symlinks and ".." are
// resolved, or (for existing files) the same inode, which also catches hard links.
bool SameFile(const fs::path& a, const fs::path& b) {
    std::error_code ec;
    if (fs::equivalent(a, b, ec) && !ec) {
        return true;
    }
    ec.clear();
    const fs::path ca = fs::weakly_canonical(fs::absolute(a, ec), ec);
    if (ec) {
        return false;
    }
    const fs::path cb = fs::weakly_canonical(fs::absolute(b, ec), ec);
    return !ec && ca == cb;
}

// A device or a pipe (/dev/null, /dev/stdout on a terminal) takes any number of outputs; only
// files, and names that a run would create as files, can be written over one another.
bool MayBeOneFile(const std::string& a, const std::string& b) {
    const auto fileOrNothing = [](const std::string& p) {
        std::error_code ec;
        const fs::file_status s = fs::status(p, ec);
        return s.type() == fs::file_type::regular || s.type() == fs::file_type::not_found;
    };
    return fileOrNothing(a) && fileOrNothing(b);
}

// Opens the path for writing without emptying it, the way the run will; a file made only for
// this check is removed again. Never blocks on a FIFO.
bool Creatable(const std::string& path, std::string& why) {
    std::error_code ec;
    if (fs::is_directory(path, ec)) {
        why = "it is a folder";
        return false;
    }
    const bool existed = fs::exists(fs::symlink_status(path, ec));
    const int fd =
        ::open(path.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
    if (fd < 0) {
        why = std::error_code(errno, std::generic_category()).message();
        return false;
    }
    ::close(fd);
    if (!existed) {
        ::unlink(path.c_str());
    }
    return true;
}

}  // namespace

bool CheckOutputPaths(const Options& o, const std::string& dataDir, std::string& error) {
    const std::vector<std::pair<const char*, const std::string*>> outputs = {
        {"--log", &o.log},        {"--report", &o.report},
        {"--record", &o.record},  {"--screenshot", &o.screenshot},
        {"--ui-dump", &o.uiDump},
    };
    std::vector<fs::path> kept;
    if (!dataDir.empty()) {
        const fs::path dir(dataDir);
        kept = {dir / "prefs.json", dir / "prefs.json.tmp", dir / engine::FolderLock::kFileName};
    }
    // Every file the run reads or writes, in the order an error names them.
    std::vector<std::pair<const char*, const std::string*>> named;
    if (!o.replay.empty()) {
        named.emplace_back("--replay", &o.replay);
    }
    for (const auto& [flag, path] : outputs) {
        if (path->empty()) {
            continue;
        }
        for (const fs::path& k : kept) {
            if (SameFile(*path, k)) {
                error = fmt::format(
                    "sinkhole: {}: {} is the stored preferences' file {}; "
                    "choose another file",
                    flag, *path, k.string());
                return false;
            }
        }
        for (const auto& [otherFlag, other] : named) {
            if (MayBeOneFile(*path, *other) && SameFile(*path, *other)) {
                error = fmt::format(
                    "sinkhole: {} and {} name the same file ({} and {}); "
                    "choose another file",
                    otherFlag, flag, *other, *path);
                return false;
            }
        }
        named.emplace_back(flag, path);
    }
    // Only once no two names clash, so that a file made here cannot stand in for another's.
    for (const auto& [flag, path] : outputs) {
        std::string why;
        if (!path->empty() && !Creatable(*path, why)) {
            error = fmt::format("sinkhole: {}: cannot write {}: {}", flag, *path, why);
            return false;
        }
    }
    return true;
}

}  // namespace sinkhole
