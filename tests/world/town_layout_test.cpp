// The generated town checked as geometry seen from above: traffic curves, as the game smooths
// them, against the roads, the walls and what stands on the map; the sea against the walls; and
// every prop against the largest opening it may fall through.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "common/asset_json.h"
#include "common/game_world.h"
#include "core/game_manager.h"
#include "core/hole.h"
#include "engine/motion/spline_path.h"
#include "engine/object/game_object.h"
#include "engine/physics/layers.h"
#include "engine/physics/shape_colliders.h"
#include "engine/platform/input.h"
#include "engine/scene/prefab.h"

using nlohmann::json;
using testing_support::ReadAsset;
using testing_support::Walk;

namespace {

// An axis-aligned rectangle on the ground. Contains and AlongX rely on x0 <= x1 and z0 <= z1.
struct Rect {
    float x0, z0, x1, z1;
    // Edges count as inside. A positive grow moves each edge outwards and a negative one inwards.
    // Grown corners stay square, so a disc tested by its radius is treated as a square, slightly
    // stricter near a corner.
    bool Contains(float x, float z, float grow = 0.0f) const {
        return x >= x0 - grow && x <= x1 + grow && z >= z0 - grow && z <= z1 + grow;
    }
    // A square counts as running along z.
    bool AlongX() const { return x1 - x0 > z1 - z0; }
};

// Takes a centre and full sizes: x 10 with sx 4 spans 8 to 12.
Rect Around(float x, float z, float sx, float sz) {
    return {x - sx / 2, z - sz / 2, x + sx / 2, z + sz / 2};
}

struct Footprint {
    std::string name;
    std::string kind;
    Rect rect;
};

constexpr float kLargestOpening = 40.0f;  // the diameter of a size-20 hole's opening
// Slack at edges: a point may lie this far off a road, and a disc may reach this far into a
// footprint, before it counts as a fault.
constexpr float kTolerance = 0.05f;
constexpr float kCarHalfWidth = 1.0f;  // the widest moving car
constexpr float kWalkerRadius = 0.3f;

// What went wrong along one path: how often each fault and where the first was.
struct Faults {
    std::map<std::string, int> count;
    std::string first;
    // Counts are kept per fault, but the text is kept once per path, for the earliest fault of
    // whichever kind.
    void Note(const std::string& what, const std::string& detail, float x, float z) {
        ++count[what];
        if (first.empty()) {
            first = fmt::format("{} {} at ({:.1f}, {:.1f})", what, detail, x, z);
        }
    }
    // Looks the fault up without inserting it, so the method can be const; a fault never noted
    // gives 0.
    int Of(const std::string& what) const { return count.count(what) ? count.at(what) : 0; }
};

// Searching backwards from position 0 can match only at the start, so this is a prefix test: "van"
// also accepts a longer kind that begins with it.
bool IsKind(const std::string& kind, std::initializer_list<const char*> prefixes) {
    return std::any_of(prefixes.begin(), prefixes.end(),
                       [&](const char* p) { return kind.rfind(p, 0) == 0; });
}

// The town's flat geometry, read from the generated scene and its prop prefabs.
class TownLayout : public ::testing::Test {
  protected:
    // The scene is parsed once for the suite and only read by the tests. SetUp derives fresh lists
    // from it for each test.
    static void SetUpTestSuite() { scene_ = new json(ReadAsset("scenes/ArenaTown.json")); }
    static void TearDownTestSuite() {
        delete scene_;
        scene_ = nullptr;
    }

    void SetUp() override {
        ASSERT_FALSE(scene_->is_discarded());
        // Collider by prefab path, so a prefab placed many times is read from disk once.
        std::map<std::string, json> colliders;
        Walk((*scene_)["objects"][0], [&](const json& o) {
            const std::string name = o["name"];
            // The object's own position is used as its place in the town, which holds as long as
            // its parents stand at the origin.
            const json pos = o.value("position", json::array({0, 0, 0}));
            if (o.contains("prefab")) {
                const std::string prefab = o["prefab"];
                if (!colliders.count(prefab)) {
                    const json model = ReadAsset(prefab);
                    // Each prefab placed in the town must carry a BoxCollider, as its size stands
                    // for the prop's extent on the ground.
                    colliders[prefab] = *testing_support::ComponentOf(model, "BoxCollider");
                }
                float sx = colliders[prefab]["size"][0], sz = colliders[prefab]["size"][2];
                const float heading = o.value("rotation", json::array({0, 0, 0}))[1];
                // Rounds the heading to quarter turns; an odd number swaps width and depth. 90 and
                // 270 give 1 and 3 and swap, 180 gives 2 and does not. A heading of -90 leaves
                // remainder -1, hence the test against 0 and not for 1.
                if (static_cast<int>(std::lround(heading / 90.0f)) % 2 != 0) {
                    std::swap(sx, sz);
                }
                // The kind is the name up to its first dash, so "car-12" is a "car"; a name
                // without a dash is kept whole.
                footprints.push_back(
                    {name, name.substr(0, name.find('-')), Around(pos[0], pos[2], sx, sz)});
            }
            if (const json* box = testing_support::ComponentOf(o, "BoxCollider");
                box && o.value("layer", "") == "Wall") {
                walls.push_back(Around(pos[0], pos[2], (*box)["size"][0], (*box)["size"][2]));
                // Centre height plus half the wall's height. Pushed together with the rectangle,
                // so one index fits both lists.
                wallTops.push_back(pos[1].get<float>() + (*box)["size"][1].get<float>() / 2);
            }
            if (const json* mesh = testing_support::ComponentOf(o, "MeshRenderer");
                mesh && !mesh->contains("mesh")) {
                const Rect r = Around(pos[0], pos[2], (*mesh)["size"][0], (*mesh)["size"][2]);
                if (name.rfind("Road", 0) == 0) {
                    roads.push_back(r);
                } else if (testing_support::ComponentOf(o, "Sea")) {
                    sea = r;
                }
            }
            if (const json* spline = testing_support::ComponentOf(o, "SplinePath")) {
                // Keyed by name: a second path of the same name would replace the first and lower
                // the counts the tests expect.
                paths[name] = *spline;
            }
        });
    }

    // The curve as the game follows it, sampled every quarter unit along its length.
    std::vector<std::pair<float, float>> Sampled(const json& spline) {
        // The engine's own component does the smoothing, because the curve between the points need
        // not follow straight lines.
        auto* path = world.rt->CreateObject("Path")->AddComponent<engine::SplinePath>();
        path->points = spline["points"].get<std::vector<float>>();
        path->closed = spline.value("closed", false);
        // A length of 10 gives 40 steps and 41 samples, since both ends are included. The minimum
        // of 2 keeps the division below valid for a very short path.
        const int n = std::max(2, static_cast<int>(path->Length() / 0.25f));
        std::vector<std::pair<float, float>> out;
        for (int i = 0; i <= n; ++i) {
            const engine::Vector3 p = path->Evaluate(static_cast<float>(i) / n);
            out.emplace_back(p.x, p.z);
        }
        return out;
    }

    std::vector<std::pair<std::string, json>> Named(const std::string& prefix) const {
        std::vector<std::pair<std::string, json>> out;
        for (const auto& [name, spline] : paths) {
            if (name.rfind(prefix, 0) == 0) {
                out.emplace_back(name, spline);
            }
        }
        return out;
    }
    bool OnRoad(float x, float z, float grow) const {
        return std::any_of(roads.begin(), roads.end(),
                           [&](const Rect& r) { return r.Contains(x, z, grow); });
    }
    // Where two roads meet, which is where walkers cross.
    bool OnCrossing(float x, float z) const {
        // Needs roads of both directions under the point; two overlapping roads that run the same
        // way are no crossing.
        bool alongX = false, alongZ = false;
        for (const Rect& r : roads) {
            if (r.Contains(x, z)) {
                (r.AlongX() ? alongX : alongZ) = true;
            }
        }
        return alongX && alongZ;
    }
    // The first footprint of the given kinds a disc of `radius` at (x, z) reaches into.
    const Footprint* Hit(float x, float z, float radius,
                         std::initializer_list<const char*> kinds) const {
        for (const Footprint& f : footprints) {
            // A car's radius of 1 thus reaches 0.95, so a footprint it merely touches is no hit.
            if (f.rect.Contains(x, z, radius - kTolerance) && IsKind(f.kind, kinds)) {
                return &f;
            }
        }
        return nullptr;
    }

    testing_support::GameWorld world;
    std::vector<Footprint> footprints;
    std::vector<Rect> roads, walls;
    std::vector<float> wallTops;
    std::map<std::string, json> paths;
    // Stays all zero if the scene has no sea, which the sea test rules out first.
    Rect sea{};
    static json* scene_;
};

json* TownLayout::scene_ = nullptr;

TEST_F(TownLayout, CarLoopsStayOnTheirRoadsInsideTheWallsClearOfEverythingStanding) {
    const auto loops = Named("Drive");
    for (const auto& [name, spline] : loops) {
        float reach = 0.0f;
        Faults faults;
        for (const auto& [x, z] : Sampled(spline)) {
            // The largest distance from the origin along either axis. One number covers four walls
            // because they stand equally far out; with half a car's width taken off, the limit is
            // 298.
            reach = std::max({reach, std::abs(x), std::abs(z)});
            if (!OnRoad(x, z, kTolerance)) {
                faults.Note("off the road", "", x, z);
            }
            // Any prop at all: a moving car passes clear of kerbside furniture too.
            if (const Footprint* f = Hit(x, z, kCarHalfWidth, {""})) {
                faults.Note("into a prop", f->name, x, z);
            }
        }
        // The walls' inner faces stand at 299.
        EXPECT_LE(reach, 299.0f - kCarHalfWidth) << name;
        EXPECT_EQ(0, faults.Of("off the road")) << name << ": first " << faults.first;
        EXPECT_EQ(0, faults.Of("into a prop")) << name << ": first " << faults.first;
    }
    // Without a minimum, a scene whose paths were renamed would pass with nothing checked.
    EXPECT_GE(loops.size(), 10u);
}

TEST_F(TownLayout, WalkersKeepToPavementsAndCrossingsClearOfVehiclesAndBuildings) {
    const auto walks = Named("Walk");
    for (const auto& [name, spline] : walks) {
        Faults faults;
        for (const auto& [x, z] : Sampled(spline)) {
            // The road is shrunk here, so a walker right on its edge still counts as being on the
            // pavement.
            if (OnRoad(x, z, -kTolerance) && !OnCrossing(x, z)) {
                faults.Note("on the road", "", x, z);
            }
            if (const Footprint* f =
                    Hit(x, z, kWalkerRadius, {"car", "van", "bus", "truck", "house", "tower"})) {
                faults.Note("into", f->name, x, z);
            }
        }
        EXPECT_EQ(0, faults.Of("on the road")) << name << ": first " << faults.first;
        EXPECT_EQ(0, faults.Of("into")) << name << ": first " << faults.first;
    }
    EXPECT_GE(walks.size(), 10u);
}

TEST_F(TownLayout, TheSeaAndTheMapsEdgesAreWalledOffWithEverythingSwallowableOnLand) {
    ASSERT_GT(sea.x1 - sea.x0, 0.0f);
    // A hole's sweep runs along the ground, so a wall counts where it rises above it and spans
    // the whole of its line: along each edge of the map and along the water's landward edge.
    auto closedBy = [&](auto spans) {
        // A single wall must meet the whole condition; two that close the line together do not
        // count.
        for (size_t i = 0; i < walls.size(); ++i) {
            if (wallTops[i] >= 1.0f && spans(walls[i])) {
                return true;
            }
        }
        return false;
    };
    const float half = 299.0f;
    // The wall must span the full width, start no further out than 299 and end beyond it: one from
    // z 299 to 301 passes.
    EXPECT_TRUE(closedBy([&](const Rect& w) {
        return w.x0 <= -half && w.x1 >= half && w.z0 <= half && w.z1 > half;
    })) << "north";
    EXPECT_TRUE(closedBy([&](const Rect& w) {
        return w.x0 <= -half && w.x1 >= half && w.z1 >= -half && w.z0 < -half;
    })) << "south";
    EXPECT_TRUE(closedBy([&](const Rect& w) {
        return w.z0 <= -half && w.z1 >= half && w.x0 <= half && w.x1 > half;
    })) << "east";
    EXPECT_TRUE(closedBy([&](const Rect& w) {
        return w.z0 <= -half && w.z1 >= half && w.x1 >= -half && w.x0 < -half;
    })) << "west";
    // Starts at the water's edge and is moved by the check below to the landward face of the wall
    // it finds.
    float shore = sea.z1;
    const bool seaClosed = closedBy([&](const Rect& w) {
        if (w.x0 <= sea.x0 && w.x1 >= sea.x1 && w.z0 <= sea.z1 + kTolerance &&
            w.z1 >= sea.z1 - kTolerance) {
            shore = std::max(shore, w.z1);
            return true;
        }
        return false;
    });
    EXPECT_TRUE(seaClosed) << "the sea's edge at z " << sea.z1;
    int afloat = 0;
    std::string first;
    for (const Footprint& f : footprints) {
        // Land lies towards larger z, so a prop counts as afloat as soon as its lowest edge passes
        // the shore line, even if its centre is on land.
        if (f.rect.z0 < shore) {
            first = first.empty() ? f.name : first;
            ++afloat;
        }
    }
    EXPECT_EQ(0, afloat) << "first " << first;
}

// The player's hole steered from the beach straight out to sea stops at the town's own quay,
// small or large (a lone hole of size 20 ends its match, so 19 is the largest that moves).
TEST(TownQuay, ThePlayersHoleCannotDriveOutOntoTheSea) {
    const json scene = ReadAsset("scenes/ArenaTown.json");
    json quay;
    for (const json& o : scene["objects"][0]["children"]) {
        // The z range leaves out walls at the map's south edge, those centred on z 0 and those in
        // the northern half.
        if (o.value("layer", "") == "Wall" && o.contains("position") &&
            o["position"][2].get<float>() > -295.0f && o["position"][2].get<float>() < 0.0f) {
            quay = o;
        }
    }
    ASSERT_FALSE(quay.is_null()) << "no wall between the town and the sea";
    // The face towards the sea: a wall centred at -260 and 4 deep would give -262.
    const float seaSide =
        quay["position"][2].get<float>() -
        (*testing_support::ComponentOf(quay, "BoxCollider"))["size"][2].get<float>() / 2;
    for (int level : {1, 10, 19}) {
        // A new world for each size, so that no position, input or match state carries over.
        testing_support::GameWorld w;
        sinkhole::GameManager* gm = w.Add<sinkhole::GameManager>("GameManager");
        engine::GameObject* ground = w.rt->CreateObject("Ground");
        ground->SetLayer(engine::LayerTable::Lookup("Ground"));
        ground->transform().SetPosition({0, -0.5f, 0});
        // Reaches 350 each way, past the map's edge, so the ground does not end before the sea and
        // the wall has to stop the hole.
        ground->AddComponent<engine::BoxCollider>()->size = {700, 1, 700};
        w.rt->Instantiate(*engine::Prefab::FromJson("quay", quay));
        sinkhole::Hole* hole = w.MakeHole(true, {40, 0, -240});
        hole->OnSizeChangeHandler(level);
        // Gives the opening time to reach its new scale before the hole moves.
        w.Advance(1.0f);
        gm->OnCountdownComplete();
        w.rt->input().SetAxis("Vertical", -1.0f);
        // Must be long enough for the slowest size to reach the wall, or the check below would
        // hold without testing it.
        w.Advance(20.0f);
        EXPECT_GT(hole->transform().position().z, seaSide) << "level " << level;
    }
}

TEST(TownProps, EveryPropFitsTheLargestOpeningLyingOnAnySide) {
    int props = 0;
    for (const auto& e : std::filesystem::directory_iterator(
             std::filesystem::path(SINKHOLE_ASSET_DIR) / "prefabs/props")) {
        const std::string rel = "prefabs/props/" + e.path().filename().string();
        const json model = ReadAsset(rel);
        const json* box = testing_support::ComponentOf(model, "BoxCollider");
        // Stops the test here, as the next line dereferences the collider.
        ASSERT_NE(nullptr, box) << rel;
        const float s[3] = {(*box)["size"][0], (*box)["size"][1], (*box)["size"][2]};
        // Standing or toppled, it rests on one face of its collider: that face must pass the
        // opening.
        for (int a = 0; a < 3; ++a) {
            // The index wraps, so the pairs are x-y, y-z and z-x, one for each pair of opposite
            // faces. A face of 24 by 32 has a diagonal of exactly 40 and still passes.
            const float diagonal = std::hypot(s[a], s[(a + 1) % 3]);
            EXPECT_LE(diagonal, kLargestOpening)
                << rel << " lying on a " << s[a] << " x " << s[(a + 1) % 3] << " face";
        }
        ++props;
    }
    // Keeps a nearly empty prop folder from passing.
    EXPECT_GT(props, 20);
}

}  // namespace
