// Draws a small fixed scene in a real window and writes it as a PNG: a grass ground with one
// opening, a blue box beside it and a grey box sunk halfway into the ground away from it. The
// renderer test reads the picture back. Usage: render_probe OUT.png [--grayscale | --unshadowed |
// --pictured DIR | --settled | --moved | --settled-then-moved | --far | --walled |
// --walled-see-through] (--unshadowed: the ground takes no shadows; --pictured: the opening's rim
// wears DIR/rim.png and a quarter-full progress ring; --settled: the scene drawn until its
// casters count as still; --moved: the blue box stands elsewhere; --settled-then-moved: settled,
// then the box moved there and drawn once more; --far: small props far away; --walled: a wall
// hides the opening but for its far rim, and the opening asks to be outlined;
// --walled-see-through: the same wall in the see-through look, the opening the view's focus).
#include <cstdio>
#include <string>

#include "common/probe_scene.h"
#include "engine/object/game_object.h"
#include "engine/platform/window.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "engine/render/shadow_casters.h"
#include "engine/runtime.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: render_probe OUT.png [--grayscale]\n");
        return 2;
    }
    std::string error;
    auto window = engine::Window::Open("probe", 640, 360, error);
    if (!window) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 3;
    }
    auto renderer = engine::Renderer::Create(error);
    if (!renderer) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    const std::string option = argc > 2 ? argv[2] : "";
    const bool pictured = option == "--pictured" && argc > 3;
    engine::Runtime rt{engine::RuntimeOptions{pictured ? argv[3] : SINKHOLE_ASSET_DIR, 0}};
    testing_support::BuildProbeScene(rt);
    if (pictured) {
        auto* o = rt.FindObjectOfType<engine::GroundOpening>();
        o->rimSprite = "rim";
        o->rimColor = engine::Color::White();
        o->progress = 0.25f;
        o->progressColor = testing_support::ProbeScene::kProgress;
    }
    if (option == "--unshadowed") {
        rt.Find("Ground")->GetComponent<engine::MeshRenderer>()->receiveShadows = false;
    }
    if (option == "--far") {
        testing_support::AddFarProps(rt);
    }
    const bool seeThrough = option == "--walled-see-through";
    if (option == "--walled" || seeThrough) {
        testing_support::AddWall(rt, seeThrough);
    }
    engine::RenderSettings settings;
    settings.grayscale = option == "--grayscale" ? 1.0f : 0.0f;
    const auto draw = [&] {
        renderer->Draw(rt, testing_support::ProbeCamera(), settings, window->width(),
                       window->height());
    };
    engine::Transform& blue = rt.Find("Blue")->transform();
    // Long enough for the see-through look to have faded in.
    if (option == "--settled" || option == "--settled-then-moved" || seeThrough) {
        for (int i = 0; i <= engine::ShadowCasters::kStillFrames + 1; ++i) {
            draw();
        }
    }
    if (option == "--moved" || option == "--settled-then-moved") {
        blue.SetPosition(testing_support::ProbeScene::kMovedBlueBox);
    }
    draw();
    return window->SaveScreenshot(argv[1]) ? 0 : 1;
}
