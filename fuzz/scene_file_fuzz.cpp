// Feeds arbitrary bytes to the scene loader as a scene file: it must report or load, never crash.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/components.h"
#include "engine/runtime.h"
#include "engine/scene/content.h"
#include "engine/scene/scene.h"
#include "fuzz/fuzz_temp_dir.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    static const std::filesystem::path dir = [] {
        auto d = fuzz_support::FuzzTempDir("scene");
        std::filesystem::create_directories(d / "scenes");
        return d;
    }();
    {
        std::ofstream out(dir / "scenes" / "Fuzz.json", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    engine::RuntimeOptions o;
    o.assetDir = dir.string();
    engine::Runtime rt(o);
    sinkhole::RegisterAllComponents(rt.content());
    rt.scenes().LoadScene("Fuzz");
    rt.RunFrames(2, 1.0f / 60.0f);
    return 0;
}
