// Feeds arbitrary bytes to the picture loader as a skin: stb decodes it through our checks of
// its header and size, or the loader logs a line and counts it absent, never a crash.
#include <cstdint>
#include <filesystem>

// The decoder is compiled into this program, where it takes the place of the shared library's:
// built with the sanitizers and coverage, its reads are checked and its branches guide the
// fuzzer.
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include "engine/platform/resources.h"
#include "engine/runtime.h"
#include "fuzz/fuzz_temp_dir.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    const std::filesystem::path& dir = fuzz_support::FuzzTempDir("skin");
    fuzz_support::WriteInput(dir / "skins" / "fuzz.png", data, size);
    // One runtime for every input: the loading keeps no state in it, and a fresh one would cost
    // more than the decoding.
    static engine::Runtime rt(engine::RuntimeOptions{.assetDir = dir.string()});
    for (const std::string& sprite : engine::Resources::LoadAllSprites("skins")) {
        (void)engine::Resources::LoadPicture(sprite);
    }
    return 0;
}
