/*
 * Drives the lobby menu and the record it leaves for the match, with a runtime whose preferences
 * live in a temporary folder. The usual path is to edit the preferences, reload PlayerData, enter
 * the lobby afresh, turn switches on in the new record, call InitializeABTests and read the result
 * through shown(). That order matters, because each step works from what the one before it left.
 * Presses of the play button are judged by the mode and start lock in the record, the game state
 * codes and the rewarded videos asked for. The last test loads the shipped Lobby scene instead and
 * reads the cards' own components.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/components.h"
#include "common/temp_dir.h"
#include "core/player_data.h"
#include "engine/log/logger.h"
#include "engine/object/game_object.h"
#include "engine/platform/device.h"
#include "engine/platform/prefs.h"
#include "engine/platform/resources.h"
#include "engine/runtime.h"
#include "engine/scene/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "lobby/feature_switches.h"
#include "lobby/hole_lobby_menu.h"
#include "lobby/ui_game_mode_slot.h"
#include "records/color_utils.h"
#include "records/hole_lobby_manager.h"
#include "records/localization_manager.h"
#include "records/player_name.h"
#include "records/skin_manager.h"

using sinkhole::ColorUtils;
using sinkhole::FeatureSwitches;
using sinkhole::GameMode;
using sinkhole::HoleLobbyManager;
using sinkhole::HoleLobbyMenu;
using sinkhole::LocalizationManager;
using sinkhole::PlayerData;

namespace {

// gtest builds a new fixture for each test, so the folder, counters and log start empty. Members
// are destroyed in reverse order: rt is declared after data so that the runtime goes before the
// folder its preferences were opened in.
struct LobbyTest : ::testing::Test {
    testing_support::TempDir data;
    std::unique_ptr<engine::Runtime> rt;
    std::shared_ptr<engine::MemorySink> log = std::make_shared<engine::MemorySink>();
    int rewardedVideos = 0;
    int matchScenesBuilt = 0;

    void SetUp() override {
        rt = std::make_unique<engine::Runtime>(
            engine::RuntimeOptions{.assetDir = SINKHOLE_ASSET_DIR});
        // The sink joins after the runtime has been built, so lines logged during construction
        // stay out of log->lines, which some tests compare in full.
        rt->log().AddSink(log);
        rt->prefs().Open(data.str());
        // The match scene is not part of these tests: a load of it builds an empty scene.
        rt->scenes().RegisterBuilder("Game", [this](engine::Scene&) { ++matchScenesBuilt; });
    }

    // A new lobby visit: a fresh record and menu, started.
    HoleLobbyMenu& EnterLobby() {
        // The record is replaced before the menu, and Start runs last, when the video callback is
        // already in place. Switches and counts set on the old record do not carry over, so tests
        // set them after this call.
        HoleLobbyManager::ResetInstance();
        HoleLobbyMenu& lobby = HoleLobbyMenu::ResetInstance();
        // The callback only counts the request and reports no end of the video, so a start that
        // waits for one stays waiting.
        lobby.showRewardedVideo = [this] { ++rewardedVideos; };
        lobby.Start();
        return lobby;
    }
    // The record the current visit leaves for the match.
    static HoleLobbyManager& record() { return HoleLobbyManager::Instance(); }
    // The Device belongs to the runtime, which lasts for the whole test, so this is the list for
    // the test and not for one visit.
    std::vector<int>& states() { return rt->Service<engine::Device>().gameStates; }
};

// Opaque colour from a 0xRRGGBB number, converted by the same ColorUtils the game has, so the
// tests check which colour was chosen rather than the conversion.
engine::Color Hex(uint32_t rgb) {
    return ColorUtils::HexToColor(rgb, 1.0f);
}

}  // namespace

TEST_F(LobbyTest, WithEverySwitchOffThePlayButtonStartsABattleRoyaleMatchOnce) {
    HoleLobbyMenu& lobby = EnterLobby();
    EXPECT_EQ(std::vector<int>{1}, states());
    EXPECT_EQ(GameMode::Timer, record().CurrentGameMode()) << "no match started yet";
    EXPECT_TRUE(lobby.shown().gameModeSlots.empty()) << "the menu stays as authored";

    // InitializeABTests has not run in this visit, so the record's own default, BattleRoyale, is
    // the mode the press starts.
    lobby.CALLBACK_BUTTON_OnStartSoloGame();
    EXPECT_EQ(GameMode::BattleRoyale, record().CurrentGameMode());
    EXPECT_TRUE(record().StartLocked());
    // A second tap before the match has loaded: only the notice again.
    lobby.CALLBACK_BUTTON_OnStartSoloGame();
    // The 1 came from entering the lobby and each tap added a 2, the locked one included.
    EXPECT_EQ((std::vector<int>{1, 2, 2}), states());
    // The load takes place while frames run. A count of 1 afterwards shows that two taps led to
    // one match scene.
    rt->RunFrames(3, 1.0f / 60);
    EXPECT_EQ(1, matchScenesBuilt);

    // Back in the lobby: a new record, default BattleRoyale, lock cleared, mode Timer.
    EnterLobby();
    EXPECT_FALSE(record().StartLocked());
    EXPECT_EQ(GameMode::Timer, record().CurrentGameMode());
    EXPECT_EQ(GameMode::BattleRoyale, record().DefaultMode());
}

// With the switch and EnableBiggerStart both on, a timed start is offered the video when the
// number of games played is a multiple of three other than zero: 3 and 6 are offered it, while 0,
// 1, 2 and 4 go straight to the match.
TEST_F(LobbyTest, BiggerStartOfferComesBeforeEveryThirdTimedMatch) {
    struct Case {
        int games;
        bool offered;
    };
    // Only the first entry spells out Case: the list's element type is deduced from it, and the
    // other braces are converted to that type.
    for (const Case c :
         {Case{0, false}, {1, false}, {2, false}, {3, true}, {4, false}, {6, true}}) {
        HoleLobbyMenu& lobby = EnterLobby();
        record().SetEnableRVBigger(true);
        lobby.InitializeABTests();  // no mode switch: default Timer
        record().OnGamePlayed(c.games, false);
        record().EnableBiggerStart = true;
        rewardedVideos = 0;
        lobby.CALLBACK_BUTTON_OnStartSoloGame();
        // A timed press uses the flag up whether or not the offer was made.
        EXPECT_FALSE(record().EnableBiggerStart) << c.games;
        EXPECT_EQ(c.offered ? 1 : 0, rewardedVideos) << c.games;
        // An offer holds the match back, so the lock is still open after the press; without one
        // the match starts at once and takes the lock.
        EXPECT_EQ(!c.offered, record().StartLocked()) << c.games;
        rt->Frame(1.0f / 60);
    }
    // In a battle royale the switch does nothing.
    HoleLobbyMenu& lobby = EnterLobby();
    // InitializeABTests is left out on purpose here, which keeps the default at BattleRoyale.
    // Three games would bring the offer in a timed match, so the mode alone makes the difference,
    // and the flag stays set because nothing used it.
    record().SetEnableRVBigger(true);
    record().OnGamePlayed(3, false);
    record().EnableBiggerStart = true;
    rewardedVideos = 0;
    lobby.CALLBACK_BUTTON_OnStartSoloGame();
    EXPECT_TRUE(record().EnableBiggerStart);
    EXPECT_EQ(0, rewardedVideos);
    EXPECT_EQ(GameMode::BattleRoyale, record().CurrentGameMode());
}

TEST_F(LobbyTest, SwitchesPickTheDefaultModeTheMenuAndThePlayLabel) {
    struct Case {
        std::vector<std::string> on;
        const char* storedLastMode;  // null: none stored
        GameMode mode;
        uint32_t label;
        std::vector<GameMode> cards;
        // Follows the place of the selected card among the four: 0 for the first, 0.2 for the
        // second, 0.8 for the third and 1 for the last. Checked only when the case has cards.
        float scroll;
    };
    const std::vector<GameMode> timerFirst{GameMode::Timer, GameMode::BattleRoyale,
                                           GameMode::SpeedRun, GameMode::Multiplayer};
    // Without a switch InitializeABTests turns the default to Timer. An "Only" switch sets the
    // mode and builds no cards, and BattleRoyale wins when both are on. A menu switch puts its own
    // mode first and leaves the others in the order Timer, BattleRoyale, SpeedRun, Multiplayer;
    // there a stored last mode decides the selection, so "Timer" under
    // EnableMenuWithBattleRoyaleMain selects the second card and scrolls to 0.2.
    const Case cases[] = {
        {{}, nullptr, GameMode::Timer, 0xFF9A01, {}, 0.0f},
        {{"EnableSpeedRunOnly"}, nullptr, GameMode::SpeedRun, 0x98CB00, {}, 0.0f},
        {{"EnableBattleRoyaleOnly", "EnableSpeedRunOnly"},
         nullptr,
         GameMode::BattleRoyale,
         0xBC3FBC,
         {},
         0.0f},
        // A new profile's last mode is Timer: the first card, scrolled to the start.
        {{"EnableMenuWithTimerMain"}, nullptr, GameMode::Timer, 0xFF9A01, timerFirst, 0.0f},
        {{"EnableMenuWithTimerMain"},
         "Multiplayer",
         GameMode::Multiplayer,
         0x0075FF,
         timerFirst,
         1.0f},
        {{"EnableMenuWithTimerMain"}, "SpeedRun", GameMode::SpeedRun, 0x98CB00, timerFirst, 0.8f},
        // No stored last mode: the switch's mode becomes it, so its card is selected.
        {{"EnableMenuWithSpeedRunMain"},
         nullptr,
         GameMode::SpeedRun,
         0x98CB00,
         {GameMode::SpeedRun, GameMode::Timer, GameMode::BattleRoyale, GameMode::Multiplayer},
         0.0f},
        {{"EnableMenuWithBattleRoyaleMain"},
         "Timer",
         GameMode::Timer,
         0xFF9A01,
         {GameMode::BattleRoyale, GameMode::Timer, GameMode::SpeedRun, GameMode::Multiplayer},
         0.2f},
    };
    for (const Case& c : cases) {
        // A menu switch can make its mode the last mode, so each case starts from cleared
        // preferences rather than from what the case before it left.
        rt->prefs().DeleteAll();
        if (c.storedLastMode) {
            rt->prefs().SetString("e", c.storedLastMode);
        }
        // PlayerData is filled from the preferences here, so this has to follow the edits above
        // and come before the lobby starts.
        PlayerData::Instance().LoadData();
        HoleLobbyMenu& lobby = EnterLobby();
        for (const std::string& name : c.on) {
            // A name that SetSwitch refuses ends the test here; otherwise a misspelt switch would
            // run as a case with no switch.
            ASSERT_TRUE(record().SetSwitch(name, true)) << name;
        }
        // Acts on the switches as they stand now, so it comes after the last SetSwitch.
        lobby.InitializeABTests();
        const std::string what = c.on.empty() ? "none" : c.on[0];
        EXPECT_EQ(c.mode, record().DefaultMode()) << what;
        EXPECT_EQ(Hex(c.label), lobby.shown().playTextColor) << what;
        std::vector<GameMode> cards;
        for (const auto& slot : lobby.shown().gameModeSlots) {
            cards.push_back(slot.GameMode);
        }
        EXPECT_EQ(c.cards, cards) << what;
        if (!cards.empty()) {
            // The first card is titled "classic" whatever its mode is, for example SpeedRun under
            // EnableMenuWithSpeedRunMain.
            EXPECT_EQ(LocalizationManager::GetTranslation("TXT_GM_CLASSIC"),
                      lobby.shown().gameModeSlots[0].Title);
            EXPECT_FLOAT_EQ(c.scroll, lobby.shown().gameModeMenuScroll) << what;
        }
    }
}

// The step lies just below an aspect of 0.5, which itself counts as wide: 0.4999 puts the menu at
// x = 300, 0.5 and 1.78 at 278.5. The aspect must be set before InitGameModeMenu, which places the
// menu.
TEST_F(LobbyTest, CompactMenuSitsFurtherRightOnNarrowScreens) {
    for (const auto& [aspect, x] : {std::pair{0.4999f, 300.0f}, {0.5f, 278.5f}, {1.78f, 278.5f}}) {
        HoleLobbyMenu& lobby = EnterLobby();
        lobby.cameraAspect = aspect;
        lobby.InitGameModeMenu();
        EXPECT_TRUE(lobby.shown().gameModeMenuShown);
        EXPECT_FLOAT_EQ(x, lobby.shown().gameModeMenuPosition.x) << aspect;
        EXPECT_FLOAT_EQ(23.0f, lobby.shown().gameModeMenuPosition.y);
    }
}

// A name never given (or either language's placeholder, which earlier lobbies stored) shows as
// the language's placeholder, and the lobby stores nothing: a visit in Chinese and one back in
// English show each language's own.
TEST_F(LobbyTest, AnUnsetNameShowsAsTheLanguagesPlaceholderAndIsNotStored) {
    // A placeholder is recognised only as a whole: "Player " with its trailing space is a name of
    // the player's own and shows unchanged, even in Chinese.
    struct Case {
        const char* language;
        const char* stored;
        const char* shown;
    };
    for (const Case c : {Case{"Chinese", "Player", "高手留个名吧"},
                         {"English", "Player", "Player"},
                         {"English", "高手留个名吧", "Player"},
                         {"Chinese", "高手留个名吧", "高手留个名吧"},
                         {"Chinese", "Player ", "Player "},
                         {"English", "Dayo", "Dayo"}}) {
        LocalizationManager::Instance().SetLanguage(c.language);
        rt->prefs().SetString("a", c.stored);
        PlayerData::Instance().LoadData();
        EnterLobby();
        EXPECT_EQ(c.shown, sinkhole::ShownPlayerName(PlayerData::Instance().Pseudo()))
            << c.language << c.stored;
        EXPECT_EQ(c.stored, rt->prefs().GetString("a")) << "nothing stored";
    }
    // Ends in English whichever case stands last in the list above.
    LocalizationManager::Instance().SetLanguage("English");
}

TEST_F(LobbyTest, AlternateRewardShowsTheBestScoreOfTheDefaultMode) {
    rt->prefs().SetInt("f", 321);
    rt->prefs().SetFloat("d", 45.678f);
    // One load serves all three visits, since EnterLobby replaces the record and the menu but
    // leaves the preferences alone.
    PlayerData::Instance().LoadData();
    const std::string best = LocalizationManager::GetTranslation("TXT_GAME_BEST");

    HoleLobbyMenu& timer = EnterLobby();
    record().SetEnableAlternateReward(true);
    timer.InitializeABTests();
    EXPECT_TRUE(timer.shown().bestScoreShown);
    EXPECT_EQ(best + " 321", timer.shown().bestScoreText);

    HoleLobbyMenu& solo = EnterLobby();
    record().SetEnableAlternateReward(true);
    record().SetEnableSpeedRunOnly(true);
    solo.InitializeABTests();
    EXPECT_EQ(best + " 45.68%", solo.shown().bestScoreText);
    EXPECT_EQ(Hex(0x98CB00), solo.shown().bestScoreColor);

    HoleLobbyMenu& royale = EnterLobby();
    record().SetEnableAlternateReward(true);
    record().SetEnableBattleRoyaleOnly(true);
    royale.InitializeABTests();
    EXPECT_FALSE(royale.shown().bestScoreShown);
}

TEST_F(LobbyTest, SwitchFileKeepsGoodEntriesAndNamesEachBadOne) {
    data.Write("switches.json",
               R"({"EnableRVBigger": true, "EnableWarpDrive": true, "EnableSpeedRunOnly": "yes",
                   "EnableMenuWithTimerMain": false})");
    FeatureSwitches switches;
    switches.ReadFile(data.str());
    // The entries come back in name order, not in the file's order, and a false entry is kept as a
    // value of its own rather than dropped.
    EXPECT_EQ((std::vector<std::pair<std::string, bool>>{{"EnableMenuWithTimerMain", false},
                                                         {"EnableRVBigger", true}}),
              switches.values());
    // One line for each bad entry, also in name order: a known switch whose value is not a
    // boolean, then a name that is no switch.
    ASSERT_EQ(2u, log->lines.size());
    EXPECT_NE(std::string::npos, log->lines[0].find("\"EnableSpeedRunOnly\"")) << log->lines[0];
    EXPECT_NE(std::string::npos, log->lines[1].find("\"EnableWarpDrive\"")) << log->lines[1];

    // The command line wins over the file; applying runs InitializeABTests once.
    switches.Set("EnableRVBigger", false);
    HoleLobbyMenu& lobby = EnterLobby();
    switches.ApplyTo(record(), lobby);
    EXPECT_FALSE(record().EnableRVBigger());
    // A record that InitializeABTests has not touched would still say BattleRoyale here.
    EXPECT_EQ(GameMode::Timer, record().DefaultMode()) << "the tests ran";

    // Content that does not parse, or whose top level is not an object, such as [true], gives no
    // switches at all and a single log line rather than one per entry.
    for (const char* broken : {"[true]", "{\"EnableRVBigger\": tru", ""}) {
        data.Write("switches.json", broken);
        log->lines.clear();
        FeatureSwitches none;
        none.ReadFile(data.str());
        EXPECT_TRUE(none.empty()) << broken;
        EXPECT_EQ(1u, log->lines.size()) << broken;
    }
}

TEST_F(LobbyTest, GameStatesAreLoggedAndReachListeners) {
    std::vector<int> heard;
    // Registered before the lobby is entered, because code 1 is sent during that call.
    rt->Service<engine::Device>().gameStateListeners.push_back(
        [&](int code) { heard.push_back(code); });
    EnterLobby().StartSoloGame();
    EXPECT_EQ((std::vector<int>{1, 2}), heard);
    // The whole log is compared, so any further line written while entering the lobby or starting
    // a match fails this test.
    EXPECT_EQ((std::vector<std::string>{"GameState 1", "GameState 2"}), log->lines);
}

// The lobby scene's mode menu: with every switch off its cards keep what the scene gave them,
// the play button's mode selected; a menu switch builds them again in its own order. Either
// way every card has its texts and a picture for its icon.
TEST(LobbyScene, ModeMenuCardsShowTheirModesWithOrWithoutSwitches) {
    const struct {
        const char* menuSwitch;  // null: every switch off
        std::vector<GameMode> modes;
        size_t selected;
    } cases[] = {
        {nullptr,
         {GameMode::BattleRoyale, GameMode::Timer, GameMode::SpeedRun, GameMode::Multiplayer},
         0},
        {"EnableMenuWithTimerMain",
         {GameMode::Timer, GameMode::BattleRoyale, GameMode::SpeedRun, GameMode::Multiplayer},
         0},
    };
    for (const auto& c : cases) {
        testing_support::TempDir data;
        engine::Runtime rt(engine::RuntimeOptions{.assetDir = SINKHOLE_ASSET_DIR});
        // The scene's objects are made from these components, so they have to be registered before
        // it is loaded.
        sinkhole::RegisterAllComponents(rt.content());
        rt.prefs().Open(data.str());
        if (c.menuSwitch) {
            // Set before the load, so that the lobby finds the switch when it starts.
            FeatureSwitches::Instance().Set(c.menuSwitch, true);
        }
        ASSERT_NE(nullptr, rt.scenes().LoadScene("Lobby")) << rt.scenes().lastError();
        rt.RunFrames(2, 1.0f / 60);
        const std::string what = c.menuSwitch ? c.menuSwitch : "none";
        // The test relies on no particular order here; the cards are sorted before slots[i] is
        // matched with modes[i].
        auto slots = rt.FindObjectsOfType<sinkhole::UIGameModeSlot>(true);
        ASSERT_EQ(c.modes.size(), slots.size()) << what;
        // The cards are named after their places.
        std::sort(slots.begin(), slots.end(), [](const auto* x, const auto* y) {
            return x->gameObject().name() < y->gameObject().name();
        });
        for (size_t i = 0; i < c.modes.size(); ++i) {
            const sinkhole::UIGameModeSlot* slot = slots[i];
            const std::string title = slot->titleText->text;
            // Only the first card's title is pinned to a text. For the others the title is
            // compared with itself, so the check for an empty title below is the one that counts.
            EXPECT_EQ(i == 0 ? LocalizationManager::GetTranslation("TXT_GM_CLASSIC") : title, title)
                << what << " " << i;
            EXPECT_FALSE(title.empty()) << what << " " << i;
            EXPECT_FALSE(slot->descText->text.empty()) << what << " " << i;
            EXPECT_TRUE(engine::Resources::LoadPicture(slot->icon->sprite).has_value())
                << what << " " << i << ": " << slot->icon->sprite;
            // The selected card has its mode's colour behind white text; the others swap this
            // round, with the mode's colour on the text over opaque black.
            const engine::Color background = i == c.selected
                                                 ? HoleLobbyManager::ModeColor(c.modes[i])
                                                 : engine::Color{0, 0, 0, 1};
            EXPECT_EQ(background, slot->background->color) << what << " " << i;
            EXPECT_EQ(
                i == c.selected ? engine::Color::White() : HoleLobbyManager::ModeColor(c.modes[i]),
                slot->descText->color)
                << what << " " << i;
        }
    }
}
