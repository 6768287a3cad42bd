// The first-match hint (the game's own EnableFirstMatchHint switch, on in the switches the
// content ships): up at the countdown of a new player's first three matches, in the language
// played, counted in the profile under its own key; a profile from before the key shows it, one
// that has seen three does not, and with the switch off nothing shows and nothing is counted.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "common/asset_json.h"
#include "common/temp_dir.h"
#include "common/ui_dump.h"

using testing_support::DumpAt;
using testing_support::TempDir;

namespace {

constexpr int kCountdownFrame = 250;
constexpr const char* kPanel = "UI/hintPanel";
constexpr const char* kKey = "FIRST_MATCH_HINTS";

nlohmann::json Prefs(const TempDir& data) {
    std::ifstream in(data.str() + "/prefs.json");
    return nlohmann::json::parse(in, nullptr, false);
}

}  // namespace

TEST(FirstMatchHint, ShownToANewPlayerAndCountedInTheProfile) {
    const struct {
        const char* what;
        const char* profile;  // prefs.json before the run; null: none
        const char* extra;
        bool shown;
        int countAfter;  // -1: no key
    } cases[] = {
        {"a fresh profile", nullptr, "", true, 1},
        {"a profile from before the hint", R"({"a": "Zoë", "c": 77, "TIPS": 4})", "", true, 1},
        {"the second match", R"({"FIRST_MATCH_HINTS": 1})", "", true, 2},
        {"after three matches", R"({"FIRST_MATCH_HINTS": 3})", "", false, 3},
        {"the switch off", nullptr, "--switch EnableFirstMatchHint=false", false, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir data;
        if (c.profile) {
            data.Write("prefs.json", c.profile);
        }
        const auto shown =
            DumpAt(std::string("--mode Timer --seed 1 --language English ") + c.extra,
                   kCountdownFrame, data);
        ASSERT_TRUE(shown.Has("UI/countdownObject/countdownText")) << "the countdown is on";
        EXPECT_EQ(c.shown, shown.Has(kPanel));
        const nlohmann::json prefs = Prefs(data);
        EXPECT_EQ(c.countAfter, prefs.value(kKey, -1));
    }
}

TEST(FirstMatchHint, SpeaksTheLanguagePlayed) {
    for (const char* language : {"English", "Chinese"}) {
        SCOPED_TRACE(language);
        const nlohmann::json table =
            testing_support::ReadAsset(std::string("localization/") + language + ".json");
        TempDir data;
        const auto shown =
            DumpAt(std::string("--mode BattleRoyale --seed 2 --language ") + language,
                   kCountdownFrame, data);
        const char* keys[] = {"TXT_HINT_MOVE", "TXT_HINT_EAT", "TXT_HINT_AVOID"};
        for (int i = 0; i < 3; ++i) {
            const std::string text = table.value(keys[i], "");
            EXPECT_FALSE(text.empty()) << keys[i];
            EXPECT_EQ(text, shown.TextOf(std::string(kPanel) + "/hintLine" + std::to_string(i)));
        }
    }
}

TEST(FirstMatchHint, OnlyTheFirstThreeMatchesShowIt) {
    TempDir data;
    EXPECT_FALSE(DumpAt("--mode Timer --seed 1 --rounds 4", 0, data).widgets.empty());
    EXPECT_EQ(3, Prefs(data).value(kKey, -1)) << "four matches, the last without the hint";
}
