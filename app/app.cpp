#include "app/app.h"

#include <cstdio>
#include <string>
#include <vector>

#include "app/options.h"
#include "engine/runtime.h"
#include "engine/scene/scene.h"

namespace sinkhole {

int RunApp(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto opts = ParseOptions(args, error);
    if (!opts) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    if (opts->help) {
        std::fputs(UsageText(), stdout);
        return 0;
    }
    engine::RuntimeOptions ro;
    ro.assetDir = SINKHOLE_ASSET_DIR;
    ro.seed = opts->seed;
    engine::Runtime rt(ro);
    rt.scenes().RegisterBuilder("Empty", [](engine::Scene&) {});
    rt.scenes().LoadScene("Empty");
    const int frames = opts->frames < 0 ? 60 : opts->frames;
    rt.RunFrames(frames, 1.0f / 60.0f);
    return 0;
}

}  // namespace sinkhole
