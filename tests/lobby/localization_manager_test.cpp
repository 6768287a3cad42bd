/*
 * Checks which phrases the localization manager keeps when it loads a language table. One test
 * writes a table of harmless and huge placeholders and expects a refused phrase to read as its
 * key, also through UIManager; the other compares the shipped tables, parsed separately, with what
 * the manager returns. Both catch the log in memory, with the sink added before SetLanguage so
 * that complaints about the table are seen.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "common/temp_dir.h"
#include "engine/log/logger.h"
#include "engine/runtime.h"
#include "lobby/localization_manager.h"
#include "presentation/ui_manager.h"

using sinkhole::LocalizationManager;

namespace {

// Counts matching lines, not matches: a line holding the piece twice adds one.
size_t LinesWith(const engine::MemorySink& log, const std::string& piece) {
    size_t n = 0;
    for (const std::string& line : log.lines) {
        n += line.find(piece) != std::string::npos;
    }
    return n;
}

}  // namespace

// The display formats phrases: one asking for a huge width or precision would make it allocate
// that many characters, so it is left out with one line naming file and key.
TEST(Localization, PhrasesWithHugePlaceholdersReadAsTheirKey) {
    struct Case {
        const char* text;
        bool kept;
    };
    // The accepted width ends at 100: "{0:*^100}" is kept, while "{0:0101}", a zero flag and then
    // width 101, is refused.
    const Case cases[] = {
        {"{0} holes left", true},
        {"{0:>3} holes", true},
        {"{0:*^100}", true},
        {"{{1000000000}} are braces, not a placeholder", true},
        {"{0:{0}}", true},
        {"{0:>1000000000}", false},
        {"{:.99999999f}", false},
        {"{0:0101}", false},
        {"fine {0} then {0:<2147483647}", false},
    };
    testing_support::TempDir assets;
    nlohmann::json table = nlohmann::json::object();
    for (size_t i = 0; i < std::size(cases); ++i) {
        table["K" + std::to_string(i)] = cases[i].text;
    }
    table["TXT_GAME_PLAYERS"] = "{0:>1000000000} holes left";
    assets.Write("localization/Test.json", table.dump());

    engine::Runtime rt(engine::RuntimeOptions{assets.str(), 0});
    auto log = std::make_shared<engine::MemorySink>();
    rt.log().AddSink(log);
    LocalizationManager::Instance().SetLanguage("Test");
    for (size_t i = 0; i < std::size(cases); ++i) {
        const std::string key = "K" + std::to_string(i);
        EXPECT_EQ(cases[i].kept ? cases[i].text : key, LocalizationManager::GetTranslation(key))
            << cases[i].text;
        // The quotes around the key keep K1 from matching a later K10.
        const std::string where = "localization/Test.json: field \"" + key + "\"";
        EXPECT_EQ(cases[i].kept ? 0u : 1u, LinesWith(*log, where)) << cases[i].text;
    }
    auto* ui = rt.CreateObject("UI")->AddComponent<sinkhole::UIManager>();
    ui->SetRemainingHoles(19);
    // The refused phrase has become its key, which holds no placeholder, so the 19 appears
    // nowhere.
    EXPECT_EQ("TXT_GAME_PLAYERS", ui->playersText);
}

TEST(Localization, ShippedTablesKeepEveryPhrase) {
    for (const char* language : {"English", "Chinese"}) {
        std::ifstream in(std::string(SINKHOLE_ASSET_DIR) + "/localization/" + language + ".json");
        const nlohmann::json table = nlohmann::json::parse(in);
        engine::Runtime rt(engine::RuntimeOptions{SINKHOLE_ASSET_DIR, 0});
        auto log = std::make_shared<engine::MemorySink>();
        rt.log().AddSink(log);
        LocalizationManager::Instance().SetLanguage(language);
        for (auto it = table.begin(); it != table.end(); ++it) {
            EXPECT_EQ(it.value().get<std::string>(), LocalizationManager::GetTranslation(it.key()))
                << language << ": " << it.key();
        }
        // The message is evaluated only when the check fails, so front() is never called on an
        // empty log.
        EXPECT_TRUE(log->lines.empty()) << language << ": " << log->lines.front();
    }
}
