// Feeds arbitrary bytes to the stored-preferences reader: it must keep the file aside or load it,
// and a following save must succeed, never crash.
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "engine/platform/prefs.h"
#include "engine/runtime.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    static const std::filesystem::path dir = [] {
        auto d = std::filesystem::temp_directory_path() / "sinkhole-fuzz-prefs";
        std::filesystem::create_directories(d);
        return d;
    }();
    std::filesystem::remove(dir / "prefs.json.corrupt");
    {
        std::ofstream out(dir / "prefs.json", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    engine::Runtime rt;
    rt.prefs().Open(dir.string());
    for (const auto& [key, value] : rt.prefs().values()) {
        (void)rt.prefs().GetString(key);
        (void)rt.prefs().GetInt(key);
        (void)rt.prefs().GetFloat(key);
    }
    rt.prefs().SetString("a", "Player");
    rt.prefs().Save();
    return 0;
}
