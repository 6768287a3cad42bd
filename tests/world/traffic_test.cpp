/*
 * Tests for the moving traffic of the arena: pedestrians and cars that follow a closed path, turn
 * into falling bodies and are put back or taken away. Small factories build a pedestrian and a car
 * prefab in code, and the fixture supplies a fresh lobby state, a match controller and the path.
 * Some tests instantiate one mover and drive its listener through the body's FallingObject,
 * checking follower, physics flags and log lines. Others build a whole arena, with both catalogues
 * and the spawner, and either run the clock or draw random spawn parameters from it.
 */
#include <algorithm>
#include <memory>

#include <gtest/gtest.h>

#include "common/game_world.h"
#include "core/game_manager.h"
#include "engine/motion/animation_player.h"
#include "engine/motion/spline_follower.h"
#include "engine/motion/spline_path.h"
#include "engine/physics/layers.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/shape_colliders.h"
#include "engine/scene/prefab.h"
#include "records/hole_lobby_manager.h"
#include "world/car_manager.h"
#include "world/characters_manager.h"
#include "world/falling_object.h"
#include "world/moving_car.h"
#include "world/net_spawner_manager.h"
#include "world/walking_character.h"

using engine::GameObject;
using engine::SplineFollower;
using sinkhole::FallingObject;
using sinkhole::MovingCar;
using sinkhole::WalkingCharacter;
using GameMode = sinkhole::HoleLobbyManager::GameMode;

namespace {

GameObject* Child(GameObject& parent, const char* name) {
    GameObject* go = engine::Runtime::Get().CreateObject(name);
    go->transform().SetParent(&parent.transform(), false);
    return go;
}

// The swallowable part of a mover: a kinematic body with a trigger collider.
GameObject* Body(GameObject& parent, const char* name) {
    GameObject* body = Child(parent, name);
    auto* rb = body->AddComponent<engine::Rigidbody>();
    rb->isKinematic = true;
    body->AddComponent<engine::CapsuleCollider>()->isTrigger = true;
    body->AddComponent<FallingObject>();
    return body;
}

// A pedestrian with two looks and two walk styles (1.5 and 2.5 units a second).
std::shared_ptr<engine::Prefab> Pedestrian() {
    return engine::Prefab::FromFactory("Pedestrian", [](GameObject& root) {
        // The root is switched off while its parts are added and its references filled, and
        // switched on last, so that activation finds a fully wired object.
        root.SetActive(false);
        auto* w = root.AddComponent<WalkingCharacter>();
        auto* follower = root.AddComponent<SplineFollower>();
        follower->wrapMode = SplineFollower::Wrap::Loop;
        GameObject* body = Body(root, "Body");
        // Both looks hang under the body, not the root, so they go along when the body leaves the
        // path and falls.
        GameObject* figure = Child(*body, "Figure");
        w->references.animator.Reset(figure->AddComponent<engine::AnimationPlayer>());
        w->references.skins = {Child(*figure, "Look0"), Child(*figure, "Look1")};
        w->references.animations = {{1.5f, ""}, {2.5f, ""}};
        w->references.splineController.Reset(follower);
        w->references.objectTransform.Reset(body);
        root.SetActive(true);
    });
}

// A car with two bodies, each swallowable on its own.
std::shared_ptr<engine::Prefab> Car(bool withBody = true) {
    // `withBody` is captured by value because the factory function can run after Car() has
    // returned.
    return engine::Prefab::FromFactory("Car", [withBody](GameObject& root) {
        root.SetActive(false);
        auto* car = root.AddComponent<MovingCar>();
        auto* follower = root.AddComponent<SplineFollower>();
        follower->wrapMode = SplineFollower::Wrap::Loop;
        car->references.splineController.Reset(follower);
        for (const char* name : {"Sedan", "Van"}) {
            // Without a body the child still gets a FallingObject, so such a car has something to
            // listen to but no rigidbody or collider to switch over.
            GameObject* b = withBody ? Body(root, name) : Child(root, name);
            if (!withBody) {
                b->AddComponent<FallingObject>();
            }
            car->references.skins.emplace_back(b);
        }
        root.SetActive(true);
    });
}

// A struct keeps the members public, which lets the free function ExpectWaves use the fixture.
// GameWorld is a base, so it is built before `gm`, whose initializer already calls Add.
struct TrafficTest : ::testing::Test, testing_support::GameWorld {
    sinkhole::GameManager* gm = Add<sinkhole::GameManager>("GameManager");
    engine::SplinePath* path = nullptr;

    void SetUp() override {
        // The lobby manager outlives a single test, so it is reset here and given a mode;
        // otherwise a mode set by one test would carry over into the next.
        sinkhole::HoleLobbyManager::ResetInstance().SetCurrentGameMode(GameMode::Timer);
        path = Add<engine::SplinePath>("Loop");
        path->SetPoints({{0, 0, 0}, {40, 0, 0}, {40, 0, 40}, {0, 0, 40}});
        path->closed = true;
    }
    // Builds the arena switched off and activates it once paths, prefabs and `maxCount` are set.
    // Catalogue and spawner share the same prefab objects, so look, style and body indices drawn
    // from the catalogue fit what the spawner creates.
    sinkhole::NetSpawnerManager* Spawner(int maxCount) {
        GameObject* arena = rt->CreateObject("Arena");
        arena->SetActive(false);
        auto* people = arena->AddComponent<sinkhole::CharactersManager>();
        people->references.splines = {path};
        people->references.characterPrefab = Pedestrian();
        auto* cars = arena->AddComponent<sinkhole::CarManager>();
        cars->references.splines = {path};
        cars->references.carPrefab = Car();
        auto* spawner = arena->AddComponent<sinkhole::NetSpawnerManager>();
        spawner->maxCount = maxCount;
        spawner->walkingCharacterPre = people->references.characterPrefab;
        spawner->movingCarPre = cars->references.carPrefab;
        arena->SetActive(true);
        return spawner;
    }
    template <class T>
    size_t Count() const {
        return rt->FindObjectsOfType<T>().size();
    }
    // Returns a pedestrian already prepared and on the path, at style 0 (1.5 units a second). A
    // test that needs another style or direction sets it afterwards.
    WalkingCharacter* Walker() {
        auto* w = rt->Instantiate(*Pedestrian(), {}, {})->GetComponent<WalkingCharacter>();
        w->ResetObject();
        w->SetAnimationIndex(0);
        w->SetSpline(path);
        return w;
    }
};

// With maxCount 3: nothing before five seconds, then `waves` waves of one pedestrian and one car.
void ExpectWaves(TrafficTest& t, GameMode mode, size_t waves) {
    // The mode replaces the Timer set in SetUp and has to be in place before the spawner exists
    // and the countdown ends.
    sinkhole::HoleLobbyManager::Instance().SetCurrentGameMode(mode);
    t.Spawner(3);
    t.gm->OnCountdownComplete();
    t.Advance(4.9f);
    EXPECT_EQ(0u, t.Count<WalkingCharacter>());
    // The clock now stands at 24.9 seconds: late enough for all four waves, and the exact counts
    // below also show that no fifth has come.
    t.Advance(20.0f);
    EXPECT_EQ(waves, t.Count<WalkingCharacter>());
    EXPECT_EQ(waves, t.Count<MovingCar>());
    // Two truth values are compared: with 4 waves the line "4" must be logged exactly once, while
    // with 0 waves any count other than one passes.
    EXPECT_EQ(waves == 4, std::count(t.log->lines.begin(), t.log->lines.end(), "4") == 1);
    // Spawned traffic is on its way, each mover swallowable through its listener.
    for (auto* w : t.rt->FindObjectsOfType<WalkingCharacter>()) {
        // ASSERT_NE leaves only this helper, which must therefore return void. With 0 waves there
        // is no pedestrian and the loop body does not run.
        ASSERT_NE(nullptr, w->Falling());
        EXPECT_FALSE(w->Falling()->CanRespawn());
        EXPECT_EQ(t.path, w->Spline());
    }
}

TEST_F(TrafficTest, SpawnerMakesMaxCountPlusOneWavesFromFiveSeconds) {
    ExpectWaves(*this, GameMode::Timer, 4);
}

TEST_F(TrafficTest, SpawnerMakesNoTrafficInAClearanceRun) {
    ExpectWaves(*this, GameMode::SpeedRun, 0);
}

TEST_F(TrafficTest, PedestrianFallsAndIsPutBackOnlyWhenReleasedAboveGround) {
    WalkingCharacter* w = Walker();
    w->SetXOffset(1.0f);
    rt->RunFrames(30, 1.0f / 60.0f);
    auto* follower = w->references.splineController.Get();
    GameObject* body = w->references.objectTransform.Get();
    auto* rb = body->GetComponent<engine::Rigidbody>();
    auto* collider = body->GetComponent<engine::CapsuleCollider>();
    // The next check compares the whole log, so lines from the set-up and the walking frames must
    // go first.
    log->lines.clear();

    w->Falling()->SetFallable(true);
    EXPECT_EQ((std::vector<std::string>{
                  "OnFallableStateChange called. Current _canFall: False, New state: True",
                  "_canFall updated to: True"}),
              log->lines);
    // Falling hands the body from the path to physics: the follower loses its path and stops, and
    // the body becomes dynamic with a solid collider.
    EXPECT_EQ(nullptr, follower->spline());
    EXPECT_FALSE(follower->enabled());
    EXPECT_FALSE(rb->isKinematic);
    EXPECT_FALSE(collider->isTrigger);

    struct Release {
        float height;
        bool backOnPath;
    };
    // The two heights bracket the limit for being put back: released at -0.6 the body goes on
    // falling, at -0.4 it returns to the path. The failing case comes first because it leaves the
    // pedestrian off the path, ready for the second.
    for (const Release r : {Release{-0.6f, false}, Release{-0.4f, true}}) {
        // The height must be set before the release, which judges it. The sideways 3 differs from
        // the offset of 1, so the local x check below proves that the body was really moved back.
        body->transform().SetPosition({3, r.height, 3});
        w->Falling()->SetFallable(false);
        EXPECT_EQ(r.backOnPath, follower->enabled()) << r.height;
        EXPECT_EQ(r.backOnPath, follower->spline() == path) << r.height;
        EXPECT_EQ(r.backOnPath, rb->isKinematic) << r.height;
        EXPECT_EQ(r.backOnPath, collider->isTrigger) << r.height;
        if (r.backOnPath) {
            EXPECT_FLOAT_EQ(1.0f, body->transform().localPosition().x);
            EXPECT_FLOAT_EQ(0.0f, body->transform().localPosition().y);
        } else {
            // Still falling: the next release is not a repeat of this one.
            w->Falling()->SetFallable(true);
        }
    }
    // The last release left the state at false, so another false is a repeat and must end early.
    log->lines.clear();
    w->Falling()->SetFallable(false);
    EXPECT_EQ("Early return due to state match", log->lines.back());
}

TEST_F(TrafficTest, WalkingBackwardsGivesTheFollowerANegativeSpeed) {
    WalkingCharacter* w = Walker();
    w->SetWalkDirection(-1);
    w->SetAnimationIndex(1);
    // Direction -1 times the 2.5 of style 1 gives -2.5; the sign carries the direction.
    EXPECT_FLOAT_EQ(-2.5f, w->references.splineController->speed());
    w->SetSkinIndex(1);
    EXPECT_FALSE(w->references.skins[0]->activeSelf());
    EXPECT_TRUE(w->references.skins[1]->activeSelf());
}

TEST_F(TrafficTest, CarFallsOnceForRepeatedCallsAndDropsOneListenerWhenDisabled) {
    auto* car = rt->Instantiate(*Car(), {}, {})->GetComponent<MovingCar>();
    // Index 1 is "Van", the second name in the factory's list. It is chosen before the reset so
    // that the car listens to that body.
    car->SetSkinIndex(1);
    car->ResetObject();
    car->ResetObject();
    // Each reset adds a listener without removing the earlier one, so two resets give 2. Disabling
    // the car below takes off one, which leaves 1.
    EXPECT_EQ(2, car->Subscriptions());
    car->SetSpeed(15.0f);
    car->SetSpline(path);
    FallingObject* van = car->Falling();
    ASSERT_EQ("Van", van->gameObject().name());
    auto* follower = car->references.splineController.Get();

    van->SetFallable(true);
    EXPECT_TRUE(car->CanFall());
    EXPECT_EQ(nullptr, follower->spline());
    EXPECT_FALSE(van->gameObject().GetComponent<engine::Rigidbody>()->isKinematic);
    // A repeat changes nothing: put back by hand, the car stays on its path.
    follower->SetSpline(path);
    van->SetFallable(true);
    EXPECT_EQ(path, follower->spline());
    EXPECT_TRUE(follower->enabled());

    car->gameObject().SetActive(false);
    EXPECT_EQ(1, car->Subscriptions());
    EXPECT_EQ(1u, van->OnFallableStateChange.size());

    // A car without a body says so and is prepared as far as it can be.
    log->lines.clear();
    rt->Instantiate(*Car(false), {}, {})->GetComponent<MovingCar>()->ResetObject();
    EXPECT_EQ((std::vector<std::string>{"KON"}), log->lines);
}

TEST_F(TrafficTest, DisableObjectHidesTheCarrierOfTrafficAndElseTheObject) {
    WalkingCharacter* w = Walker();
    w->Falling()->DisableObject();
    // The root is hidden while the body's own flag stays on: activeSelf() reads an object's own
    // switch, not its parent's. The crate has no carrier, so it is switched off itself.
    EXPECT_FALSE(w->gameObject().activeSelf());
    EXPECT_TRUE(w->Falling()->gameObject().activeSelf());

    GameObject* crate = rt->CreateObject("Crate");
    auto* fo = crate->AddComponent<FallingObject>();
    fo->DisableObject();
    EXPECT_FALSE(crate->activeSelf());
}

TEST_F(TrafficTest, SwallowedTrafficDoesNotComeBack) {
    WalkingCharacter* w = Walker();
    Advance(0.1f);
    FallingObject* fo = w->Falling();
    fo->DestroyObject();
    // Waits one second beyond the respawn delay, so a respawn, if one were due, would already have
    // shown.
    Advance(FallingObject::DELAY_TO_RESPAWN + 1.0f);
    EXPECT_TRUE(fo->IsDestroyed());
    EXPECT_FALSE(fo->gameObject().activeSelf());
}

TEST_F(TrafficTest, RandomSpawnParametersStayInTheirRanges) {
    // Called for its effect: activating the arena makes both catalogues reachable through
    // Instance(). The countdown is not completed in this test.
    sinkhole::NetSpawnerManager* spawner = Spawner(0);
    (void)spawner;
    auto* people = sinkhole::CharactersManager::Instance();
    auto* cars = sinkhole::CarManager::Instance();
    bool both = false;
    int forward = 0;
    for (int i = 0; i < 200; ++i) {
        const auto p = people->GetRandomCharacter();
        EXPECT_EQ(0, p.splineIndex);
        EXPECT_TRUE(p.skinIndex == 0 || p.skinIndex == 1);
        EXPECT_TRUE(p.animationIndex == 0 || p.animationIndex == 1);
        EXPECT_LE(std::abs(p.xOffset), 1.5f);
        EXPECT_TRUE(p.initialPosition >= 0.0f && p.initialPosition <= 1.0f);
        // The comparison adds 1 for a forward walker and 0 for a backward one.
        forward += p.walkDirection == 1;
        both = both || p.skinIndex == 1;
        const auto c = cars->GetRandomCar();
        EXPECT_FLOAT_EQ(15.0f, c.speed);
        EXPECT_LE(std::abs(c.xOffset), 0.5f);
        EXPECT_TRUE(c.carIndex == 0 || c.carIndex == 1);
    }
    EXPECT_TRUE(both);
    // With even odds, 200 draws give about 100 forward walkers with a standard deviation near 7,
    // so the bounds of 61 to 139 lie more than five deviations out and chance alone will hardly
    // break them.
    EXPECT_GT(forward, 60);
    EXPECT_LT(forward, 140);
}

}  // namespace
