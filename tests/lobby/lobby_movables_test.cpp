/*
 * Runs the lobby's traffic and its standing figures on a real runtime with the game's own assets.
 * Street builds one straight path, a pool of pedestrians, a pool of cars and the LobbyMovables
 * that draws from both, and the tests then either let time pass frame by frame or call Spawn
 * directly. Seeds are fixed, so each random draw repeats from run to run. The figures of the last
 * test need no street and are put together by hand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/components.h"
#include "engine/motion/animation_player.h"
#include "engine/motion/spline_follower.h"
#include "engine/motion/spline_path.h"
#include "engine/object/game_object.h"
#include "engine/runtime.h"
#include "engine/scene/content.h"
#include "engine/scene/prefab.h"
#include "lobby/lobby_movables.h"
#include "lobby/random_character.h"
#include "world/moving_car.h"
#include "world/object_pool.h"
#include "world/walking_character.h"

using engine::GameObject;
using sinkhole::LobbyMovables;
using sinkhole::MovingCar;
using sinkhole::ObjectPool;
using sinkhole::WalkingCharacter;

namespace {

constexpr float kFrame = 1.0f / 60;

// The lobby's street with the game's own traffic templates, on one path so long that nothing
// reaches its end unless a test sends it there.
struct Street {
    // Owns every object in the street; the pointers below are borrowed from it and are valid only
    // as long as it lives.
    std::unique_ptr<engine::Runtime> rt;
    ObjectPool* people = nullptr;
    ObjectPool* cars = nullptr;
    LobbyMovables* movables = nullptr;

    explicit Street(unsigned long long seed) {
        rt = std::make_unique<engine::Runtime>(
            engine::RuntimeOptions{.assetDir = SINKHOLE_ASSET_DIR, .seed = seed});
        // Must come before the pools are filled, since the traffic templates are built from
        // registered components.
        sinkhole::RegisterAllComponents(rt->content());
        auto* path = rt->CreateObject("Path")->AddComponent<engine::SplinePath>();
        path->SetPoints({{0, 0, 0}, {5000, 0, 0}});
        people = Pool("prefabs/traffic/pedestrian.json");
        cars = Pool("prefabs/traffic/moving_car.json");
        GameObject* go = rt->CreateObject("LobbyMovables");
        // The object stays inactive until its pools and paths are set, so LobbyMovables never
        // becomes active with empty references. Pool below follows the same order for its prefab
        // and size.
        go->SetActive(false);
        movables = go->AddComponent<LobbyMovables>();
        movables->references.walkingCharacterPool.Reset(people);
        movables->references.movingCarPool.Reset(cars);
        movables->references.characterSplines = {path};
        movables->references.carSplines = {path};
        go->SetActive(true);
    }
    ObjectPool* Pool(const std::string& prefab) {
        GameObject* go = rt->CreateObject(prefab);
        go->SetActive(false);
        auto* pool = go->AddComponent<ObjectPool>();
        pool->m_prefab = engine::Prefab::FromJson(prefab, {{"prefab", prefab}});
        pool->reallocationSize = 6;
        go->SetActive(true);
        return pool;
    }
    void Advance(float seconds) {
        // Rounds to whole frames, because 1/60 is not exact in a float and cutting off could lose
        // one: 6.1 seconds become 366 frames.
        rt->RunFrames(static_cast<int>(std::lround(seconds / kFrame)), kFrame);
    }
    // Counts the active copies in the pools themselves, as a check on MovingCount that does not
    // depend on LobbyMovables.
    int Active() const {
        int n = 0;
        for (const ObjectPool* pool : {people, cars}) {
            for (const auto& slot : pool->m_pool) {
                n += slot->activeSelf() ? 1 : 0;
            }
        }
        return n;
    }
};

// Returns the index of the active look, or -1 when none is active. A second active look is
// reported with EXPECT, since ASSERT cannot be used in a function that returns a value.
int ShownIndex(const std::vector<engine::ObjectRef<GameObject>>& looks) {
    int shown = -1;
    for (size_t i = 0; i < looks.size(); ++i) {
        if (looks[i]->activeSelf()) {
            EXPECT_EQ(-1, shown) << "one look at a time";
            shown = static_cast<int>(i);
        }
    }
    return shown;
}

}  // namespace

TEST(LobbyMovables, FirstTravellerLeavesThreeToSixSecondsAfterTheStart) {
    std::set<int> frames;
    for (unsigned long long seed = 1; seed <= 8; ++seed) {
        Street street(seed);
        int frame = 0;
        // The limit of 1000 frames, about 16.7 seconds, keeps a lobby that never spawns from
        // hanging the test; the upper bound below then fails.
        while (street.movables->MovingCount() == 0 && frame < 1000) {
            street.rt->Frame(kFrame);
            ++frame;
        }
        const float at = static_cast<float>(frame) * kFrame;
        EXPECT_GE(at, 3.0f) << "seed " << seed;
        // Two frames of slack, because the start and the end of the wait both fall on frame
        // borders.
        EXPECT_LE(at, 6.0f + 2 * kFrame) << "seed " << seed;
        EXPECT_EQ(1, street.Active());
        frames.insert(frame);
    }
    // Asks for at least five different waits among the eight seeds, so a few may coincide.
    EXPECT_GT(frames.size(), 4u) << "the wait is drawn anew for every lobby";
}

TEST(LobbyMovables, SixOnTheirWaySpawnNothingMoreUntilOneReachesItsEnd) {
    Street street(3);
    // Long enough to fill all places, yet too short for a car to finish: at speed 15 it covers
    // 1350 of the path's 5000 units.
    street.Advance(90.0f);
    ASSERT_EQ(LobbyMovables::kMaxMoving, street.movables->MovingCount());
    EXPECT_EQ(LobbyMovables::kMaxMoving, street.Active());

    // One reaches the end of its path: it goes back to its pool and frees its place.
    GameObject* first = street.movables->currentMovingObjects.front().Get();
    // Stops just short of the end, about 0.05 units away, so that the follower's own step in the
    // next frame crosses it and sets off the return to the pool. A car moves 0.25 units in a
    // frame.
    first->GetComponent<engine::SplineFollower>()->SetPercent(0.99999f);
    street.rt->Frame(kFrame);
    EXPECT_FALSE(first->activeSelf());
    EXPECT_EQ(LobbyMovables::kMaxMoving - 1, street.movables->MovingCount());
    // The longest wait of 6 seconds plus a little, so the free place is sure to be taken again.
    street.Advance(6.1f);
    EXPECT_EQ(LobbyMovables::kMaxMoving, street.movables->MovingCount());
    EXPECT_EQ(LobbyMovables::kMaxMoving, street.Active());

    // Copies given back to their pools by someone else hold no place either.
    street.people->ResetAll();
    street.cars->ResetAll();
    EXPECT_EQ(0, street.movables->MovingCount());
    street.Advance(6.1f);
    EXPECT_GT(street.movables->MovingCount(), 0) << "the turns spawn again";
}

// Every draw covers its whole range: each look and walk style, each car body, the sideways
// offsets within their bounds; every trip starts at its path's start, going forward.
TEST(LobbyMovables, TravellersDrawEveryLookAndKeepToTheirLanes) {
    Street street(11);
    std::set<int> looks, bodies;
    std::set<std::string> styles;
    for (int i = 0; i < 80; ++i) {
        // No frame runs between the spawns, so every follower is still at the start of its path.
        // With 80 travellers out at once, one of the pools must hand out at least 40 and so grow
        // well beyond its step of 6.
        GameObject* go = street.movables->Spawn();
        ASSERT_NE(nullptr, go);
        auto* follower = go->GetComponent<engine::SplineFollower>();
        EXPECT_EQ(0.0f, follower->percent());
        EXPECT_GT(follower->speed(), 0.0f);
        // The component found tells which pool the traveller came from, and a traveller without a
        // WalkingCharacter must be a car.
        if (auto* w = go->GetComponent<WalkingCharacter>()) {
            looks.insert(ShownIndex(w->references.skins));
            styles.insert(w->references.animator->Controller());
            const float x = w->references.objectTransform->transform().localPosition().x;
            EXPECT_LE(std::abs(x), 1.5f);
            EXPECT_FALSE(w->CanFall());
        } else {
            auto* car = go->GetComponent<MovingCar>();
            ASSERT_NE(nullptr, car);
            bodies.insert(ShownIndex(car->references.skins));
            EXPECT_EQ(15.0f, follower->speed());
            EXPECT_FALSE(car->CanFall());
        }
    }
    EXPECT_EQ((std::set<int>{0, 1, 2, 3}), looks);
    EXPECT_EQ((std::set<int>{0, 1, 2, 3}), bodies);
    EXPECT_EQ(2u, styles.size());
    // Eighty is far above kMaxMoving: the limit is kept by the timed turns, not by Spawn.
    EXPECT_EQ(80, street.movables->MovingCount()) << "Spawn itself keeps no count";
}

// A figure with `looks` looks and `clips` clips shows one look and plays one clip; over many
// lobbies every one of them comes up.
TEST(RandomCharacter, StandingFiguresShowOneOfTheirLooksAndClips) {
    struct Case {
        int looks;
        int clips;
    };
    for (const Case c : {Case{1, 1}, Case{2, 3}, Case{4, 2}}) {
        std::set<int> shown;
        std::set<std::string> played;
        // One lobby shows a single draw, so the sets are gathered over forty seeds, enough for
        // each of up to four looks to turn up.
        for (unsigned long long seed = 1; seed <= 40; ++seed) {
            engine::Runtime rt(
                engine::RuntimeOptions{.assetDir = SINKHOLE_ASSET_DIR, .seed = seed});
            GameObject* root = rt.CreateObject("Figure");
            root->SetActive(false);
            auto* skin = root->AddComponent<sinkhole::RandomSkinCharacter>();
            auto* anim = root->AddComponent<sinkhole::RandomAnimationCharacter>();
            anim->references.animator.Reset(root->AddComponent<engine::AnimationPlayer>());
            for (int i = 0; i < c.looks; ++i) {
                GameObject* look = rt.CreateObject("Look" + std::to_string(i));
                look->transform().SetParent(&root->transform(), false);
                skin->references.skins.emplace_back(look);
            }
            for (const char* clip :
                 {"animations/idle.json", "animations/walk.json", "animations/run.json"}) {
                // Takes the first clips of the list up to the case's number; a case with 2 clips
                // gets idle and walk.
                if (static_cast<int>(anim->references.animations.size()) < c.clips) {
                    anim->references.animations.push_back(clip);
                }
            }
            // Activated only after looks, clips and player are in place, and given one frame
            // before the choices are read.
            root->SetActive(true);
            rt.Frame(kFrame);
            shown.insert(ShownIndex(skin->references.skins));
            played.insert(anim->references.animator->Controller());
        }
        EXPECT_EQ(static_cast<size_t>(c.looks), shown.size()) << c.looks << " looks";
        // A figure with no look shown would add -1 and could hide a look that never came up: with
        // two looks, {-1, 0} also has size 2.
        EXPECT_FALSE(shown.contains(-1));
        EXPECT_EQ(static_cast<size_t>(c.clips), played.size()) << c.clips << " clips";
    }
}
