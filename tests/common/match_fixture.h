// Runs whole headless matches in-process on a copy of the game's content in which the map is
// small and the clocks are short, so that a match takes a fraction of a second of test time.
#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/components.h"
#include "app/headless_match.h"
#include "common/temp_dir.h"
#include "engine/log/logger.h"
#include "engine/platform/prefs.h"
#include "engine/runtime.h"

namespace testing_support {

// The fixture copies the game's content to a temporary directory, replaces the map with a small
// generated one and shortens the clocks. Each Run then plays one match in a new runtime on that
// copy and returns the exit code, the parsed report and the log lines. Runs of one fixture share
// the content and the preferences directory, so a test that needs a fresh start makes a second
// fixture. SetBoxPoints edits the content for later runs, and StoredPrefs reads what the runs so
// far left on disk.
struct MatchResult {
    int exitCode = 0;
    nlohmann::json report;
    std::vector<std::string> log;
};

class MatchFixture {
  public:
    // `objects`: swallowable boxes on the small map; `timerSeconds`: the clocks' length.
    explicit MatchFixture(int objects = 6, int timerSeconds = 5) {
        // The edits that follow go to this copy, so the source content stays as it is. The copy
        // has to come first, or it would overwrite the small map again.
        std::filesystem::copy(SINKHOLE_ASSET_DIR, assets.path(),
                              std::filesystem::copy_options::recursive |
                                  std::filesystem::copy_options::overwrite_existing);
        WriteMiniArena(objects);
        auto game = Read("scenes/Game.json");
        for (auto& o : game["objects"]) {
            // The clock is found by name, but its settings are taken from the first component, so
            // that order in Game.json matters. Both clocks get the same length, which lets one
            // argument serve either mode.
            if (o["name"] == "MatchClock") {
                o["components"][0]["timerSeconds"] = timerSeconds;
                o["components"][0]["speedRunSeconds"] = timerSeconds;
            }
        }
        assets.Write("scenes/Game.json", game.dump());
    }

    // The seed goes to both the runtime and the match options. The default of -1 for `frames` is
    // handed on unchanged.
    MatchResult Run(const std::string& mode, unsigned long long seed, int frames = -1) {
        engine::RuntimeOptions ro;
        ro.assetDir = assets.str();
        ro.seed = seed;
        engine::Runtime rt(ro);
        sinkhole::RegisterAllComponents(rt.content());
        auto sink = std::make_shared<engine::MemorySink>();
        rt.log().AddSink(sink);
        rt.prefs().Open(data.str());
        sinkhole::Options o;
        o.headless = true;
        o.mode = mode;
        o.seed = seed;
        o.frames = frames;
        // Reports are numbered r0.json, r1.json and so on, so a run that writes none cannot pick
        // up the report of the run before.
        o.report = (reports.path() / ("r" + std::to_string(runs++) + ".json")).string();
        MatchResult r;
        r.exitCode = sinkhole::RunHeadlessMatch(rt, o);
        // Without a report file r.report stays null. Broken JSON gives a discarded value instead
        // of an exception, so a test can still look at the exit code and the log.
        std::ifstream in(o.report);
        if (in) {
            r.report = nlohmann::json::parse(in, nullptr, false);
        }
        r.log = sink->lines;
        return r;
    }

    // Gives every box of the small map the same points.
    void SetBoxPoints(int points) {
        auto arena = Read("scenes/ArenaTown.json");
        // The indices follow the layout written by WriteMiniArena: object 0 is the map, its child
        // 2 is Props, and component 2 of a box is the FallingObject. Reordering anything there
        // breaks this path.
        for (auto& prop : arena["objects"][0]["children"][2]["children"]) {
            prop["components"][2]["points"] = points;
        }
        assets.Write("scenes/ArenaTown.json", arena.dump());
    }

    // Gives null when no preferences were stored and a discarded value when the file is not valid
    // JSON.
    nlohmann::json StoredPrefs() const {
        std::ifstream in(data.path() / "prefs.json");
        return in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json();
    }

    TempDir assets;
    TempDir data;
    TempDir reports;

  private:
    // Unlike the readers of reports and preferences, this one throws on a missing or broken file,
    // so a bad content path stops the test at once.
    nlohmann::json Read(const std::string& rel) const {
        std::ifstream in(assets.path() / rel);
        return nlohmann::json::parse(in);
    }

    void WriteMiniArena(int objects) {
        using nlohmann::json;
        json markers = json::array();
        json refs = json::array();
        // Twenty spawn markers stand 3 apart in a row, from x = -30 to x = 27. Each id is listed
        // in refs with a leading @, which is how the spawn point below refers to them.
        for (int m = 0; m < 20; ++m) {
            markers.push_back({{"name", "M" + std::to_string(m)},
                               {"id", "m" + std::to_string(m)},
                               {"position", {m * 3.0 - 30.0, 0, -20}}});
            refs.push_back("@m" + std::to_string(m));
        }
        json props = json::array();
        // Boxes stand 4 apart from x = -10; six of them end at x = 10. At y = 0.5 a unit box rests
        // on the ground, whose top is at 0. Points cycle through 1, 2, 3, so six boxes are worth
        // 12.
        for (int i = 0; i < objects; ++i) {
            props.push_back(
                {{"name", "Box" + std::to_string(i)},
                 {"position", {i * 4.0 - 10.0, 0.5, 10}},
                 {"components",
                  {{{"type", "Rigidbody"}, {"mass", 1}},
                   {{"type", "BoxCollider"}, {"size", {1, 1, 1}}},
                   {{"type", "FallingObject"}, {"sizeRequired", 1}, {"points", i % 3 + 1}}}}});
        }
        // Keep Props as the third child, because SetBoxPoints finds the boxes by that position.
        json map = {{"name", "Map"},
                    {"components", {{{"type", "Map"}, {"references", {{"spawnPoints", {"@sp"}}}}}}},
                    {"children",
                     {{{"name", "Ground"},
                       {"layer", "Ground"},
                       {"position", {0, -0.5, 0}},
                       {"components", {{{"type", "BoxCollider"}, {"size", {200, 1, 200}}}}}},
                      {{"name", "Spawn"},
                       {"id", "sp"},
                       {"components",
                        {{{"type", "MapSpawnPoint"}, {"references", {{"spawnPosition", refs}}}}}},
                       {"children", markers}},
                      {{"name", "Props"}, {"children", props}}}}};
        assets.Write("scenes/ArenaTown.json", json({{"objects", {map}}}).dump());
    }

    int runs = 0;
};

}  // namespace testing_support
