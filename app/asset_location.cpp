/*
 * Tries the possible content folders in a fixed order and returns the first that holds
 * layers.json. A given --assets folder is the sole candidate: if it does not fit, the search ends
 * with an error and does not move on.
 */
#include "app/asset_location.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include <SDL.h>
#include <fmt/format.h>

namespace sinkhole {

namespace fs = std::filesystem;

namespace {

// Every content folder has the layer table at its top.
bool LooksLikeContent(const fs::path& dir) {
    // The error_code overload makes an unreadable path count as "no content" where the other would
    // throw.
    std::error_code ec;
    return fs::is_regular_file(dir / "layers.json", ec);
}

// A build folder records the source tree it builds in its CMake cache.
fs::path SourceTreeOf(const fs::path& buildDir) {
    // Without a cache file the loop reads nothing and the result is empty. A line
    // "CMAKE_HOME_DIRECTORY:INTERNAL=/src/game" gives "/src/game".
    std::ifstream in(buildDir / "CMakeCache.txt");
    const std::string key = "CMAKE_HOME_DIRECTORY:INTERNAL=";
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind(key, 0) == 0) {
            return line.substr(key.size());
        }
    }
    return {};
}

}  // namespace

std::string FindAssetDirFrom(const std::string& option, const std::string& exeDir,
                             std::string& error) {
    if (!option.empty()) {
        if (!LooksLikeContent(option)) {
            error = fmt::format("sinkhole: --assets: {} holds no game content (no layers.json)",
                                option);
            return {};
        }
        return option;
    }
    if (!exeDir.empty()) {
        const fs::path installed = fs::path(exeDir) / ".." / "share" / "sinkhole";
        if (LooksLikeContent(installed)) {
            // Resolves the "..", so "/opt/bin/../share/sinkhole" becomes "/opt/share/sinkhole"; on
            // failure the unresolved path still serves.
            std::error_code ec;
            const fs::path tidy = fs::weakly_canonical(installed, ec);
            return (ec ? installed : tidy).string();
        }
        const fs::path source = SourceTreeOf(exeDir);
        if (!source.empty() && LooksLikeContent(source / "assets")) {
            return (source / "assets").string();
        }
    }
    error =
        "sinkhole: the game's content was not found beside the program; give its folder "
        "with --assets DIR";
    return {};
}

std::string FindAssetDir(const std::string& option, std::string& error) {
    std::string exeDir;
    // SDL may return null; the folder then stays empty and only --assets can succeed.
    if (char* base = SDL_GetBasePath()) {
        exeDir = base;
        SDL_free(base);
    }
    return FindAssetDirFrom(option, exeDir, error);
}

}  // namespace sinkhole
