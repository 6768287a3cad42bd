// Feeds arbitrary bytes to the prefab loader as a prefab file, then places two copies of it.
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "app/components.h"
#include "engine/runtime.h"
#include "engine/scene/content.h"
#include "engine/scene/prefab.h"
#include "fuzz/fuzz_temp_dir.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    static const std::filesystem::path dir = [] {
        auto d = fuzz_support::FuzzTempDir("prefab");
        std::filesystem::create_directories(d / "prefabs");
        // The game's layer names, so that layer fields can be right.
        std::filesystem::copy_file(std::filesystem::path(SINKHOLE_ASSET_DIR) / "layers.json",
                                   d / "layers.json",
                                   std::filesystem::copy_options::overwrite_existing);
        return d;
    }();
    {
        std::ofstream out(dir / "prefabs" / "Fuzz.json", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    engine::RuntimeOptions o;
    o.assetDir = dir.string();
    engine::Runtime rt(o);
    sinkhole::RegisterAllComponents(rt.content());
    try {
        auto prefab = rt.content().LoadPrefab("prefabs/Fuzz.json");
        rt.Instantiate(*prefab, {1, 0, 2}, engine::Quaternion::Identity());
        rt.Instantiate(*prefab);
        rt.RunFrames(2, 1.0f / 60.0f);
    } catch (const engine::ContentError&) {
    }
    return 0;
}
