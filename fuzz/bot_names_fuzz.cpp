// Feeds arbitrary bytes to the bot name lists (Latin, NUL, Chinese): names or a stand-in.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/bot_names.h"
#include "engine/runtime.h"
#include "fuzz/fuzz_temp_dir.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    static const std::filesystem::path dir = [] {
        auto d = fuzz_support::FuzzTempDir("names");
        std::filesystem::create_directories(d / "names");
        return d;
    }();
    const std::string input(reinterpret_cast<const char*>(data), size);
    const auto nul = input.find('\0');
    auto write = [](const std::filesystem::path& p, const std::string& text) {
        std::ofstream out(p, std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
    };
    write(dir / "names" / "latin.txt", input.substr(0, nul));
    // Without a NUL there is no Chinese list at all.
    std::filesystem::remove(dir / "names" / "chinese.txt");
    if (nul != std::string::npos) {
        write(dir / "names" / "chinese.txt", input.substr(nul + 1));
    }
    engine::RuntimeOptions o;
    o.assetDir = dir.string();
    engine::Runtime rt(o);
    const auto latin = sinkhole::BotNames::ForLanguage("English");
    const auto both = sinkhole::BotNames::ForLanguage("Chinese");
    // A match draws from these lists: they must never be empty.
    if (latin.empty() || both.size() < latin.size()) {
        std::abort();
    }
    return 0;
}
