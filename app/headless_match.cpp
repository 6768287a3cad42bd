#include "app/headless_match.h"

#include <cstdio>
#include <string>

#include "app/flow.h"
#include "app/match_report.h"
#include "engine/platform/screen.h"
#include "engine/runtime.h"

namespace sinkhole {

namespace {
constexpr float kFrameTime = 1.0f / 60.0f;
}  // namespace

int RunHeadlessMatch(engine::Runtime& rt, const Options& o, InputTape* tape) {
    // The display is laid out for this screen (a portrait phone's unless --window says).
    if (o.windowWidth > 0) {
        engine::Screen::Set(o.windowWidth, o.windowHeight);
    }
    rt.SetUnseen(true);
    nlohmann::json report;
    int code = 0;
    {
        Flow flow(rt, FlowSettings::Headless(o), tape);
        FlowOutput out;
        do {
            out = flow.Step(kFrameTime);
        } while (!out.quit);
        code = out.exitCode;
        report = flow.report();
    }
    if (code == 0 && !o.report.empty() && !report.is_null()) {
        // What the run left in the stored preferences, the last match's experience included.
        report["profile"] = BuildMatchReport(rt, ReportContext{})["profile"];
        std::string error;
        if (!WriteReport(report, o.report, error)) {
            std::fprintf(stderr, "sinkhole: --report: %s\n", error.c_str());
            return 2;
        }
    }
    return code;
}

}  // namespace sinkhole
