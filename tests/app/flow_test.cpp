#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/components.h"
#include "app/flow.h"
#include "app/lobby_road.h"
#include "app/run_limits.h"
#include "app/window_events.h"
#include "common/match_fixture.h"
#include "engine/object/game_object.h"
#include "engine/platform/prefs.h"
#include "engine/platform/screen.h"
#include "engine/runtime.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "lobby/lobby_quit_question.h"
#include "lobby/ui_settings_panel.h"
#include "records/hole_lobby_manager.h"

using sinkhole::Flow;
using sinkhole::FlowInput;
using sinkhole::FlowOutput;
using sinkhole::FlowPress;
using sinkhole::FlowSettings;
using sinkhole::FlowState;
using GameMode = sinkhole::HoleLobbyManager::GameMode;

namespace sinkhole {
void PrintTo(FlowState s, std::ostream* os) {
    *os << FlowStateName(s);
}
}  // namespace sinkhole

namespace {

constexpr float kDt = 1.0f / 60.0f;
// Far more frames than any state of the small map's road lasts.
constexpr int kStateFrames = 60 * 30;
// The lobby plays this mode unless --mode says otherwise; the road is run in another.
constexpr const char* kRunMode = "SpeedRun";

// What the player does in one frame: a press, in the order of kPressOf, or a click.
enum class Act { Confirm, Escape, EscapeHeld, Back, FocusLost, Close, Click };
constexpr FlowPress kPressOf[] = {FlowPress::Confirm, FlowPress::Escape,    FlowPress::EscapeHeld,
                                  FlowPress::Back,    FlowPress::FocusLost, FlowPress::Close};

struct Action {
    Act act;
    std::string target = {};  // the object clicked
};

// The middle of an object's rectangle as laid out last frame.
engine::Vector2 Middle(engine::Runtime& rt, const std::string& name) {
    engine::GameObject* go = rt.Find(name);
    EXPECT_NE(nullptr, go) << name;
    if (!go) {
        return {};
    }
    const engine::ScreenRect r = go->GetComponent<engine::RectTransform>()->screenRect;
    return {r.x + r.w / 2, r.y + r.h / 2};
}

// A way of running: how an action reaches the flow in the frame's input step.
class Driver {
  public:
    virtual ~Driver() = default;
    virtual const char* Name() const = 0;
    virtual void Deliver(const Action& a, engine::Runtime& rt, FlowInput& in) = 0;
};

// The window's way: the action becomes the SDL events a window would pump, and they go through
// the window's own translation.
class WindowDriver : public Driver {
  public:
    const char* Name() const override { return "window"; }
    void Deliver(const Action& a, engine::Runtime& rt, FlowInput& in) override {
        std::vector<SDL_Event> events;
        SDL_Event e{};
        switch (a.act) {
            case Act::Confirm:
            case Act::Escape:
            case Act::EscapeHeld:
                e.type = SDL_KEYDOWN;
                e.key.keysym.sym = a.act == Act::Confirm ? SDLK_RETURN : SDLK_ESCAPE;
                e.key.repeat = a.act == Act::EscapeHeld ? 1 : 0;
                events.push_back(e);
                break;
            case Act::Back:
                e.type = SDL_CONTROLLERBUTTONDOWN;
                e.cbutton.button = SDL_CONTROLLER_BUTTON_BACK;
                events.push_back(e);
                break;
            case Act::FocusLost:
                e.type = SDL_WINDOWEVENT;
                e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
                events.push_back(e);
                break;
            case Act::Close:
                e.type = SDL_QUIT;
                events.push_back(e);
                break;
            case Act::Click: {
                const engine::Vector2 at = Middle(rt, a.target);
                e.button.button = SDL_BUTTON_LEFT;
                e.button.x = static_cast<int>(at.x);
                e.button.y = static_cast<int>(at.y);
                e.type = SDL_MOUSEBUTTONDOWN;
                events.push_back(e);
                e.type = SDL_MOUSEBUTTONUP;
                events.push_back(e);
                break;
            }
        }
        for (const SDL_Event& ev : events) {
            sinkhole::TakeWindowEvent(&ev, engine::Screen::Width(), engine::Screen::Height(),
                                      engine::UiSystem::Of(rt), in);
        }
    }
};

// A way of running without a window (a browser page, a test): presses and widget events given
// as they are.
class DirectDriver : public Driver {
  public:
    const char* Name() const override { return "direct"; }
    void Deliver(const Action& a, engine::Runtime& rt, FlowInput& in) override {
        using T = engine::UiEvent::Type;
        if (a.act != Act::Click) {
            in.presses.push_back(kPressOf[static_cast<size_t>(a.act)]);
            return;
        }
        const engine::Vector2 at = Middle(rt, a.target);
        engine::UiSystem::Of(rt).QueueEvent({T::PointerDown, at.x, at.y});
        engine::UiSystem::Of(rt).QueueEvent({T::PointerUp, at.x, at.y});
    }
};

// One run of the game on the small map, its flow stepped frame by frame.
struct Road {
    Road(testing_support::MatchFixture& f, FlowSettings settings, Driver* driver) {
        rt = std::make_unique<engine::Runtime>(
            engine::RuntimeOptions{.assetDir = f.assets.str(), .seed = settings.seed});
        sinkhole::RegisterAllComponents(rt->content());
        rt->prefs().Open(f.data.str());
        flow = std::make_unique<Flow>(*rt, settings, nullptr, [this, driver](FlowInput& in) {
            if (pending && driver) {
                driver->Deliver(*pending, *rt, in);
            }
            pending.reset();
        });
    }
    FlowOutput Step(std::optional<Action> action = std::nullopt) {
        pending = std::move(action);
        last = flow->Step(kDt);
        trail.push_back(last.state);
        // A match, however play was pressed, is played in the mode of the run.
        if (last.state == FlowState::Countdown || last.state == FlowState::Match) {
            EXPECT_EQ(GameMode::SpeedRun, sinkhole::HoleLobbyManager::Instance().CurrentGameMode())
                << "frame " << trail.size();
        }
        return last;
    }
    // Frames until the flow stands in `state` (in the lobby: until it has started and is laid
    // out, which it is by the end of the frame it starts in).
    bool Reach(FlowState state) {
        for (int i = 0; i < kStateFrames && !last.quit; ++i) {
            if (last.state == state && (state != FlowState::Lobby || LobbyStarted())) {
                return true;
            }
            Step();
        }
        return false;
    }
    bool LobbyStarted() { return sinkhole::LobbyReady(*rt); }

    std::unique_ptr<engine::Runtime> rt;
    std::unique_ptr<Flow> flow;
    std::optional<Action> pending;
    FlowOutput last;
    std::vector<FlowState> trail;
};

// Where the road stands, what the player does there, and where that takes it.
struct Exit {
    FlowState at;
    Action action;
    FlowState next;
    int settingsOpen = -1;  // after it: 1 open, 0 closed, -1 either
    int questionOpen = -1;  // the lobby's quit question after it, as settingsOpen
    // A state shown on the way, for the frames a scene's load waits for.
    std::optional<FlowState> via = std::nullopt;
};

FlowSettings Watched() {
    FlowSettings s;
    s.mode = kRunMode;
    s.seed = 4;
    return s;
}

// Runs `exits` in order on a fresh run; returns the states after every frame.
std::vector<FlowState> Drive(testing_support::MatchFixture& f, Driver& driver,
                             const std::vector<Exit>& exits) {
    Road road(f, Watched(), &driver);
    road.Step();
    for (size_t i = 0; i < exits.size(); ++i) {
        const Exit& x = exits[i];
        SCOPED_TRACE(std::string(driver.Name()) + " exit " + std::to_string(i) + " from " +
                     sinkhole::FlowStateName(x.at));
        if (!road.Reach(x.at)) {
            ADD_FAILURE() << "never reached; stands in "
                          << sinkhole::FlowStateName(road.last.state);
            break;
        }
        road.Step(x.action);
        // A press that leaves the state shows within a few frames; one that keeps it, keeps it.
        for (int k = 0;
             k < 4 && (road.last.state == x.at || road.last.state == x.via) && x.next != x.at;
             ++k) {
            road.Step();
        }
        if (x.next == x.at) {
            road.Step();
            road.Step();
        }
        EXPECT_EQ(x.next, road.last.state) << sinkhole::FlowStateName(road.last.state);
        EXPECT_EQ(x.next == FlowState::Quit, road.last.quit);
        if (x.settingsOpen >= 0) {
            EXPECT_EQ(x.settingsOpen == 1, sinkhole::UISettingsPanel::IsOpen(*road.rt));
        }
        if (x.questionOpen >= 0) {
            const auto* question = sinkhole::LobbyQuitQuestion::Of(*road.rt);
            EXPECT_EQ(x.questionOpen == 1, question && question->open());
        }
        if (road.last.quit) {
            EXPECT_EQ(0, road.last.exitCode);
            break;
        }
    }
    return road.trail;
}

}  // namespace

// The whole road, lobby to match to end screen and back, and out, with Escape, a pad's Back and
// the focus leaving at every state, PLAY pressed by key and by click: the window's events and
// presses given as they are take every state to the same next one on the same frame, and
// either press plays the mode of --mode. Nothing but the lobby's question answered with quit, or
// the window closed, ends the run from the lobby or the end of a match.
TEST(Flow, TheRoadTakesTheSameExitsFromAWindowsEventsAndFromPresses) {
    testing_support::MatchFixture fixture(6, /*timerSeconds=*/2);
    using S = FlowState;
    const std::vector<std::vector<Exit>> scripts = {
        {
            {S::Lobby, {Act::Back}, S::Lobby},
            {S::Lobby, {Act::Confirm}, S::Loading},
            {S::Countdown, {Act::Escape}, S::Paused},
            {S::Paused, {Act::Escape}, S::Countdown},
            {S::Match, {Act::FocusLost}, S::Paused},
            {S::Paused, {Act::EscapeHeld}, S::Paused},
            {S::Paused, {Act::Back}, S::Match},
            {S::Ended, {Act::Back}, S::Ended},
            {S::EndScreen, {Act::Confirm}, S::Lobby},
            {S::Lobby, {Act::Click, "PlayButton"}, S::Loading},
            {S::Match, {Act::Escape}, S::Paused},
            {S::Paused, {Act::Click, "pauseLobby"}, S::Lobby, -1, -1, S::Match},
            {S::Lobby, {Act::Click, "SettingsButton"}, S::Lobby, 1},
            {S::Lobby, {Act::Escape}, S::Lobby, 0, 0},
            {S::Lobby, {Act::Escape}, S::Lobby, 0, 1},
            {S::Lobby, {Act::EscapeHeld}, S::Lobby, 0, 1},
            {S::Lobby, {Act::Escape}, S::Lobby, 0, 0},
            {S::Lobby, {Act::Escape}, S::Lobby, 0, 1},
            {S::Lobby, {Act::Confirm}, S::Quit},
        },
        {{S::Lobby, {Act::Confirm}, S::Loading}, {S::Loading, {Act::Escape}, S::Quit}},
        // A pause press that lands as the match ends, then Escape on the end screen: on to the
        // lobby, where the question is asked and its buttons answer.
        {
            {S::Lobby, {Act::Confirm}, S::Loading},
            {S::Ended, {Act::Escape}, S::Ended},
            {S::Ended, {Act::EscapeHeld}, S::Ended},
            {S::EndScreen, {Act::EscapeHeld}, S::EndScreen},
            {S::EndScreen, {Act::Escape}, S::Lobby},
            {S::Lobby, {Act::Escape}, S::Lobby, -1, 1},
            {S::Lobby, {Act::Click, "QuitNo"}, S::Lobby, -1, 0},
            {S::Lobby, {Act::Confirm}, S::Loading},
            {S::EndScreen, {Act::Back}, S::Lobby},
            {S::Lobby, {Act::Escape}, S::Lobby, -1, 1},
            {S::Lobby, {Act::Click, "QuitYes"}, S::Quit},
        },
        // The window's close button does not ask, also while the question is open.
        {{S::Lobby, {Act::Close}, S::Quit}},
        {{S::Lobby, {Act::Escape}, S::Lobby, -1, 1}, {S::Lobby, {Act::Close}, S::Quit}},
    };
    WindowDriver window;
    DirectDriver direct;
    for (size_t i = 0; i < scripts.size(); ++i) {
        SCOPED_TRACE("script " + std::to_string(i));
        const auto byWindow = Drive(fixture, window, scripts[i]);
        const auto byPresses = Drive(fixture, direct, scripts[i]);
        EXPECT_EQ(byWindow, byPresses);
        EXPECT_EQ(FlowState::Quit, byWindow.back());
    }
}

// A run nobody watches looks at every lobby for the same number of frames, plays each match to
// its settled end screen, goes back to the lobby once after the last and stops there.
TEST(Flow, AHeadlessRunPlaysItsRoundsAndStopsInTheLastLobby) {
    testing_support::MatchFixture fixture(6, /*timerSeconds=*/2);
    FlowSettings s = Watched();
    s.autopilot = true;
    s.unattended = true;
    s.rounds = 2;
    Road road(fixture, s, nullptr);
    struct Run {
        FlowState state;
        int frames;
    };
    std::vector<Run> runs;
    int reports = 0;
    for (int i = 0; i < 4 * kStateFrames && !road.last.quit; ++i) {
        road.Step();
        reports += road.last.reported ? 1 : 0;
        if (runs.empty() || runs.back().state != road.last.state) {
            runs.push_back({road.last.state, 0});
        }
        ++runs.back().frames;
    }
    using S = FlowState;
    const std::vector<S> road2 = {S::Lobby,     S::Loading,   S::Countdown, S::Match,     S::Ended,
                                  S::EndScreen, S::Lobby,     S::Loading,   S::Countdown, S::Match,
                                  S::Ended,     S::EndScreen, S::Lobby,     S::Quit};
    std::vector<S> seen;
    for (const Run& r : runs) {
        seen.push_back(r.state);
    }
    ASSERT_EQ(road2, seen);
    EXPECT_EQ(0, road.last.exitCode);
    EXPECT_EQ(2, reports);
    EXPECT_EQ("SpeedRun", road.flow->report()["mode"]);
    // Each visit plays the lobby's frames: the frame that presses play (or stops the run) reads
    // as the next state, and the frame that ends a match already reads as the lobby it leads to.
    EXPECT_EQ(sinkhole::kUnattendedLobbyFrames - 1, runs[0].frames);
    EXPECT_EQ(sinkhole::kUnattendedLobbyFrames, runs[6].frames);
    EXPECT_EQ(sinkhole::kUnattendedLobbyFrames, runs[12].frames);
}
