#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include "common/probe_scene.h"
#include "common/temp_dir.h"
#include "engine/render/projection.h"

namespace {

using testing_support::ProbeScene;

struct Picture {
    int w = 0;
    int h = 0;
    unsigned char* pixels = nullptr;
    ~Picture() { stbi_image_free(pixels); }

    // The colour where a world point lands in the picture of the probe's camera.
    engine::Color At(engine::Vector3 world) const {
        const auto at = engine::WorldToScreen(testing_support::ProbeCamera(), w, h, world);
        EXPECT_TRUE(at.has_value());
        const int x = at ? static_cast<int>(at->x) : 0;
        const int y = at ? static_cast<int>(at->y) : 0;
        const bool inside = x >= 0 && x < w && y >= 0 && y < h;
        EXPECT_TRUE(inside) << "off the picture";
        if (!inside) {
            return engine::Color::Black();
        }
        const unsigned char* px =
            pixels + (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 3;
        return {px[0] / 255.0f, px[1] / 255.0f, px[2] / 255.0f, 1.0f};
    }
};

// Draws the probe scene in a child process (the system's GL libraries keep allocations to the
// end of the process, which leak checking would report) and loads its picture.
bool Draw(const std::string& png, Picture& pic, const char* extra = "") {
    const std::string cmd = "ASAN_OPTIONS=detect_leaks=0 " + std::string(SINKHOLE_RENDER_PROBE) +
                            " " + png + " " + extra + " >/dev/null 2>&1";
    const int status = std::system(cmd.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    int channels = 0;
    pic.pixels = stbi_load(png.c_str(), &pic.w, &pic.h, &channels, 3);
    return pic.pixels != nullptr;
}

bool Greyish(engine::Color c) {
    return std::abs(c.r - c.g) < 0.02f && std::abs(c.g - c.b) < 0.02f;
}

}  // namespace

TEST(Renderer, OpeningsCutTheGroundAndObjectsKeepTheirColours) {
    if (!std::getenv("DISPLAY")) {
        GTEST_SKIP() << "no display";
    }
    testing_support::TempDir dir;
    Picture pic;
    ASSERT_TRUE(Draw(dir.str() + "/probe.png", pic));

    // Down the opening: the dark shaft, not the ground's green.
    const engine::Color shaft = pic.At(ProbeScene::kOpening);
    EXPECT_LT(shaft.r + shaft.g + shaft.b, 0.3f);
    // Just inside the rim's outer edge: the rim's own colour, unlit.
    const engine::Color rim =
        pic.At(ProbeScene::kOpening + engine::Vector3{ProbeScene::kOpeningRadius * 1.06f, 0, 0});
    EXPECT_GT(rim.r, 0.8f);
    EXPECT_LT(rim.g, 0.2f);
    // The ground elsewhere, lit.
    const engine::Color grass = pic.At({0, 0, 10});
    EXPECT_GT(grass.g, grass.r + 0.3f);
    // The box's top face.
    const engine::Color box = pic.At(ProbeScene::kBlueBox + engine::Vector3{0, 1, 0});
    EXPECT_GT(box.b, box.r + 0.4f);
    // The sunk sphere's lower half stays hidden under the ground, away from any opening.
    const engine::Color under = pic.At(ProbeScene::kSunkBox + engine::Vector3{0, -1.2f, -1.0f});
    EXPECT_GT(under.g, under.r + 0.3f);
}

// The shadow map keeps what has held still from frame to frame: the picture must be the one a
// first frame draws, before anything counted as still, also once a kept caster has moved on.
TEST(Renderer, KeptShadowsGiveThePictureOfAFreshDrawing) {
    if (!std::getenv("DISPLAY")) {
        GTEST_SKIP() << "no display";
    }
    testing_support::TempDir dir;
    struct Case {
        const char* kept;
        const char* fresh;
    };
    for (const Case& c : {Case{"--settled", ""}, Case{"--settled-then-moved", "--moved"}}) {
        Picture kept, fresh;
        ASSERT_TRUE(Draw(dir.str() + "/kept.png", kept, c.kept));
        ASSERT_TRUE(Draw(dir.str() + "/fresh.png", fresh, c.fresh));
        ASSERT_EQ(kept.w * kept.h, fresh.w * fresh.h);
        const size_t bytes = static_cast<size_t>(kept.w * kept.h) * 3;
        EXPECT_TRUE(std::equal(kept.pixels, kept.pixels + bytes, fresh.pixels)) << c.kept;
    }
}

// Far and small, round props are drawn with fewer segments: each kind still shows in its colour.
TEST(Renderer, FarPropsKeepTheirColours) {
    if (!std::getenv("DISPLAY")) {
        GTEST_SKIP() << "no display";
    }
    testing_support::TempDir dir;
    Picture pic;
    ASSERT_TRUE(Draw(dir.str() + "/far.png", pic, "--far"));
    for (int i = 0; i < 3; ++i) {
        const engine::Color c =
            pic.At(ProbeScene::kFarRow + engine::Vector3{ProbeScene::kFarSpacing * i, 0, 0});
        EXPECT_GT(c.r + c.g, 2.0f * c.b + 0.4f) << "prop " << i;
    }
}

TEST(Renderer, GrayscaleTurnsEveryColourGrey) {
    if (!std::getenv("DISPLAY")) {
        GTEST_SKIP() << "no display";
    }
    testing_support::TempDir dir;
    Picture pic;
    ASSERT_TRUE(Draw(dir.str() + "/grey.png", pic, "--grayscale"));
    for (const engine::Vector3 p : {engine::Vector3{0, 0, 10}, ProbeScene::kBlueBox,
                                    ProbeScene::kOpening + engine::Vector3{3.18f, 0, 0}}) {
        EXPECT_TRUE(Greyish(pic.At(p)));
    }
}

TEST(Renderer, TheBoxsShadowDarkensOnlyAGroundThatReceivesShadows) {
    if (!std::getenv("DISPLAY")) {
        GTEST_SKIP() << "no display";
    }
    testing_support::TempDir dir;
    Picture shadowed, plain;
    ASSERT_TRUE(Draw(dir.str() + "/shadowed.png", shadowed));
    ASSERT_TRUE(Draw(dir.str() + "/plain.png", plain, "--unshadowed"));
    // Beside the blue box, away from the sun: in its shadow.
    const engine::Vector3 shade = ProbeScene::kBlueBox + engine::Vector3{-1.4f, -1, 1.4f};
    EXPECT_LT(shadowed.At(shade).g, plain.At(shade).g - 0.1f);
    // In the open the ground looks the same either way.
    const engine::Vector3 open = ProbeScene::kBlueBox + engine::Vector3{-1.4f, -1, 4.4f};
    EXPECT_NEAR(shadowed.At(open).g, plain.At(open).g, 0.02f);
    EXPECT_GT(plain.At(shade).g, plain.At(open).g - 0.05f);
}

TEST(Renderer, APicturedRimShowsItsPictureAndTheProgressRingItsShare) {
    if (!std::getenv("DISPLAY")) {
        GTEST_SKIP() << "no display";
    }
    testing_support::TempDir dir;
    // Left half magenta, right half cyan; the far half's right quarter yellow.
    constexpr int kSide = 64;
    std::vector<unsigned char> rgba(std::size_t{kSide} * kSide * 4);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            unsigned char* p = &rgba[(static_cast<size_t>(y) * kSide + static_cast<size_t>(x)) * 4];
            const bool right = x >= kSide / 2;
            const bool top = y < kSide / 2;
            p[0] = right && !top ? 0 : 255;
            p[1] = right ? 255 : 0;
            p[2] = right && top ? 0 : 255;
            p[3] = 255;
        }
    }
    ASSERT_TRUE(
        stbi_write_png((dir.str() + "/rim.png").c_str(), kSide, kSide, 4, rgba.data(), kSide * 4));
    Picture pic;
    ASSERT_TRUE(Draw(dir.str() + "/pictured.png", pic, ("--pictured " + dir.str()).c_str()));

    const float r = ProbeScene::kOpeningRadius;
    const auto onRim = [&](float x, float z) {
        return pic.At(ProbeScene::kOpening + engine::Vector3{x, 0, z} * (r * 1.2f));
    };
    const engine::Color left = onRim(-1, 0);
    EXPECT_GT(left.r, 0.8f);
    EXPECT_GT(left.b, 0.8f);
    EXPECT_LT(left.g, 0.2f);
    const engine::Color near = onRim(0.7f, -0.7f);
    EXPECT_LT(near.r, 0.2f) << "the picture's bottom right: cyan";
    EXPECT_GT(near.g, 0.8f);
    const engine::Color far = onRim(0.7f, 0.7f);
    EXPECT_GT(far.r, 0.8f) << "the picture's top right: yellow";
    EXPECT_LT(far.b, 0.2f);

    // The ring lies around the wider rim; a quarter is filled clockwise from the far side.
    const float ring = r / engine::GroundOpening::kPictureHidden * 1.06f;
    const auto onRing = [&](float x, float z) {
        return pic.At(ProbeScene::kOpening + engine::Vector3{x, 0, z}.Normalized() * ring);
    };
    const engine::Color filled = onRing(1, 1);
    EXPECT_GT(filled.g, filled.r + 0.5f);
    const engine::Color empty = onRing(-1, 1);
    EXPECT_LT(empty.g, 0.5f) << "the dark backdrop over the grass";
}

// A wall hides the opening but for its far rim. Solid, it shows the opening's rim outlined in the
// rim's colour where it hides it; in the see-through look it opens a window on the opening and
// stays solid away from it.
TEST(Renderer, AnOpeningHiddenByAWallStillShows) {
    if (!std::getenv("DISPLAY")) {
        GTEST_SKIP() << "no display";
    }
    testing_support::TempDir dir;
    const float r = ProbeScene::kOpeningRadius;
    const engine::Vector3 nearRim = ProbeScene::kOpening + engine::Vector3{0, 0, -r * 1.08f};
    const engine::Vector3 wallAway =
        ProbeScene::kWallCentre + engine::Vector3{ProbeScene::kWallSize.x * 0.4f, 0, -0.5f};
    const auto sum = [](engine::Color c) { return c.r + c.g + c.b; };

    Picture walled;
    ASSERT_TRUE(Draw(dir.str() + "/walled.png", walled, "--walled"));
    const engine::Color outline = walled.At(nearRim);
    EXPECT_GT(outline.r, outline.g + 0.4f) << "the rim's red over the wall";
    const engine::Color solid = walled.At(wallAway);
    EXPECT_GT(sum(solid), 1.5f);
    EXPECT_LT(std::abs(solid.r - solid.g), 0.05f);

    Picture seeThrough;
    ASSERT_TRUE(Draw(dir.str() + "/see-through.png", seeThrough, "--walled-see-through"));
    EXPECT_LT(sum(seeThrough.At(ProbeScene::kOpening)), 0.9f) << "down the shaft";
    const engine::Color rim = seeThrough.At(nearRim);
    EXPECT_GT(rim.r, rim.g + 0.4f);
    const engine::Color away = seeThrough.At(wallAway);
    EXPECT_NEAR(solid.r, away.r, 0.03f) << "away from the opening the wall is as it was";
    EXPECT_NEAR(solid.b, away.b, 0.03f);
}
