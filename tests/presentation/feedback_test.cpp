#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/game_world.h"
#include "core/game_manager.h"
#include "core/hole.h"
#include "core/match_events.h"
#include "engine/object/game_object.h"
#include "engine/platform/device.h"
#include "engine/platform/input.h"
#include "engine/platform/sound.h"
#include "engine/render/particle_system.h"
#include "engine/time/time.h"
#include "engine/ui/gui.h"
#include "engine/ui/text.h"
#include "presentation/developer_overlays.h"
#include "presentation/match_feedback.h"
#include "presentation/particles_on_complete.h"
#include "presentation/ui_text_thickness.h"
#include "presentation/vibration_utils.h"
#include "records/hole_lobby_manager.h"
#include "world/falling_object.h"

using namespace sinkhole;

namespace {

constexpr float kDt = 1.0f / 60.0f;

struct FeedbackTest : ::testing::Test, testing_support::GameWorld {
    int Vibrations() { return rt->Service<engine::Device>().vibrationCount; }
};

// Records what the game asked to hear.
struct HeardSounds : engine::SoundPlayer {
    std::vector<std::string> names;
    void Play(const std::string& name, float /*volume*/) override { names.push_back(name); }
    int Count(const std::string& name) const {
        return static_cast<int>(std::count(names.begin(), names.end(), name));
    }
};

}  // namespace

TEST_F(FeedbackTest, ThrottledVibrationsCountUnscaledTime) {
    VibrationUtils::lastVibration = 0.0f;
    rt->RunFrames(60, kDt);  // one second in: the first vibration is due just after it
    rt->Frame(0.05f);
    const struct {
        float gap;  // seconds of unscaled time since the last call
        int made;   // vibrations made by then
    } steps[] = {{0.0f, 1}, {0.5f, 1}, {0.6f, 2}, {1.5f, 3}};
    // Paused: game time stands still, unscaled time does not.
    engine::Time::SetTimeScale(0.0f);
    for (const auto& s : steps) {
        if (s.gap > 0.0f) {
            rt->Frame(s.gap);
        }
        VibrationUtils::StrongVibrate();
        EXPECT_EQ(s.made, Vibrations()) << "after " << s.gap << " s";
    }
    engine::Time::SetTimeScale(1.0f);
    // A custom gap: 0.2 s is enough for it, not for the default one.
    rt->Frame(0.3f);
    VibrationUtils::StrongVibrate();
    EXPECT_EQ(3, Vibrations());
    VibrationUtils::VibrateWithCustomMax(0.2f);
    EXPECT_EQ(4, Vibrations());
    // The pattern the scoring hole asks for plays nothing.
    VibrationUtils::Vibrate(VibrationUtils::VibrationType::Medium);
    EXPECT_EQ(4, Vibrations());
}

TEST_F(FeedbackTest, FrameTimeAverageAndItsReadout) {
    auto* fps = Add<FPSDisplay>("Fps");
    EXPECT_EQ("0.0 ms (0 fps)", FPSDisplay::Format(fps->deltaTime));
    rt->Frame(0.02f);
    EXPECT_NEAR(0.002f, fps->deltaTime, 1e-7f);
    EXPECT_EQ("2.0 ms (500 fps)", FPSDisplay::Format(fps->deltaTime));
    // The label: the screen's width, 2 % of its height tall, text 5 % of the height.
    const engine::Gui gui = engine::CollectGui(*rt, 720, 1280);
    ASSERT_EQ(1u, gui.labels().size());
    const engine::GuiLabel& l = gui.labels()[0];
    EXPECT_EQ(0, l.rect.x);
    EXPECT_EQ(0, l.rect.y);
    EXPECT_EQ(720, l.rect.width);
    EXPECT_EQ(25, l.rect.height);
    EXPECT_EQ(64, l.fontSize);
    EXPECT_EQ("2.0 ms (500 fps)", l.text);
    // Steady 60 frames a second: the average settles on the frame time.
    rt->RunFrames(200, kDt);
    EXPECT_EQ("16.7 ms (60 fps)", FPSDisplay::Format(fps->deltaTime));
}

TEST_F(FeedbackTest, TapsReadoutDropsTapsASecondOld) {
    auto* tps = Add<TapPerSecDisplay>("Tps");
    rt->input().SetTapsBegan(3);
    rt->Frame(kDt);
    rt->input().SetTapsBegan(0);
    EXPECT_EQ(3.0f, tps->tapsPerSecond);
    EXPECT_EQ("TPS 3.0)", TapPerSecDisplay::Format(tps->tapsPerSecond));
    rt->RunFrames(58, kDt);
    EXPECT_EQ(3.0f, tps->tapsPerSecond);  // not yet a second old
    rt->RunFrames(3, kDt);
    EXPECT_EQ(0.0f, tps->tapsPerSecond);
    EXPECT_TRUE(tps->taps.empty());
    // Exactly one second old counts as gone.
    TapPerSecDisplay direct;
    direct.Count(2, 5.0f);
    direct.Count(1, 5.5f);
    direct.Count(0, 6.0f);
    EXPECT_EQ(1.0f, direct.tapsPerSecond);
    const engine::Gui gui = engine::CollectGui(*rt, 720, 1280);
    ASSERT_EQ(1u, gui.labels().size());
    EXPECT_EQ(100, gui.labels()[0].rect.y);
}

TEST_F(FeedbackTest, PooledEffectRestartsItsWaitWhenEnabledAgain) {
    engine::GameObject* go = rt->CreateObject("Dust");
    go->SetActive(false);
    go->AddComponent<engine::ParticleSystem>()->duration = 1.0f;
    go->AddComponent<DisableParticlesOnComplete>();
    go->SetActive(true);
    rt->RunFrames(30, kDt);  // half-way
    go->SetActive(false);
    go->SetActive(true);
    rt->RunFrames(45, kDt);  // 1.25 s since the first enable, 0.75 s since the second
    EXPECT_TRUE(go->activeSelf());
    rt->RunFrames(20, kDt);
    EXPECT_FALSE(go->activeSelf());
}

TEST_F(FeedbackTest, OneOffEffectIsDestroyedAfterItsDuration) {
    engine::GameObject* go = rt->CreateObject("Burst");
    auto* ps = go->AddComponent<engine::ParticleSystem>();
    ps->duration = 0.5f;
    ps->burst = 12;
    go->AddComponent<DestroyParticlesOnComplete>();
    engine::ObjectRef<engine::GameObject> ref(go);
    rt->Frame(kDt);
    EXPECT_EQ(12u, ps->particles().size());  // played on its first after-update step
    rt->RunFrames(25, kDt);
    EXPECT_TRUE(ref);
    rt->RunFrames(10, kDt);
    EXPECT_FALSE(ref);
}

TEST_F(FeedbackTest, TextThicknessCopiesItsTargetOrLeavesItsOwnText) {
    auto* shown = Add<engine::Text>("Shown");
    shown->text = "12 pts";
    auto* under = Add<engine::Text>("Under");
    under->text = "own";
    auto* copy = under->gameObject().AddComponent<UITextThickness>();
    rt->Frame(kDt);
    EXPECT_EQ("own", under->text);  // no target
    copy->target.Reset(shown);
    rt->Frame(kDt);
    EXPECT_EQ("12 pts", under->text);
    shown->text = "13 pts";
    rt->Frame(kDt);
    EXPECT_EQ("13 pts", under->text);
}

// The match's feedback hears the player's swallows by grade and its level-ups, and nothing at
// all while the run leaves feedback off.
TEST_F(FeedbackTest, SwallowsAndLevelUpsAreHeardOnlyWithFeedbackOn) {
    HeardSounds heard;
    engine::Sound::Install(&heard);
    Add<GameManager>("GameManager");
    Add<MatchFeedback>("Feedback");
    Hole* player = MakeHole(true);
    FallingObject* big = Add<FallingObject>("Car");
    big->SetSizeRequired(7);
    Advance(0.1f);

    const auto swallow = [&big](Hole& by) {
        MatchEvents::Send(match_event::Swallowed{by.isLocalPlayer, big->SizeRequired(),
                                                 by.transform().position()});
    };
    swallow(*player);
    player->OnSizeChangeHandler(2);
    Advance(0.1f);
    EXPECT_TRUE(heard.names.empty());  // nor is it kept for later: one pop below

    rt->Service<FeedbackSwitch>().on = true;
    Advance(0.1f);
    swallow(*player);
    Hole* bot = MakeHole(false, {30, 0, 0});
    swallow(*bot);  // a bot's swallow raises dust but makes no pop
    player->OnSizeChangeHandler(3);
    rt->Frame(kDt);
    EXPECT_EQ(1, heard.Count("pop_07"));
    EXPECT_EQ(1, heard.Count("level_up"));
    EXPECT_EQ(2u, heard.names.size());
    int dust = 0;
    for (auto* ps : rt->FindObjectsOfType<engine::ParticleSystem>()) {
        dust += ps->gameObject().GetComponent<DisableParticlesOnComplete>() ? 1 : 0;
    }
    EXPECT_EQ(2, dust);
    engine::Sound::Install(nullptr);
}

// The end's fanfare: the winner's for first place, and the clearance run's whatever its place
// once anything was swallowed; a run that swallowed nothing hears the loser's.
TEST_F(FeedbackTest, TheEndsFanfareFollowsThePlaceAndTheMode) {
    const struct {
        GameMode mode;
        float cleared;  // share of the map swallowed at the end
        const char* heard;
    } cases[] = {
        {GameMode::Timer, 0.5f, "fanfare_lose"},
        {GameMode::BattleRoyale, 0.5f, "fanfare_lose"},
        {GameMode::SpeedRun, 0.5f, "fanfare_win"},
        {GameMode::SpeedRun, 0.0f, "fanfare_lose"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(HoleLobbyManager::ModeName(c.mode)) + " " +
                     std::to_string(c.cleared));
        testing_support::GameWorld w;  // a match of its own, current while it lasts
        HeardSounds heard;
        engine::Sound::Install(&heard);
        w.rt->Service<FeedbackSwitch>().on = true;
        HoleLobbyManager::Instance().SetCurrentGameMode(c.mode);
        GameManager* gm = w.Add<GameManager>("GameManager");
        w.Add<MatchFeedback>("Feedback");
        Hole* player = w.MakeHole(true);
        Hole* bot = w.MakeHole(false, {30, 0, 0});
        w.Advance(0.1f);
        bot->CmdAddPoints(50);  // the player is second
        gm->nbPointsInMapMax = 100.0f;
        gm->nbPointsInMapCurrent = 100.0f * (1.0f - c.cleared);
        switch (c.mode) {
            case GameMode::Timer:
                gm->EndGameTimeUp(*player);
                break;
            case GameMode::BattleRoyale:
                gm->EndGameBattleRoyale("", engine::Color::White(), 2, false);
                break;
            default:
                gm->EndGameSpeedRun();
        }
        EXPECT_EQ(2, gm->Result() ? gm->Result()->place : 0);
        w.rt->Frame(kDt);
        EXPECT_EQ(1, heard.Count(c.heard));
        engine::Sound::Install(nullptr);
    }
}
