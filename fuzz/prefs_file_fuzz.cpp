// Feeds arbitrary bytes to the stored-preferences reader: it must keep the file aside or load it,
// and a following save must succeed, never crash.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/platform/prefs.h"
#include "engine/runtime.h"
#include "fuzz/fuzz_temp_dir.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    static const std::filesystem::path dir = [] {
        auto d = fuzz_support::FuzzTempDir("prefs");
        std::filesystem::create_directories(d);
        return d;
    }();
    // Each input starts from an empty folder: corrupt copies are numbered and would pile up.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        std::filesystem::remove_all(entry.path(), ec);
    }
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
