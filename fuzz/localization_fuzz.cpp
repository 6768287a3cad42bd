// Feeds arbitrary bytes to a language's phrase table, then shows its phrases on the display.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/runtime.h"
#include "fuzz/fuzz_temp_dir.h"
#include "presentation/ui_manager.h"
#include "records/localization_manager.h"
#include "records/localized_text.h"
#include "records/string_database.h"

// Nothing returned here is compared with an expected value, so an input fails only through a
// crash, an uncaught exception or a sanitizer report.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    // Set up once per process; later inputs reuse the folder and overwrite the same file.
    static const std::filesystem::path dir = [] {
        auto d = fuzz_support::FuzzTempDir("localization");
        std::filesystem::create_directories(d / "localization");
        return d;
    }();
    {
        // The enclosing block closes the stream, so the bytes are flushed before the language is
        // loaded. Truncating drops the tail of a longer previous input.
        std::ofstream out(dir / "localization" / "Fuzz.json", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    engine::RuntimeOptions o;
    o.assetDir = dir.string();
    engine::Runtime rt(o);
    // The language name matches the stem of the file just written, which makes the fuzzed bytes
    // the table that the lookups below use.
    sinkhole::LocalizationManager::Instance().SetLanguage("Fuzz");
    for (const std::string& key : sinkhole::StringDatabase::LIST_TIPS()) {
        (void)sinkhole::LocalizationManager::GetTranslation(key);
    }
    // Phrases with placeholders go through the display's formatting, with the values the
    // display gives them.
    (void)sinkhole::TFormat("TXT_GAME_KILLS", 3);
    (void)sinkhole::TFormat("TXT_GAME_EATEN_BY", std::string("<color=#FFFFFF>Bob</color>"));
    (void)sinkhole::TLabel("TXT_GAME_KILLS");
    (void)sinkhole::PlaceText(1);
    (void)sinkhole::PlaceText(21, true);
    auto* ui = rt.CreateObject("UI")->AddComponent<sinkhole::UIManager>();
    ui->SetTips("TXT_LOADING_TIPS_0");
    ui->UpdateLoading(0.5f);
    ui->SetRemainingHoles(19);
    return 0;
}
