#include <gtest/gtest.h>

#include <algorithm>

#include "app/components.h"
#include "common/match_fixture.h"
#include "core/game_manager.h"
#include "core/hole.h"
#include "engine/platform/prefs.h"
#include "engine/runtime.h"
#include "engine/scene/scene.h"
#include "presentation/ui_manager.h"
#include "records/hole_lobby_manager.h"
#include "world/battle_royal_bot_hole.h"
#include "world/bot_hole.h"
#include "world/falling_object.h"

using namespace sinkhole;

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr int kFrameLimit = 60 * 60;

// What a match is made of when play begins.
struct Census {
    size_t objects = 0;
    size_t holes = 0;
    size_t registered = 0;  // player ids handed out
    size_t bots = 0;
    size_t fallingObjects = 0;
    float mapPoints = 0.0f;
    int botsOnPlayer = 0;

    bool operator==(const Census&) const = default;
};

void PrintTo(const Census& c, std::ostream* os) {
    *os << "{objects " << c.objects << ", holes " << c.holes << ", registered " << c.registered
        << ", bots " << c.bots << ", falling " << c.fallingObjects << ", points " << c.mapPoints
        << ", on player " << c.botsOnPlayer << "}";
}

Census Take(engine::Runtime& rt, GameManager& gm) {
    Census c;
    c.objects = rt.Objects().size();
    c.holes = gm.Holes().size();
    c.registered = gm.currentHoles.size();
    c.bots = rt.FindObjectsOfType<BotHole>().size();
    c.fallingObjects = gm.FallingObjects().size();
    c.mapPoints = gm.NbPointsInMapMax();
    c.botsOnPlayer = BattleRoyalBotHole::nbTargetPlayer;
    return c;
}

// Plays the loaded match to its end screen; the census is taken when play begins.
Census PlayToTheEnd(engine::Runtime& rt) {
    Census placed;
    bool counted = false;
    for (int frame = 0; frame < kFrameLimit; ++frame) {
        rt.Frame(kDt);
        GameManager* gm = GameManager::Instance();
        if (!gm) {
            ADD_FAILURE() << "no match controller";
            break;
        }
        if (!counted && gm->Phase() == MatchPhase::Playing) {
            counted = true;
            placed = Take(rt, *gm);
        }
        if (gm->Phase() == MatchPhase::EndScreenShown) {
            return placed;
        }
    }
    ADD_FAILURE() << "the match did not reach its end screen";
    return placed;
}

}  // namespace

enum class Again { UnloadThenLoad, LoadInsideAFrame };

// Playing again, whether the windowed run's way (every scene unloaded, then the match scene
// loaded between two frames) or the match controller's from inside a frame (a single-mode load
// of the match scene, as a button does), builds the match from nothing of the last one.
TEST(MatchAgain, TheSecondMatchInheritsNothingFromTheFirst) {
    testing_support::MatchFixture fixture(6, /*timerSeconds=*/1);
    for (const Again again : {Again::UnloadThenLoad, Again::LoadInsideAFrame}) {
        SCOPED_TRACE(static_cast<int>(again));
        engine::RuntimeOptions ro;
        ro.assetDir = fixture.assets.str();
        ro.seed = 3;
        engine::Runtime rt(ro);
        RegisterAllComponents(rt.content());
        rt.prefs().Open(fixture.data.str());
        for (const GameMode mode : {GameMode::Timer}) {
            HoleLobbyManager::Instance().SetCurrentGameMode(mode);
            ASSERT_NE(nullptr, rt.scenes().LoadScene("Game"));
            const Census first = PlayToTheEnd(rt);
            EXPECT_EQ(20u, first.holes);
            EXPECT_EQ(19u, first.bots);

            std::vector<engine::ObjectRef<engine::GameObject>> lastMatch;
            for (const auto& go : rt.Objects()) {
                lastMatch.emplace_back(go.get());
            }
            GameManager* last = GameManager::Instance();
            switch (again) {
                case Again::UnloadThenLoad:
                    for (engine::Scene* scene : rt.scenes().LoadedScenes()) {
                        rt.scenes().UnloadScene(scene);
                    }
                    ASSERT_NE(nullptr, rt.scenes().LoadScene("Game"));
                    break;
                case Again::LoadInsideAFrame:
                    // Asked for in one frame, the load is made in the next and the last match
                    // ends with that frame.
                    last->Invoke("again", 0.0f, [last] { last->ReloadGame(); });
                    rt.RunFrames(2, kDt);
                    break;
            }
            // The new match plays its first frame (or the rest of it) alone.
            EXPECT_EQ(0, std::count_if(lastMatch.begin(), lastMatch.end(),
                                       [](const auto& go) { return static_cast<bool>(go); }));
            const Census second = PlayToTheEnd(rt);
            EXPECT_EQ(first, second);
            EXPECT_EQ(1u, rt.FindObjectsOfType<GameManager>(true).size());
            EXPECT_EQ(1u, rt.FindObjectsOfType<UIManager>(true).size());
        }
    }
}
