// Feeds arbitrary bytes to the layer table as its file: it must report or load a symmetric matrix.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/physics/layers.h"
#include "engine/runtime.h"
#include "engine/scene/content.h"
#include "fuzz/fuzz_temp_dir.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    // The folder is set up once per process; each input then overwrites the same layers.json in
    // it.
    static const std::filesystem::path dir = [] {
        auto d = fuzz_support::FuzzTempDir("layers");
        std::filesystem::create_directories(d);
        return d;
    }();
    {
        // The inner block closes the stream, so the bytes are flushed to the file before the
        // runtime opens the folder.
        std::ofstream out(dir / "layers.json", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    engine::RuntimeOptions o;
    o.assetDir = dir.string();
    // A ContentError is an accepted refusal of the input. Any other exception leaves the function
    // and stops the fuzzer.
    try {
        engine::Runtime rt(o);
        const engine::LayerTable& t = rt.layers();
        for (int a = 0; a < engine::LayerTable::kCount; ++a) {
            const std::string& name = t.LayerToName(a);
            // Unnamed layers are skipped because several may have an empty name. A named layer
            // must look up to its own index.
            if (!name.empty() && t.NameToLayer(name) != a) {
                std::abort();  // two layers share a name
            }
            for (int b = 0; b < engine::LayerTable::kCount; ++b) {
                if (t.GetCollision(a, b) != t.GetCollision(b, a)) {
                    std::abort();
                }
            }
        }
        rt.RunFrames(2, 1.0f / 60.0f);
    } catch (const engine::ContentError&) {
    }
    return 0;
}
