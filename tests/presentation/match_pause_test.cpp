// The match's pause on the small test map, reached the way the window reaches it: a synthetic
// SDL event (Escape, the window losing the focus) through the window's panel handling, and the
// pause panel's buttons through the widget layer.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/components.h"
#include "app/lobby_road.h"
#include "app/window_events.h"
#include "common/match_fixture.h"
#include "core/game_manager.h"
#include "core/hole.h"
#include "core/player_data.h"
#include "engine/log/logger.h"
#include "engine/object/game_object.h"
#include "engine/platform/prefs.h"
#include "engine/runtime.h"
#include "engine/ui/ui_system.h"
#include "lobby/lobby_quit_question.h"
#include "presentation/match_pause.h"

using sinkhole::GameManager;
using sinkhole::MatchPause;
using sinkhole::MatchPhase;

namespace {

constexpr float kDt = 1.0f / 60.0f;

SDL_Event Key(SDL_Keycode key, bool repeat = false) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

SDL_Event PadBack() {
    SDL_Event e{};
    e.type = SDL_CONTROLLERBUTTONDOWN;
    e.cbutton.button = SDL_CONTROLLER_BUTTON_BACK;
    return e;
}

SDL_Event FocusLost() {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    return e;
}

// One process's match on the small map, stepped by hand from the lobby's play button.
struct Match {
    std::unique_ptr<engine::Runtime> rt;
    std::shared_ptr<engine::MemorySink> log = std::make_shared<engine::MemorySink>();

    Match(testing_support::MatchFixture& f, unsigned long long seed) {
        rt = std::make_unique<engine::Runtime>(
            engine::RuntimeOptions{.assetDir = f.assets.str(), .seed = seed});
        sinkhole::RegisterAllComponents(rt->content());
        rt->log().AddSink(log);
        rt->prefs().Open(f.data.str());
    }
    void Frames(int n) { rt->RunFrames(n, kDt); }
    // Lobby, play, and on until the countdown is over; false if it never gets there.
    bool Play() {
        if (!sinkhole::EnterLobby(*rt)) {
            return false;
        }
        for (int i = 0; i < 30 && !sinkhole::LobbyReady(*rt); ++i) {
            Frames(1);
        }
        if (!sinkhole::PressPlay(*rt, "Timer")) {
            return false;
        }
        for (int i = 0; i < 1200; ++i) {
            Frames(1);
            if (GameManager* gm = GameManager::Instance();
                gm && gm->Phase() == MatchPhase::Playing) {
                return true;
            }
        }
        return false;
    }
    // Handled as the window hands it on, inside the frame's input step.
    bool Event(const SDL_Event& e, bool pauseOnFocusLoss = true) {
        bool taken = false;
        rt->pollInput = [&] {
            sinkhole::FlowInput in;
            sinkhole::TakeWindowEvent(&e, 720, 1280, engine::UiSystem::Of(*rt), in);
            for (const sinkhole::FlowPress press : in.presses) {
                taken = sinkhole::AnswerPanelPress(*rt, press, pauseOnFocusLoss) ==
                        sinkhole::PressAnswer::Taken;
            }
        };
        Frames(1);
        rt->pollInput = nullptr;
        return taken;
    }
    // Where every hole stands and what it has, to compare two moments of the match.
    std::vector<float> State() {
        std::vector<float> out{static_cast<float>(rt->clock().time)};
        for (auto* h : rt->FindObjectsOfType<sinkhole::Hole>()) {
            const engine::Vector3 p = h->transform().position();
            out.insert(out.end(), {p.x, p.y, p.z, static_cast<float>(h->Points())});
        }
        return out;
    }
    // The paths of the widgets drawn, and the alpha of the pause panel's backdrop (-1: not drawn).
    std::set<std::string> Drawn(float& pauseBackdropAlpha) {
        std::set<std::string> paths;
        pauseBackdropAlpha = -1.0f;
        const nlohmann::json dump = engine::UiSystem::Of(*rt).Dump();
        for (const auto& w : dump["widgets"]) {
            const std::string path = w["path"];
            paths.insert(path);
            if (path.ends_with("/pausePanel")) {
                pauseBackdropAlpha = w["color"][3].get<float>() * w["alpha"].get<float>();
            }
        }
        return paths;
    }
    bool Logged(const std::string& line) const {
        return std::find(log->lines.begin(), log->lines.end(), line) != log->lines.end();
    }
};

// What a match looks like 1 and 121 frames after the moment `pausing` pauses it (Escape),
// holds the pause for 300 frames and resumes (Enter on the focused resume button).
std::vector<std::vector<float>> PlayAround(testing_support::MatchFixture& f, bool pausing) {
    Match m(f, 5);
    EXPECT_TRUE(m.Play());
    m.Frames(30);
    if (pausing) {
        float backdrop = 0.0f;
        const std::set<std::string> playing = m.Drawn(backdrop);
        EXPECT_TRUE(m.Event(Key(SDLK_ESCAPE)));
        // The panel dims the frozen match: the match stays in view, its widgets still drawn.
        const std::set<std::string> underPause = m.Drawn(backdrop);
        EXPECT_TRUE(
            std::includes(underPause.begin(), underPause.end(), playing.begin(), playing.end()));
        EXPECT_GT(backdrop, 0.2f);
        EXPECT_LT(backdrop, 0.7f);
        MatchPause* pause = MatchPause::Of(*m.rt);
        EXPECT_TRUE(pause && pause->paused());
        if (!pause) {
            return {};
        }
        EXPECT_TRUE(pause->references.panel->activeSelf());
        const auto atPause = m.State();
        m.Frames(300);
        EXPECT_EQ(atPause, m.State()) << "time, holes and scores stood still";
        EXPECT_TRUE(m.Event(Key(SDLK_ESCAPE, /*repeat=*/true))) << "a held Escape does not quit";
        EXPECT_TRUE(pause->paused()) << "nor does it resume";
        engine::UiSystem::Of(*m.rt).QueueEvent({engine::UiEvent::Type::Submit});
        m.Frames(1);
        EXPECT_FALSE(pause->paused());
        EXPECT_FALSE(pause->references.panel->activeSelf());
    }
    std::vector<std::vector<float>> seen;
    m.Frames(1);
    seen.push_back(m.State());
    m.Frames(120);
    seen.push_back(m.State());
    return seen;
}

}  // namespace

// Nothing of the match moves however long the pause lasts, and after resuming the match goes
// on exactly as if it had never stopped.
TEST(MatchPause, PauseStopsTheMatchAndResumeContinuesExactly) {
    testing_support::MatchFixture f(6, 30);
    const auto straight = PlayAround(f, false);
    const auto paused = PlayAround(f, true);
    ASSERT_EQ(2u, paused.size());
    EXPECT_EQ(straight, paused) << "the paused frames left no trace";
    EXPECT_GT(paused[1][0], paused[0][0]) << "and the clock runs again";
}

// The window losing the focus pauses the match; its panel's other button leaves for the lobby
// by the end screen's road, with nothing awarded, and the next match plays unpaused.
TEST(MatchPause, FocusLossPausesAndBackToLobbyEndsTheMatchWithoutAward) {
    testing_support::MatchFixture f(6, 30);
    Match m(f, 2);
    EXPECT_FALSE(m.Event(FocusLost())) << "the lobby has nothing to pause";
    ASSERT_TRUE(m.Play());
    m.Frames(60);
    EXPECT_FALSE(m.Event(FocusLost(), /*pauseOnFocusLoss=*/false)) << "the autopilot plays on";
    EXPECT_FALSE(MatchPause::Of(*m.rt)->paused());
    ASSERT_TRUE(m.Event(PadBack()));
    EXPECT_TRUE(MatchPause::Of(*m.rt)->paused()) << "a pad's Back is the pad's Escape";
    ASSERT_TRUE(m.Event(PadBack()));
    EXPECT_FALSE(MatchPause::Of(*m.rt)->paused());
    ASSERT_TRUE(m.Event(FocusLost()));
    MatchPause* pause = MatchPause::Of(*m.rt);
    ASSERT_TRUE(pause && pause->paused());

    engine::Button* lobby = nullptr;
    for (engine::Button* b : m.rt->FindObjectsOfType<engine::Button>()) {
        if (b->onClickAction == "CALLBACK_BUTTON_BackToLobby") {
            lobby = b;
        }
    }
    ASSERT_NE(nullptr, lobby);
    lobby->Click();
    for (int i = 0; i < 30 && !sinkhole::LobbyReady(*m.rt); ++i) {
        m.Frames(1);
    }
    EXPECT_TRUE(sinkhole::LobbyReady(*m.rt));
    EXPECT_EQ(nullptr, GameManager::Instance());
    EXPECT_FALSE(m.rt->paused());
    EXPECT_TRUE(m.Logged("返回大厅"));
    EXPECT_EQ(0, m.rt->prefs().GetInt(sinkhole::PlayerData::PLAYER_PREFS_XP, 0));
    // Escape in the lobby asks before the game is left; Escape again stays.
    EXPECT_TRUE(m.Event(Key(SDLK_ESCAPE)));
    ASSERT_NE(nullptr, sinkhole::LobbyQuitQuestion::Of(*m.rt));
    EXPECT_TRUE(sinkhole::LobbyQuitQuestion::Of(*m.rt)->open());
    EXPECT_TRUE(m.Event(Key(SDLK_ESCAPE)));
    EXPECT_FALSE(sinkhole::LobbyQuitQuestion::Of(*m.rt)->open());

    ASSERT_TRUE(m.Play());
    const double before = m.rt->clock().time;
    m.Frames(10);
    EXPECT_GT(m.rt->clock().time, before);
}
