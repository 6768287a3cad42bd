#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "common/display_probe.h"
#include "common/temp_dir.h"
#include "engine/log/logger.h"
#include "engine/runtime.h"
#include "presentation/ui_manager.h"
#include "records/localization_manager.h"
#include "records/localized_text.h"

using sinkhole::LocalizationManager;
using sinkhole::T;

namespace {

size_t LinesWith(const engine::MemorySink& log, const std::string& piece) {
    size_t n = 0;
    for (const std::string& line : log.lines) {
        n += line.find(piece) != std::string::npos;
    }
    return n;
}

// A runtime over a content folder holding one language table, "Test", made current.
struct TestLanguage {
    explicit TestLanguage(const nlohmann::json& table) {
        assets.Write("localization/Test.json", table.dump());
        rt = std::make_unique<engine::Runtime>(engine::RuntimeOptions{assets.str(), 0});
        rt->log().AddSink(log);
        LocalizationManager::Instance().SetLanguage("Test");
    }
    testing_support::TempDir assets;
    std::unique_ptr<engine::Runtime> rt;
    std::shared_ptr<engine::MemorySink> log = std::make_shared<engine::MemorySink>();
};

}  // namespace

// The display formats phrases: one asking for a huge width or precision would make it allocate
// that many characters, so it is left out with one line naming file and key.
TEST(Localization, PhrasesWithHugePlaceholdersReadAsTheirKey) {
    struct Case {
        const char* text;
        bool kept;
    };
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
    nlohmann::json table = nlohmann::json::object();
    for (size_t i = 0; i < std::size(cases); ++i) {
        table["K" + std::to_string(i)] = cases[i].text;
    }
    table["TXT_GAME_PLAYERS"] = "{0:>1000000000} holes left";
    TestLanguage lang(table);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const std::string key = "K" + std::to_string(i);
        EXPECT_EQ(cases[i].kept ? cases[i].text : key, LocalizationManager::GetTranslation(key))
            << cases[i].text;
        const std::string where = "localization/Test.json: field \"" + key + "\"";
        EXPECT_EQ(cases[i].kept ? 0u : 1u, LinesWith(*lang.log, where)) << cases[i].text;
    }
    auto display = testing_support::DisplayProbe::Make(*lang.rt);
    display.ui->SetRemainingHoles(19);
    EXPECT_EQ("TXT_GAME_PLAYERS", display.ui->references.textPlayers->text);
}

// Whatever has no text reads as its key: an unknown key, an entry that is not a text, an entry
// of the wrong type (logged), and every key of a language without a table.
TEST(Localization, KeysWithoutTextReadAsThemselves) {
    TestLanguage lang(
        {{"TXT_GAME_SCORE", "Score"}, {"FONT_TEXT", {{"font", "CjkSans"}}}, {"TXT_GAME_LEVEL", 5}});
    EXPECT_EQ("Score", T("TXT_GAME_SCORE"));
    EXPECT_EQ("TXT_GAME_BEST", T("TXT_GAME_BEST"));
    EXPECT_EQ("FONT_TEXT", T("FONT_TEXT"));
    EXPECT_EQ("TXT_GAME_LEVEL", T("TXT_GAME_LEVEL"));
    EXPECT_EQ(1u, LinesWith(*lang.log, "localization/Test.json: field \"TXT_GAME_LEVEL\""));
    EXPECT_EQ("第3", T("第3"));  // no placing pattern in this table

    LocalizationManager::Instance().SetLanguage("Missing");
    EXPECT_EQ("Missing", LocalizationManager::GetLanguage());
    EXPECT_EQ("TXT_GAME_SCORE", T("TXT_GAME_SCORE"));
    EXPECT_EQ(1u, LinesWith(*lang.log, "localization/Missing.json"));
}

// A phrase whose placeholders do not fit the values is shown as it is, with one log line per
// phrase however often the display asks.
TEST(Localization, FormatsThatDoNotFitShowPlainWithOneLogLine) {
    TestLanguage lang({{"TXT_GAME_KILLS", "Kills: {0}"},
                       {"TXT_GAME_PLAYERS", "{1} holes"},
                       {"TXT_GAME_EATEN_BY", "Eaten by {0:d}"}});
    EXPECT_EQ("Kills: 3", sinkhole::TFormat("TXT_GAME_KILLS", 3));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ("{1} holes", sinkhole::TFormat("TXT_GAME_PLAYERS", 19));
        EXPECT_EQ("Eaten by {0:d}", sinkhole::TFormat("TXT_GAME_EATEN_BY", std::string("Bob")));
    }
    EXPECT_EQ(1u, LinesWith(*lang.log, "field \"TXT_GAME_PLAYERS\""));
    EXPECT_EQ(1u, LinesWith(*lang.log, "field \"TXT_GAME_EATEN_BY\""));
    EXPECT_EQ(0u, LinesWith(*lang.log, "TXT_GAME_KILLS"));
    EXPECT_EQ("TXT_GAME_SCORE", sinkhole::TFormat("TXT_GAME_SCORE", 1));
}

// English placings follow the ordinal rule (the teens take "th" whatever their last digit); a
// placing with its own entry keeps it; a pattern that does not fit reads as the placing's key.
TEST(Localization, PlacingTextsAndEnglishOrdinals) {
    const std::pair<int, const char*> english[] = {
        {1, "1st"},     {2, "2nd"},     {3, "3rd"},     {4, "4th"},       {10, "10th"},
        {11, "11th"},   {12, "12th"},   {13, "13th"},   {14, "14th"},     {20, "20th"},
        {21, "21st"},   {22, "22nd"},   {23, "23rd"},   {100, "100th"},   {101, "101st"},
        {111, "111th"}, {112, "112th"}, {113, "113th"}, {1002, "1002nd"},
    };
    TestLanguage lang({{"第{0}", "{0}{suffix}"}, {"第 {0}", "{0}{suffix}!"}, {"第2", "silver"}});
    for (const auto& [place, text] : english) {
        const std::string own = place == 2 ? "silver" : text;
        EXPECT_EQ(own, sinkhole::PlaceText(place)) << place;
        EXPECT_EQ(std::string(text) + "!", sinkhole::PlaceText(place, true)) << place;
    }
    EXPECT_EQ("100000000000000000000003rd", T("第100000000000000000000003"));
    EXPECT_EQ("0th", T("第0"));
    EXPECT_EQ("第-1", T("第-1"));
    EXPECT_EQ("第 x", T("第 x"));
    EXPECT_EQ("第  1", T("第  1"));

    TestLanguage chinese({{"第{0}", "第{0}名"}, {"第 {0}", "第{2}"}});
    EXPECT_EQ("第21名", sinkhole::PlaceText(21));
    EXPECT_EQ("第 4", sinkhole::PlaceText(4, true));
    EXPECT_EQ(1u, LinesWith(*chinese.log, "field \"第 {0}\""));
}

TEST(Localization, CounterPhrasesAsPlainLabels) {
    const std::pair<const char*, const char*> cases[] = {
        {"Kills: {0}", "Kills"}, {"击杀：{0}", "击杀"},        {"{0} kills", "kills"},
        {"Kills", "Kills"},      {"Best {0:0.00}%", "Best %"}, {"{{0}} {0}", "{0}"},
    };
    for (const auto& [text, label] : cases) {
        TestLanguage lang(nlohmann::json{{"TXT_GAME_KILLS", text}});
        EXPECT_EQ(label, sinkhole::TLabel("TXT_GAME_KILLS")) << text;
    }
}
