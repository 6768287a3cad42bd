// Draws a small fixed scene in a real window and writes it as a PNG: a grass ground with one
// opening, a blue box beside it and a grey box sunk halfway into the ground away from it. The
// renderer test reads the picture back. Usage: render_probe OUT.png [--grayscale]
#include <cstdio>
#include <string>

#include "common/probe_scene.h"
#include "engine/object/game_object.h"
#include "engine/platform/window.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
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
    engine::Runtime rt{engine::RuntimeOptions{SINKHOLE_ASSET_DIR, 0}};
    testing_support::BuildProbeScene(rt);
    engine::RenderSettings settings;
    settings.grayscale = argc > 2 && std::string(argv[2]) == "--grayscale" ? 1.0f : 0.0f;
    renderer->Draw(rt, testing_support::ProbeCamera(), settings, window->width(), window->height());
    return window->SaveScreenshot(argv[1]) ? 0 : 1;
}
