// The lobby's mode choice (the game's own EnableModeChoice switch) in the real lobby scene, driven
// through the widget layer's events as the window delivers them: a card picks the mode PLAY
// starts, the lobby shows it and the profile keeps it; with the switch off a card does nothing.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/components.h"
#include "app/lobby_road.h"
#include "common/game_runtime.h"
#include "common/temp_dir.h"
#include "engine/log/logger.h"
#include "engine/object/game_object.h"
#include "engine/platform/prefs.h"
#include "engine/runtime.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "lobby/feature_switches.h"
#include "lobby/hole_lobby_screen.h"
#include "lobby/ui_game_mode_slot.h"
#include "records/hole_lobby_manager.h"
#include "records/localization_manager.h"
#include "records/localized_text.h"

using sinkhole::FeatureSwitches;
using sinkhole::GameMode;
using sinkhole::HoleLobbyManager;
using sinkhole::T;
using Ev = engine::UiEvent::Type;

namespace {

struct ModeChoiceTest : ::testing::Test {
    testing_support::TempDir data;
    std::unique_ptr<engine::Runtime> rt;

    void SetUp() override {
        rt = testing_support::MakeGameRuntime(data.str());
        sinkhole::LocalizationManager::Instance().SetLanguage("English");
        // The match is not part of these tests: a load of it builds an empty scene.
        rt->scenes().RegisterBuilder("Game", [](engine::Scene&) {});
    }

    void Frames(int n) { rt->RunFrames(n, 1.0f / 60); }
    engine::UiSystem& Ui() { return engine::UiSystem::Of(*rt); }
    void EnterLobby(const std::vector<std::pair<std::string, bool>>& switches) {
        for (const auto& [name, value] : switches) {
            FeatureSwitches::Instance().Set(name, value);
        }
        ASSERT_TRUE(sinkhole::EnterLobby(*rt));
        for (int i = 0; i < 10 && !sinkhole::LobbyReady(*rt); ++i) {
            Frames(1);
        }
        ASSERT_TRUE(sinkhole::LobbyReady(*rt));
        Frames(1);
    }
    engine::GameObject& Find(const std::string& name) {
        engine::GameObject* go = rt->Find(name);
        EXPECT_NE(nullptr, go) << name;
        return *go;
    }
    // A press and release at the middle of the object's rectangle as laid out last frame.
    void Tap(const std::string& name) {
        const engine::ScreenRect r = Find(name).GetComponent<engine::RectTransform>()->screenRect;
        Ui().QueueEvent({Ev::PointerDown, r.x + r.w / 2, r.y + r.h / 2});
        Ui().QueueEvent({Ev::PointerUp, r.x + r.w / 2, r.y + r.h / 2});
        Frames(1);
    }
    // The focus moved on to the object's button as the keyboard moves it, then Enter.
    void Submit(const std::string& name) {
        const engine::Button* b = Find(name).GetComponent<engine::Button>();
        for (int i = 0; i < 40 && Ui().focused() != b; ++i) {
            Ui().QueueEvent({Ev::NavigateNext});
            Frames(1);
        }
        ASSERT_EQ(b, Ui().focused()) << name << " takes no focus";
        Ui().QueueEvent({Ev::Submit});
        Frames(1);
    }
    void OpenMenu() {
        Tap("ModeMenu");
        Frames(30);  // the menu's opening animation
        ASSERT_TRUE(Find("ModeMenuOpen").activeInHierarchy());
    }
    nlohmann::json OnDisk() const {
        std::ifstream in(data.path() / "prefs.json");
        return in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json::object();
    }
    // The card showing `mode`'s colour as the selected one, by name; empty when none does.
    std::string SelectedCard() {
        std::string found;
        for (auto* slot : rt->FindObjectsOfType<sinkhole::UIGameModeSlot>(true)) {
            if (slot->background->color != engine::Color{0, 0, 0, 1}) {
                found += slot->gameObject().name();
            }
        }
        return found;
    }
    // The play button's labels, hidden with it while the menu is open.
    sinkhole::HoleLobbyScreen& Screen() {
        return *rt->FindObjectOfType<sinkhole::HoleLobbyScreen>();
    }
    engine::Text& PlayText() { return *Screen().references.playText; }
    engine::GameObject& PlayMode() { return Screen().references.playModeText->gameObject(); }
};

}  // namespace

// The built menu lists Timer, BattleRoyale, SpeedRun, Multiplayer (Card0 to Card3). A tap on a
// card and an Enter on another each make theirs the lobby's mode, shown on the play button and
// on the cards and kept in the profile at once; PLAY then starts it, and the next lobby visit
// starts from it.
TEST_F(ModeChoiceTest, ATapOrAnEnterOnACardPicksTheModePlayStarts) {
    EnterLobby({{"EnableModeChoice", true}});
    HoleLobbyManager& record = HoleLobbyManager::Instance();
    // A new profile's last mode.
    EXPECT_EQ(GameMode::Timer, record.DefaultMode());
    EXPECT_EQ(HoleLobbyManager::ModeColor(GameMode::Timer), PlayText().color);
    ASSERT_TRUE(PlayMode().activeSelf());
    EXPECT_EQ(T("TXT_GM_TIMER"), PlayMode().GetComponent<engine::Text>()->text);
    EXPECT_EQ("Card0", SelectedCard());

    OpenMenu();
    const struct {
        bool tap;  // else Enter
        const char* card;
        GameMode mode;
        const char* titleKey;
    } picks[] = {{true, "Card1", GameMode::BattleRoyale, "TXT_GM_BATTLE"},
                 {false, "Card2", GameMode::SpeedRun, "TXT_GM_SOLORUN"}};
    for (const auto& p : picks) {
        SCOPED_TRACE(p.card);
        p.tap ? Tap(p.card) : Submit(p.card);
        Frames(1);  // the widgets show the record's state after the frame's updates
        EXPECT_EQ(p.mode, record.DefaultMode());
        EXPECT_EQ(HoleLobbyManager::ModeName(p.mode), OnDisk().value("e", ""));
        EXPECT_EQ(HoleLobbyManager::ModeColor(p.mode), PlayText().color);
        EXPECT_EQ(T(p.titleKey), PlayMode().GetComponent<engine::Text>()->text);
        EXPECT_EQ(p.card, SelectedCard());
    }

    Tap("Close");
    Frames(30);
    ASSERT_TRUE(sinkhole::PressPlay(*rt, ""));
    EXPECT_EQ(GameMode::SpeedRun, HoleLobbyManager::Instance().CurrentGameMode());
    Frames(5);

    EnterLobby({});
    EXPECT_EQ(GameMode::SpeedRun, HoleLobbyManager::Instance().DefaultMode());
    EXPECT_EQ(T("TXT_GM_SOLORUN"), PlayMode().GetComponent<engine::Text>()->text);
    EXPECT_EQ("Card2", SelectedCard());
}

// With the choice off a card does nothing, whether the lobby's menu switch built the menu or the
// game's own switches are given switched off; the game's own switches, off or on, leave the
// lobby's switch-driven start alone (no switch of the lobby's: its mode stays BattleRoyale).
TEST_F(ModeChoiceTest, WithTheChoiceOffACardDoesNothing) {
    const struct {
        std::vector<std::pair<std::string, bool>> switches;
        GameMode mode;
    } cases[] = {
        {{{"EnableMenuWithTimerMain", true}}, GameMode::Timer},
        {{{"EnableMenuWithTimerMain", true}, {"EnableModeChoice", false}}, GameMode::Timer},
        {{{"EnableModeChoice", false}, {"EnableModeReadouts", false}}, GameMode::BattleRoyale},
        {{{"EnableModeReadouts", true}}, GameMode::BattleRoyale},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.switches.size() == 1 ? c.switches[0].first : c.switches[1].first);
        rt.reset();
        SetUp();
        EnterLobby(c.switches);
        HoleLobbyManager& record = HoleLobbyManager::Instance();
        EXPECT_EQ(c.mode, record.DefaultMode());
        const engine::Color play = PlayText().color;
        const std::string selected = SelectedCard();
        // The menu's compact button is up only where the menu switch built the menu.
        if (Find("ModeMenu").activeInHierarchy()) {
            OpenMenu();
        } else {
            Find("ModeMenuOpen").SetActive(true);
            Frames(1);
        }
        Tap("Card1");
        Submit("Card2");
        EXPECT_EQ(c.mode, record.DefaultMode());
        EXPECT_FALSE(OnDisk().contains("e"));
        EXPECT_EQ(play, PlayText().color);
        EXPECT_FALSE(PlayMode().activeSelf());
        EXPECT_EQ(selected, SelectedCard());
    }
}
