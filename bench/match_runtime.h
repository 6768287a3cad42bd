// What the match benchmarks share: a runtime over the shipped content with the game's component
// types and its stored preferences in a folder of the benchmark's own, and the options of a
// headless match.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "app/components.h"
#include "app/options.h"
#include "engine/platform/prefs.h"
#include "engine/runtime.h"

namespace bench_support {

// A new, empty folder under the system's temporary folder, so that two benchmarks run at once
// never share stored preferences (nor refuse each other's folder lock).
inline std::filesystem::path FreshDataDir(const char* name) {
    std::string path = (std::filesystem::temp_directory_path() / name).string() + "-XXXXXX";
    if (!mkdtemp(path.data())) {
        throw std::runtime_error("cannot make a folder under " +
                                 std::filesystem::temp_directory_path().string());
    }
    return path;
}

inline std::unique_ptr<engine::Runtime> MakeMatchRuntime(const std::filesystem::path& dataDir,
                                                         unsigned long long seed) {
    std::filesystem::create_directories(dataDir);
    engine::RuntimeOptions ro;
    ro.assetDir = SINKHOLE_ASSET_DIR;
    ro.seed = seed;
    auto rt = std::make_unique<engine::Runtime>(ro);
    sinkhole::RegisterAllComponents(rt->content());
    rt->prefs().Open(dataDir.string());
    return rt;
}

// A headless match with the player's hole on the autopilot, so that it plays for real.
inline sinkhole::Options HeadlessMatch(const char* mode, unsigned long long seed, int frames = -1) {
    sinkhole::Options o;
    o.headless = true;
    o.autopilot = true;
    o.mode = mode;
    o.seed = seed;
    o.frames = frames;
    return o;
}

}  // namespace bench_support
