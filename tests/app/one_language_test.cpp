// One language per screen: every text the widgets show, on every screen a player meets, comes
// from the language's own table (or is a hole's name, a figure or punctuation). The match's
// screens are dumped by headless runs of the game, the lobby's in the real lobby scene.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/components.h"
#include "app/lobby_road.h"
#include "common/game_runtime.h"
#include "common/language_check.h"
#include "common/run_game.h"
#include "common/temp_dir.h"
#include "engine/log/logger.h"
#include "engine/platform/prefs.h"
#include "engine/runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_system.h"
#include "lobby/feature_switches.h"
#include "lobby/ui_player_rank.h"
#include "lobby/ui_settings_panel.h"
#include "records/hole_lobby_manager.h"
#include "records/localization_manager.h"

using testing_support::LanguageCheck;
using testing_support::TempDir;

namespace {

std::string Join(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) {
        out += "\n  " + l;
    }
    return out;
}

// A headless run and the screen its dump shows: the end screen of a whole match, or the frame
// at which --frames stops it (the loading screen, the match under way). `afterTheOther`: the
// same data folder has seen a run in the other language first.
struct Screen {
    const char* name;
    const char* args;
    bool afterTheOther = false;
};

const Screen kScreens[] = {
    {"Loading", "--mode Timer --seed 1 --frames 1"},
    {"TimerUnderWay", "--mode Timer --seed 1 --autopilot --frames 900"},
    {"BattleRoyaleUnderWay", "--mode BattleRoyale --seed 2 --autopilot --frames 900"},
    {"SpeedRunUnderWay", "--mode SpeedRun --seed 3 --autopilot --frames 600"},
    {"TimerEnd", "--mode Timer --seed 1 --autopilot"},
    {"BattleRoyaleEnd", "--mode BattleRoyale --seed 1 --autopilot"},
    {"BattleRoyaleEaten", "--mode BattleRoyale --seed 4 --autopilot"},
    {"SpeedRunEnd", "--mode SpeedRun --seed 2 --autopilot"},
    {"MultiplayerEnd", "--mode Multiplayer --seed 1 --autopilot"},
    {"TimerAfterTheOtherLanguage", "--mode Timer --seed 1 --autopilot --frames 600", true},
};

void PrintTo(const Screen& s, std::ostream* os) {
    *os << s.name;
}

using ScreenInLanguage = std::tuple<Screen, const char*>;

class MatchScreens : public ::testing::TestWithParam<ScreenInLanguage> {};

TEST_P(MatchScreens, ShowOnlyTheirLanguage) {
    const auto& [screen, language] = GetParam();
    TempDir dir;
    const std::string dump = dir.str() + "/ui.json";
    std::string err;
    if (screen.afterTheOther) {
        const std::string other = std::string(language) == "English" ? "Chinese" : "English";
        ASSERT_EQ(0, testing_support::RunGame("--headless --mode Timer --seed 1 --frames 1 "
                                              "--language " +
                                                  other + " --data-dir " + dir.str(),
                                              &err))
            << err;
    }
    ASSERT_EQ(0, testing_support::RunGame(std::string(screen.args) + " --headless --language " +
                                              language + " --data-dir " + dir.str() +
                                              " --ui-dump " + dump,
                                          &err))
        << err;
    std::ifstream in(dump);
    const nlohmann::json shown = nlohmann::json::parse(in);
    ASSERT_FALSE(shown["widgets"].empty());
    const auto foreign = LanguageCheck(language).Foreign(shown);
    EXPECT_TRUE(foreign.empty()) << Join(foreign);
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, MatchScreens,
                         ::testing::Combine(::testing::ValuesIn(kScreens),
                                            ::testing::Values("English", "Chinese")),
                         [](const ::testing::TestParamInfo<ScreenInLanguage>& p) {
                             return std::string(std::get<0>(p.param).name) + std::get<1>(p.param);
                         });

// The lobby with every part a switch shows (the best score, the mode menu, the bigger-start
// offer), its skins, the rank-up popup and the settings panel, each opened as a player would.
class LobbyScreens : public ::testing::TestWithParam<const char*> {
  protected:
    TempDir data;
    std::unique_ptr<engine::Runtime> rt;

    void SetUp() override {
        rt = testing_support::MakeGameRuntime(data.str());
        sinkhole::LocalizationManager::Instance().SetLanguage(GetParam());
        for (const char* name :
             {"EnableMenuWithTimerMain", "EnableAlternateReward", "EnableRVBigger"}) {
            sinkhole::FeatureSwitches::Instance().Set(name, true);
        }
        ASSERT_TRUE(sinkhole::EnterLobby(*rt));
        for (int i = 0; i < 30 && !sinkhole::LobbyReady(*rt); ++i) {
            Frames(1);
        }
        ASSERT_TRUE(sinkhole::LobbyReady(*rt));
        Frames(30);
    }
    void TearDown() override { sinkhole::LocalizationManager::Instance().SetLanguage("English"); }

    void Frames(int n) { rt->RunFrames(n, 1.0f / 60); }
    // Clicks the button on screen that runs `action`, and lets the screen settle.
    void Press(const std::string& action) {
        for (engine::Button* b : rt->FindObjectsOfType<engine::Button>()) {
            if (b->onClickAction == action) {
                b->Click();
                Frames(30);
                return;
            }
        }
        ADD_FAILURE() << "no button on screen runs " << action;
    }
    void ExpectOneLanguage(const char* screen, const char* language = nullptr) {
        const auto foreign = LanguageCheck(language ? language : GetParam())
                                 .Foreign(engine::UiSystem::Of(*rt).Dump());
        EXPECT_TRUE(foreign.empty()) << screen << Join(foreign);
    }
};

TEST_P(LobbyScreens, ShowOnlyTheirLanguage) {
    ExpectOneLanguage("lobby");
    Press("CALLBACK_BUTTON_OpenGameModeMenu");
    ExpectOneLanguage("mode menu");
    Press("CALLBACK_BUTTON_CloseGameModeMenu");
    Press("CALLBACK_BUTTON_ShowSkinList");
    ExpectOneLanguage("skins");
    Press("CALLBACK_BUTTON_HideSkinList");
    auto* rank = rt->FindObjectOfType<sinkhole::UIPlayerRank>();
    ASSERT_NE(nullptr, rank);
    rank->SetXp(1 << 30);  // the top rank's bar
    rank->ShowRankUp("", "");
    Frames(30);
    ExpectOneLanguage("rank up");
    Press("CALLBACK_BUTTON_HideRankUp");
    Press("CALLBACK_BUTTON_OpenSettings");
    ASSERT_TRUE(sinkhole::UISettingsPanel::IsOpen(*rt));
    ExpectOneLanguage("settings");
    // The other language, chosen in the settings: what the lobby had shown follows it.
    Press("CALLBACK_BUTTON_NextLanguage");
    const char* other = std::string(GetParam()) == "English" ? "Chinese" : "English";
    ExpectOneLanguage("settings, language changed", other);
    Press("CALLBACK_BUTTON_CloseSettings");
    ExpectOneLanguage("lobby, language changed", other);
    sinkhole::HoleLobbyManager::Instance().OnGamePlayed(3, false);  // the offer's turn
    Press("CALLBACK_BUTTON_OnStartSoloGame");
    ASSERT_NE(nullptr, rt->Find("BiggerStartOffer")) << "the offer is up";
    ExpectOneLanguage("bigger start offer", other);
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, LobbyScreens, ::testing::Values("English", "Chinese"),
                         [](const ::testing::TestParamInfo<const char*>& p) {
                             return std::string(p.param);
                         });

}  // namespace
