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
        std::string why;
        if (!Creatable(*path, why)) {
            error = fmt::format("sinkhole: {}: cannot write {}: {}", flag, *path, why);
            return false;
        }
    }
    return true;
}

}  // namespace sinkhole
