// A headless run's widget dump, read back: the widgets shown at the run's last frame by path,
// with their screen rectangles, for tests of where the display puts things.
#pragma once

#include <fstream>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "common/run_game.h"
#include "common/temp_dir.h"

namespace testing_support {

struct Rect {
    float x = 0.0f, y = 0.0f, w = 0.0f, h = 0.0f;  // pixels, y down

    bool Overlaps(const Rect& o) const {
        return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h;
    }
};

struct Shown {
    std::map<std::string, nlohmann::json> widgets;  // by path; a path met twice keeps its first

    bool Has(const std::string& path) const { return widgets.count(path) != 0; }
    Rect RectOf(const std::string& path) const {
        const auto& r = widgets.at(path)["rect"];
        return {r[0].get<float>(), r[1].get<float>(), r[2].get<float>(), r[3].get<float>()};
    }
    std::string TextOf(const std::string& path) const {
        auto it = widgets.find(path);
        return it == widgets.end() ? "(not shown)" : it->second.value("text", "");
    }
};

// Plays headless with `args` until `frames` (0: to the run's end), in `data`, and reads what it
// showed last.
inline Shown DumpAt(const std::string& args, int frames, const TempDir& data) {
    const std::string dump = data.str() + "/ui.json";
    const std::string until = frames > 0 ? "--frames " + std::to_string(frames) + " " : "";
    const int code = RunGame("--headless --autopilot " + until + "--data-dir " + data.str() +
                             " --ui-dump " + dump + " " + args);
    Shown out;
    if (code != 0) {
        return out;
    }
    std::ifstream in(dump);
    const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded()) {
        return out;
    }
    for (const auto& w : doc["widgets"]) {
        out.widgets.emplace(w["path"].get<std::string>(), w);
    }
    return out;
}

}  // namespace testing_support
