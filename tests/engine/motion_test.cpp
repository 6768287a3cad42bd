/*
 * Drives spline followers and animation players frame by frame and checks the poses they give
 * their objects. A SplinePath turns a fraction of its length into a point and a direction; a
 * SplineFollower moves that fraction on by its speed each frame, poses its object there and calls
 * onEndReached at the ends. An AnimationPlayer reads a clip from the asset directory and adds its
 * keys to the rest pose of the joints. The tests share a fixture that makes the runtime, its asset
 * directory and a log sink anew for each test.
 */
#include <cmath>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "common/temp_dir.h"
#include "engine/log/logger.h"
#include "engine/motion/animation_clip.h"
#include "engine/motion/animation_player.h"
#include "engine/motion/spline_follower.h"
#include "engine/motion/spline_path.h"
#include "engine/runtime.h"

using engine::GameObject;
using engine::SplineFollower;
using engine::SplinePath;
using engine::Vector3;

namespace {

// Ten frames make one second.
constexpr float kDt = 0.1f;

struct MotionTest : ::testing::Test {
    // Declared before the runtime so that it is destroyed after it: the runtime is given this
    // directory for its assets.
    testing_support::TempDir assets;
    std::unique_ptr<engine::Runtime> rt;
    std::shared_ptr<engine::MemorySink> log = std::make_shared<engine::MemorySink>();

    void SetUp() override {
        rt = std::make_unique<engine::Runtime>(engine::RuntimeOptions{.assetDir = assets.str()});
        rt->log().AddSink(log);
    }

    // A straight path 20 units long along +x, from (0, 0, 5) to (20, 0, 5).
    SplinePath* Straight() {
        auto* path = rt->CreateObject("Path")->AddComponent<SplinePath>();
        path->transform().SetPosition({0, 0, 5});
        // Points are in the path object's own frame, so the z of 5 comes from its position alone.
        path->SetPoints({{0, 0, 0}, {10, 0, 0}, {20, 0, 0}});
        return path;
    }
    SplineFollower* Follower() { return rt->CreateObject("Mover")->AddComponent<SplineFollower>(); }
};

TEST_F(MotionTest, PathIsMeasuredByArcLengthInItsObjectsFrame) {
    SplinePath* path = Straight();
    EXPECT_NEAR(20.0f, path->Length(), 1e-3f);
    // A quarter of 20 units is 5 along x.
    const Vector3 mid = path->Evaluate(0.25f);
    EXPECT_NEAR(5.0f, mid.x, 1e-3f);
    EXPECT_NEAR(5.0f, mid.z, 1e-3f);
    EXPECT_NEAR(1.0f, path->Direction(0.5f).x, 1e-4f);

    // A closed square comes back to its first point and is longer by the closing side.
    auto* loop = rt->CreateObject("Loop")->AddComponent<SplinePath>();
    loop->SetPoints({{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}});
    loop->closed = true;
    // The three straight sides between the points make 30; closing the path adds a fourth.
    EXPECT_GT(loop->Length(), 30.0f);
    EXPECT_NEAR(0.0f, loop->Evaluate(1.0f).x, 1e-3f);
    EXPECT_NEAR(0.0f, loop->Evaluate(1.0f).z, 1e-3f);
}

TEST_F(MotionTest, FollowerTravelsAtItsSpeedAndTellsTheEndOnce) {
    SplinePath* path = Straight();
    SplineFollower* f = Follower();
    int ends = 0;
    f->onEndReached.push_back([&] { ++ends; });
    f->SetSpeed(5.0f);
    f->SetSpline(path);
    rt->RunFrames(10, kDt);  // 1 s: 5 units
    EXPECT_NEAR(5.0f, f->transform().position().x, 0.05f);
    EXPECT_NEAR(5.0f, f->transform().position().z, 1e-3f);
    // Facing +x.
    EXPECT_NEAR(1.0f, f->transform().forward().x, 1e-3f);
    // Four more seconds at 5 units a second would cover 20 units with only 15 left, so it waits at
    // the end for the last second without telling it again.
    rt->RunFrames(40, kDt);
    EXPECT_NEAR(20.0f, f->transform().position().x, 1e-3f);
    EXPECT_EQ(1, ends);
    EXPECT_FLOAT_EQ(1.0f, f->percent());

    // Turned round, it goes back and reports the start as its end.
    f->SetDirection(-1);
    // The speed carries the sign of the direction.
    EXPECT_FLOAT_EQ(-5.0f, f->speed());
    EXPECT_EQ(-1, f->direction());
    // Five seconds are enough for 25 units, more than the 20 back to the start, where it stops.
    rt->RunFrames(50, kDt);
    EXPECT_NEAR(0.0f, f->transform().position().x, 1e-3f);
    EXPECT_NEAR(-1.0f, f->transform().forward().x, 1e-3f);
    EXPECT_EQ(2, ends);
}

// The follower takes its pose in one change a frame, and it is the pose that setting the path's
// point and then its heading gives, bit for bit, under a turned and scaled parent too.
TEST_F(MotionTest, FollowerTakesThePathsPoseInOneChangeAFrame) {
    struct Count final : engine::TransformWatch {
        int heard = 0;
        void TransformChanged(const engine::Transform&, bool) override { ++heard; }
    } count;
    auto* path = rt->CreateObject("Curve")->AddComponent<SplinePath>();
    path->transform().SetPosition({3, 1, -2});
    path->transform().SetRotation(engine::Quaternion::Euler(0, 30, 0));
    path->SetPoints({{0, 0, 0}, {6, 0, 4}, {10, 0, -3}, {16, 0, 2}});
    // The carrier's turn and scale make the world pose differ from the local one, so the
    // conversion between them is tested as well.
    GameObject* carrier = rt->CreateObject("Carrier");
    carrier->transform().SetPosition({1, 0, 1});
    carrier->transform().SetRotation(engine::Quaternion::Euler(0, -70, 0));
    carrier->transform().SetLocalScale({2, 2, 2});
    SplineFollower* f = Follower();
    f->transform().SetParent(&carrier->transform());
    GameObject* twin = rt->CreateObject("Twin");
    // Under the same parent as the follower, so that their local values can be compared directly.
    twin->transform().SetParent(&carrier->transform());
    f->SetSpeed(4.0f);
    f->SetSpline(path);
    rt->Frame(kDt);  // started: placed once more before its first move
    f->transform().AddWatch(count);
    // Twenty frames at 4 units a second cover about 8 units, less than the 16 between the path's
    // ends, so the follower is still moving in every frame counted.
    for (int frame = 0; frame < 20; ++frame) {
        count.heard = 0;
        rt->Frame(kDt);
        EXPECT_EQ(1, count.heard);
        const Vector3 d = path->Direction(f->percent());
        twin->transform().SetPosition(path->Evaluate(f->percent()));
        // The heading is measured from +z towards +x, in degrees: a direction of (1, 0, 0) gives
        // atan2(1, 0), which is 90. The factor turns radians into degrees.
        twin->transform().SetRotation(
            engine::Quaternion::Euler(0.0f, std::atan2(d.x, d.z) * 57.29578f, 0.0f));
        const Vector3 p = f->transform().localPosition();
        const Vector3 q = twin->transform().localPosition();
        EXPECT_EQ(std::vector<float>({q.x, q.y, q.z}), std::vector<float>({p.x, p.y, p.z}));
        const engine::Quaternion r = f->transform().localRotation();
        const engine::Quaternion s = twin->transform().localRotation();
        EXPECT_EQ(std::vector<float>({s.x, s.y, s.z, s.w}),
                  std::vector<float>({r.x, r.y, r.z, r.w}));
    }
    // The watch is a local of this test while the follower lives on in the fixture's runtime, so
    // it has to be taken off before it goes out of scope.
    f->transform().RemoveWatch(count);
}

TEST_F(MotionTest, DetachStopsRejoinResumesAndANewPathStartsAtTheStartPosition) {
    SplinePath* path = Straight();
    SplineFollower* f = Follower();
    f->SetSpeed(10.0f);
    f->SetSpline(path);
    rt->RunFrames(10, kDt);
    // One second at 10 units a second: about halfway along.
    const float x = f->transform().position().x;
    f->SetSpline(nullptr);
    rt->RunFrames(5, kDt);
    EXPECT_FLOAT_EQ(x, f->transform().position().x);
    // The same path again, so it takes up where it left off instead of at the start position.
    f->SetSpline(path);
    EXPECT_NEAR(x, f->transform().position().x, 1e-3f);

    // Disabled, it pauses on its path.
    f->SetEnabled(false);
    rt->RunFrames(5, kDt);
    EXPECT_NEAR(x, f->transform().position().x, 1e-3f);
    f->SetEnabled(true);

    SplinePath* other = Straight();
    other->transform().SetPosition({0, 0, -5});
    // Has to be set before the path is given. On a path new to the follower, 0.5 of 20 units puts
    // it at x = 10 at once, with no frame run in between.
    f->startPosition = 0.5f;
    f->SetSpline(other);
    EXPECT_NEAR(10.0f, f->transform().position().x, 1e-3f);
    EXPECT_NEAR(-5.0f, f->transform().position().z, 1e-3f);
}

TEST_F(MotionTest, LoopingFollowerWrapsRoundAndReportsEachLap) {
    SplinePath* path = Straight();
    SplineFollower* f = Follower();
    f->wrapMode = SplineFollower::Wrap::Loop;
    int laps = 0;
    f->onEndReached.push_back([&] { ++laps; });
    f->SetSpeed(-10.0f);
    f->SetSpline(path);
    rt->RunFrames(25, kDt);  // 25 units backwards from the start: one lap and 5 more
    // Going backwards from 0, it passes the start on its first step and again after 20 units,
    // which makes two reports. The 5 units left over, taken from 20, leave it at 15.
    EXPECT_EQ(2, laps);
    EXPECT_NEAR(15.0f, f->transform().position().x, 0.05f);
}

struct AnimationTest : MotionTest {
    // A figure: Figure (player) > Hips > Leg; a second look shares the joint names.
    engine::AnimationPlayer* Figure(GameObject** leg) {
        GameObject* fig = rt->CreateObject("Figure");
        GameObject* hips = rt->CreateObject("Hips");
        hips->transform().SetParent(&fig->transform());
        hips->transform().SetLocalPosition({0, 1, 0});
        *leg = rt->CreateObject("Leg");
        (*leg)->transform().SetParent(&hips->transform());
        (*leg)->transform().SetLocalEulerAngles({10, 0, 0});
        // On an inactive object Awake and OnEnable are put off, so the player gets them when the
        // figure is activated.
        fig->SetActive(false);
        auto* player = fig->AddComponent<engine::AnimationPlayer>();
        fig->SetActive(true);
        return player;
    }
};

TEST_F(AnimationTest, PlaysKeysOverTheRestPoseAndSwapsClips) {
    // A key is a time followed by x, y and z; rotations are in degrees and, like offsets, are
    // added to the rest pose.
    assets.Write("walk.json", R"({"length": 1.0, "loop": true, "tracks": {
        "Leg": {"rotation": [[0, 0, 0, 0], [0.5, 40, 0, 0], [1.0, 0, 0, 0]]},
        "Hips": {"offset": [[0, 0, 0, 0], [0.5, 0, 0.2, 0], [1, 0, 0, 0]]}}})");
    assets.Write("idle.json",
                 R"({"length": 2.0, "tracks": {"Leg": {"rotation": [[0, 5, 0, 0]]}}})");
    GameObject* leg = nullptr;
    engine::AnimationPlayer* player = Figure(&leg);
    GameObject* hips =
        leg->transform().parent() ? &leg->transform().parent()->gameObject() : nullptr;
    ASSERT_NE(nullptr, hips);

    player->SetController("walk.json");
    ASSERT_NE(nullptr, player->clip());
    rt->RunFrames(3, 0.125f);  // 0.375 s: three quarters of the way to the 40 degree key
    // 0.375 of 0.5 s is 0.75 of the way: 30 of the 40 degrees, plus the leg's rest of 10. The hips
    // likewise rise by 0.15 from their rest height of 1.
    EXPECT_NEAR(40.0f, leg->transform().localEulerAngles().x, 0.2f);
    EXPECT_NEAR(1.15f, hips->transform().localPosition().y, 1e-3f);
    rt->RunFrames(8, 0.125f);  // looped: 1.375 s plays as 0.375 s
    EXPECT_NEAR(40.0f, leg->transform().localEulerAngles().x, 0.2f);

    // The idle clip moves only the leg: the hips go back to rest at once.
    player->SetController("idle.json");
    EXPECT_FLOAT_EQ(0.0f, player->time());
    // No frame has run since the clip was swapped, so SetController itself must have applied the
    // new pose.
    EXPECT_NEAR(1.0f, hips->transform().localPosition().y, 1e-5f);
    // The single key holds at 5 degrees, on top of the rest of 10.
    EXPECT_NEAR(15.0f, leg->transform().localEulerAngles().x, 0.2f);
}

TEST_F(AnimationTest, UnreadableClipIsLoggedOnceAndPlaysNothing) {
    // The text "x" stands where a number is needed, which spoils the clip.
    assets.Write("bad.json", R"({"tracks": {"Leg": {"rotation": [[0, "x", 0, 0]]}}})");
    GameObject* leg = nullptr;
    engine::AnimationPlayer* player = Figure(&leg);
    for (const char* path : {"bad.json", "bad.json", "missing.json"}) {
        player->SetController(path);
        EXPECT_EQ(nullptr, player->clip()) << path;
    }
    rt->RunFrames(2, kDt);
    // Three requests but two lines: the second try at bad.json is not logged again.
    ASSERT_EQ(2u, log->lines.size());
    EXPECT_NE(std::string::npos, log->lines[0].find("bad.json"));
    EXPECT_NE(std::string::npos, log->lines[1].find("missing.json"));
    // With no clip the leg keeps its rest angle.
    EXPECT_NEAR(10.0f, leg->transform().localEulerAngles().x, 0.2f);
}

}  // namespace
