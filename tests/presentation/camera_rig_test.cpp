/*
 * Checks how the cameras and the things that depend on them behave over simulated time. The
 * fixture wires a manager to a following main camera, an overhead camera and a grey effect; tests
 * then drive the manager or a hole, step frames and read back transforms, sizes and fade amounts.
 * Later tests cover labels that turn with the main camera, canvas scaling by camera rectangle, and
 * the adjustments made for very tall screens. Values that are tweened or damped need enough
 * stepped time before they are compared.
 */
#include <gtest/gtest.h>

#include <tuple>

#include "common/game_world.h"
#include "core/hole.h"
#include "engine/math/mathf.h"
#include "engine/object/game_object.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/render/grayscale_effect.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "presentation/camera_canvas_scaler.h"
#include "presentation/camera_manager.h"
#include "presentation/iphonex_script.h"
#include "presentation/look_at_camera.h"
#include "presentation/smooth_follow.h"

using sinkhole::CameraManager;
using sinkhole::SmoothFollow;

namespace {

constexpr float kDt = 1.0f / 60.0f;

// The match scene's rig in miniature: a main camera with its follow component and grey effect,
// an overhead camera looking straight down, and the manager wired to them.
struct CameraRigTest : ::testing::Test, testing_support::GameWorld {
    engine::Camera* main = nullptr;
    SmoothFollow* follow = nullptr;
    engine::GrayscaleEffect* grey = nullptr;
    engine::Camera* sub = nullptr;
    CameraManager* manager = nullptr;
    engine::Transform* target = nullptr;

    void SetUp() override {
        main = Add<engine::Camera>("Main");
        // The tag is how code without a reference finds this camera: the display test expects its
        // prefab's mainCamera to resolve to this object.
        main->gameObject().SetTag(engine::Camera::kMainTag);
        follow = main->gameObject().AddComponent<SmoothFollow>();
        grey = main->gameObject().AddComponent<engine::GrayscaleEffect>();
        sub = Add<engine::Camera>("Sub");
        sub->orthographic = true;
        sub->orthographicSize = 40.0f;
        // Pitching by 90 degrees points the view straight down and makes world +z the top of the
        // picture, which the viewport corner check relies on.
        sub->transform().SetRotation(engine::Quaternion::Euler(90, 0, 0));
        engine::GameObject* m = rt->CreateObject("Manager");
        m->SetActive(false);  // wired before it wakes, as a scene file does
        manager = m->AddComponent<CameraManager>();
        manager->lookat.Reset(follow);
        manager->subCamera.Reset(sub);
        manager->grayscale.Reset(grey);
        m->SetActive(true);
        // A bare transform stands in for a hole, so tests can place and turn it by hand without
        // the game's own movement or size handling.
        target = &rt->CreateObject("Target")->transform();
    }
    // Yaw in degrees. It wraps, so 350 and -10 are the same heading; comparisons near the wrap go
    // through DeltaAngle instead of plain subtraction.
    float Heading() const { return main->transform().eulerAngles().y; }
};

}  // namespace

TEST_F(CameraRigTest, TheSizeLevelsCameraValuesCrossOverIntoHeightAndDistance) {
    sinkhole::Hole* hole = MakeHole(true);
    Advance(0.1f);
    // The test never calls SetTarget: the player's hole has become the follower's target by itself
    // within the first 0.1 s.
    ASSERT_EQ(&hole->transform(), follow->target.Get());
    // Sizes 1 to 20 span 19 equal steps, from 16 to 130 in height and from 13 to 175 in distance.
    // Size 2 is one step up: 16 + 114/19 = 22 and 13 + 162/19, about 21.53. The last row goes back
    // to size 1 to show that shrinking works as well as growing.
    const struct {
        int size;
        float height;    // above the hole
        float distance;  // behind it
    } cases[] = {{1, 16.0f, 13.0f},
                 {2, 16.0f + 114.0f / 19.0f, 13.0f + 162.0f / 19.0f},
                 {20, 130.0f, 175.0f},
                 {1, 16.0f, 13.0f}};
    for (const auto& c : cases) {
        hole->OnSizeChangeHandler(c.size);
        // Waiting just past the tween lets height and distance reach their end values, which is
        // why the tolerance here can be far tighter than the one for the damped camera position
        // below.
        Advance(SmoothFollow::kTweenDuration + 0.05f);
        EXPECT_NEAR(c.height, follow->height, 1e-3f) << "size " << c.size;
        EXPECT_NEAR(c.distance, follow->distance, 1e-3f) << "size " << c.size;
        // The camera's own height follows at the damping's pace; given time it gets there.
        Advance(8.0f);
        const engine::Vector3 off = main->transform().position() - hole->transform().position();
        EXPECT_NEAR(c.height, off.y, 0.05f) << "size " << c.size;
        // The hole is not turned, so behind it means towards negative z; the sign is flipped to
        // compare with a positive distance.
        EXPECT_NEAR(c.distance, -off.z, 0.05f) << "size " << c.size;
    }
}

TEST_F(CameraRigTest, AQuickSuccessionOfSizesEndsAtTheLastOne) {
    manager->SetTarget(target);
    manager->SetDistance(13.0f, 16.0f);
    Advance(0.1f);
    // Distance is the first argument and height the second, so this must end at distance 175 and
    // height 130. An earlier tween that kept writing after this call would pull the values off
    // these ends.
    manager->SetDistance(175.0f, 130.0f);
    Advance(SmoothFollow::kTweenDuration + 0.05f);
    EXPECT_NEAR(130.0f, follow->height, 1e-3f);
    EXPECT_NEAR(175.0f, follow->distance, 1e-3f);
}

TEST_F(CameraRigTest, TheHeadingFollowsTheTargetsYawTheShortWayRound) {
    // With a damping of 1, the share of the angle covered in a frame equals the frame time, so the
    // 0.1 s frame below covers a tenth of the 20 degrees between the headings.
    follow->rotationDamping = 1.0f;
    target->SetRotation(engine::Quaternion::Euler(0, 350, 0));
    main->transform().SetRotation(engine::Quaternion::Euler(0, 10, 0));
    manager->SetTarget(target);
    rt->Frame(0.1f);
    // 10 towards 350 by a tenth: through 0 to 8, not up to 44.
    EXPECT_NEAR(8.0f, Heading(), 0.05f);
    Advance(20.0f);
    EXPECT_NEAR(0.0f, engine::mathf::DeltaAngle(350.0f, Heading()), 0.05f);
    // Camera behind the target along its heading, looking at it.
    const engine::Vector3 back = target->position() - main->transform().position();
    EXPECT_NEAR(
        0.0f,
        engine::mathf::DeltaAngle(350.0f, engine::Quaternion::LookRotation(back).EulerAngles().y),
        0.05f);
}

TEST_F(CameraRigTest, WithoutRotationDampingTheHeadingStays) {
    follow->rotationDamping = 0.0f;
    main->transform().SetRotation(engine::Quaternion::Euler(0, 30, 0));
    manager->SetTarget(target);
    // The yaws lie on both sides of the camera's 30 degrees, so a turn in either direction would
    // show up.
    for (float yaw : {90.0f, 200.0f, 300.0f}) {
        target->SetRotation(engine::Quaternion::Euler(0, yaw, 0));
        Advance(0.5f);
        EXPECT_NEAR(30.0f, Heading(), 0.05f);
    }
}

TEST_F(CameraRigTest, ANoneTargetMovesNothingAndKeepsTheFollowersTarget) {
    const engine::Vector3 start{3, 4, 5};
    main->transform().SetPosition(start);
    // No target has been set yet, so this covers the rig's initial state: both cameras must stay
    // where they are, the overhead one still at the origin.
    manager->SetTarget(nullptr);
    Advance(0.5f);
    EXPECT_EQ(start, main->transform().position());
    EXPECT_EQ(engine::Vector3{}, sub->transform().position());

    target->SetPosition({10, 0, 20});
    manager->SetTarget(target);
    Advance(0.1f);
    // The overhead camera takes the target's x and z and sits at y 20 over a target at y 0.
    EXPECT_EQ((engine::Vector3{10, 20, 20}), sub->transform().position());
    manager->SetTarget(nullptr);
    // Clearing the target reaches only the manager's own following. The follower keeps its last
    // target, while the overhead camera stays at its old place even though the target moves to
    // (50, 0, 50).
    EXPECT_EQ(target, follow->target.Get());
    target->SetPosition({50, 0, 50});
    Advance(0.1f);
    EXPECT_EQ((engine::Vector3{10, 20, 20}), sub->transform().position());
}

TEST_F(CameraRigTest, TheOverheadCameraSeesAroundTheTarget) {
    target->SetPosition({10, 0, 20});
    manager->SetTarget(target);
    Advance(0.1f);
    // The screen is a portrait phone's: 40 units half-height, 22.5 half-width.
    const engine::Vector3 centre = sub->WorldToViewportPoint({10, 0, 20});
    EXPECT_NEAR(0.5f, centre.x, 1e-4f);
    EXPECT_NEAR(0.5f, centre.y, 1e-4f);
    // For a viewport point z is the depth along the view, here the 20 units from the camera down
    // to the target.
    EXPECT_NEAR(20.0f, centre.z, 1e-4f);
    // Half the width is 40 * 9 / 16 = 22.5 units, so this point lies exactly on the right and top
    // edges and must map to (1, 1).
    const engine::Vector3 corner = sub->WorldToViewportPoint({10 + 22.5f, 0, 20 + 40});
    EXPECT_NEAR(1.0f, corner.x, 1e-4f);
    EXPECT_NEAR(1.0f, corner.y, 1e-4f);
}

TEST_F(CameraRigTest, TheGreyFadeOutRestartsFromFullGrey) {
    EXPECT_FALSE(grey->enabled());  // off from the start
    manager->ToggleGrayscale(true);
    EXPECT_TRUE(grey->enabled());
    EXPECT_EQ(0.0f, grey->amount);
    Advance(0.1f);
    // The bounds make sure the fade-in is really under way and unfinished; otherwise the jump to
    // full grey checked next would prove nothing.
    ASSERT_GT(grey->amount, 0.1f);
    ASSERT_LT(grey->amount, 0.95f);
    EXPECT_LT(0.0f, engine::GrayscaleEffect::CurrentAmount());

    manager->ToggleGrayscale(false);  // half-way in: back out from full grey
    EXPECT_EQ(1.0f, grey->amount);
    Advance(CameraManager::kGrayscaleFade * 0.5f);
    EXPECT_TRUE(grey->enabled());
    EXPECT_GT(grey->amount, 0.0f);
    // The extra 0.05 s carries the clock past the end of the fade, when the effect is switched off
    // and its amount is back at 0.
    Advance(CameraManager::kGrayscaleFade * 0.5f + 0.05f);
    EXPECT_FALSE(grey->enabled());
    EXPECT_EQ(0.0f, grey->amount);
    EXPECT_EQ(0.0f, engine::GrayscaleEffect::CurrentAmount());

    // A fade-out interrupted by a new death: the old completion must not switch the effect off.
    manager->ToggleGrayscale(false);
    Advance(0.1f);
    manager->ToggleGrayscale(true);
    // The wait outlasts both the new fade-in and the moment the interrupted fade-out would have
    // completed, 0.1 s earlier, so a leftover completion would have shown itself by now.
    Advance(CameraManager::kGrayscaleFade + 0.05f);
    EXPECT_TRUE(grey->enabled());
    EXPECT_EQ(1.0f, grey->amount);
}

TEST_F(CameraRigTest, LabelsTurnAlongTheLineFromTheCamera) {
    main->transform().SetPosition({0, 10, -10});
    engine::GameObject* label = rt->CreateObject("Label");
    label->transform().SetPosition({0, 0, 0});
    label->AddComponent<sinkhole::LookAtCamera>();
    rt->Frame(kDt);
    const engine::Vector3 f = label->transform().forward();
    // The label's forward runs from the camera to the label, (0, 0, 0) - (0, 10, -10), so it
    // points away from the camera rather than at it.
    const engine::Vector3 want = engine::Vector3{0, -10, 10}.Normalized();
    EXPECT_NEAR(want.x, f.x, 1e-4f);
    EXPECT_NEAR(want.y, f.y, 1e-4f);
    EXPECT_NEAR(want.z, f.z, 1e-4f);
    EXPECT_NEAR(0.0f, label->transform().right().y, 1e-4f);  // no roll: world up stays up

    // Where nothing is drawn the label is not turned.
    const engine::Quaternion before = label->transform().rotation();
    // The camera moves first, so there is a turn to be made; the unchanged rotation is then due to
    // nothing being drawn, as the second frame confirms.
    main->transform().SetPosition({10, 10, 0});
    rt->SetUnseen(true);
    rt->Frame(kDt);
    EXPECT_EQ(before.y, label->transform().rotation().y);
    rt->SetUnseen(false);
    rt->Frame(kDt);
    EXPECT_NE(before.y, label->transform().rotation().y);
}

TEST_F(CameraRigTest, CanvasScalerScalesWithTheCamerasPartOfTheScreen) {
    using Mode = engine::CanvasScaler::ScreenMatchMode;
    engine::GameObject* go = rt->CreateObject("Canvas");
    auto* canvas = go->AddComponent<engine::Canvas>();
    auto* scaler = go->AddComponent<sinkhole::CameraCanvasScaler>();
    scaler->referenceResolution = {1080, 1920};
    // The match value blends the width and height ratios geometrically: for 0.5 and 1.0 a match of
    // 0.5 gives the square root of 0.5, 0.70711. Expand takes the smaller ratio and Shrink the
    // larger. Over the half-width camera, the usable width is 270, so the width ratio falls to 270
    // / 1080 = 0.25 while the height ratio stays 1.
    const struct {
        Mode mode;
        float match;
        bool overCamera;  // laid over a camera that covers the left half of the screen
        float scale;
    } cases[] = {
        {Mode::MatchWidthOrHeight, 0.0f, false, 0.5f},  // 540 / 1080
        {Mode::MatchWidthOrHeight, 1.0f, false, 1.0f},  // 1920 / 1920
        {Mode::MatchWidthOrHeight, 0.5f, false, 0.70711f},
        {Mode::MatchWidthOrHeight, 0.0f, true, 0.25f},
        {Mode::Expand, 0.0f, false, 0.5f},
        {Mode::Shrink, 0.0f, false, 1.0f},
        {Mode::Shrink, 0.0f, true, 1.0f},
        {Mode::Expand, 0.0f, true, 0.25f},
    };
    // The rectangle is set for every row but counts only in camera mode; the overlay rows must
    // still scale with the full 540 pixels of width.
    main->rect = {0.0f, 0.0f, 0.5f, 1.0f};
    canvas->worldCamera.Reset(main);
    for (const auto& c : cases) {
        scaler->screenMatchMode = c.mode;
        scaler->matchWidthOrHeight = c.match;
        canvas->renderMode = c.overCamera ? engine::Canvas::RenderMode::ScreenSpaceCamera
                                          : engine::Canvas::RenderMode::ScreenSpaceOverlay;
        EXPECT_NEAR(c.scale, scaler->ScaleFor({540, 1920}), 1e-4f)
            << static_cast<int>(c.mode) << " " << c.match << " " << c.overCamera;
    }
    // A mode outside the enum matches no rule and yields a scale of 0.
    scaler->screenMatchMode = static_cast<Mode>(7);
    EXPECT_EQ(0.0f, scaler->ScaleFor({540, 1920}));
}

TEST_F(CameraRigTest, OnlyAVeryTallScreenGetsTheWiderViewAndSmallerContent) {
    for (const auto& [w, h, tall] : {std::tuple{1080, 2340, true}, std::tuple{1080, 1920, false}}) {
        engine::Screen::Set(w, h);
        engine::GameObject* cam = rt->CreateObject("Ortho");
        // The object stays inactive until its size and content list are filled in, because the
        // fitting happens when it is first enabled.
        cam->SetActive(false);
        auto* camera = cam->AddComponent<engine::Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 10.0f;
        auto* fit = cam->AddComponent<sinkhole::IPhoneXScript>();
        engine::GameObject* panel = rt->CreateObject("Panel");
        fit->canvasContent.emplace_back(panel->AddComponent<engine::RectTransform>());
        cam->SetActive(true);
        EXPECT_NEAR(tall ? 12.14f : 10.0f, camera->orthographicSize, 1e-4f) << h;
        EXPECT_NEAR(tall ? 0.9f : 1.0f, panel->transform().localScale().x, 1e-6f) << h;
        // Only when first enabled.
        cam->SetActive(false);
        // Fitting a second time would widen the view beyond 12.14, so the size must come through
        // this second enabling unchanged.
        cam->SetActive(true);
        EXPECT_NEAR(tall ? 12.14f : 10.0f, camera->orthographicSize, 1e-4f) << h;
    }
}

// The match's display, as the game's content lays it out: its canvas scales with the part of
// the screen it is drawn on, and on a very tall screen its edge readouts draw in, fitted to the
// main camera that the display cannot name.
TEST_F(CameraRigTest, TheDisplayScalesWithItsCameraAndDrawsItsEdgesInOnATallScreen) {
    // The first screen is about 2.17 times as tall as it is wide and gets the 0.9 scale; the
    // second, at about 1.78, keeps its content at full size.
    for (const auto& [w, h, scale] : {std::tuple{1080, 2340, 0.9f}, std::tuple{720, 1280, 1.0f}}) {
        engine::Screen::Set(w, h);
        auto prefab = rt->content().LoadPrefab("prefabs/display.json");
        ASSERT_NE(nullptr, prefab);
        engine::GameObject* ui = rt->Instantiate(*prefab);
        ASSERT_NE(nullptr, ui);
        EXPECT_NE(nullptr, ui->GetComponent<sinkhole::CameraCanvasScaler>());
        const auto* fit = ui->GetComponent<sinkhole::IPhoneXScript>();
        ASSERT_NE(nullptr, fit);
        EXPECT_EQ(main, fit->mainCamera.Get());
        ASSERT_EQ(2u, fit->canvasContent.size());
        for (const auto& content : fit->canvasContent) {
            ASSERT_NE(nullptr, content.Get());
            EXPECT_FLOAT_EQ(scale, content->transform().localScale().x) << h;
        }
        engine::Destroy(ui);
        Advance(1.0f / 60.0f);
    }
}
