// The start markers of the shipped town checked against what a new hole can do in its first
// three seconds: from every marker there are at least ten things of grade 1 within the ground a
// size-1 hole covers in that time, no wall cuts that ground short, the marker stands on a road or
// the plaza, and the markers of one group, which one match hands out to its twenty holes, lie
// further apart than that reach, so that no bot starts within reach of the player.
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "common/asset_json.h"
#include "core/hole.h"

using nlohmann::json;
using testing_support::ReadAsset;

namespace {

constexpr float kFirstSeconds = 3.0f;
constexpr int kFirstMeals = 10;

struct Spot {
    float x = 0.0f;
    float z = 0.0f;
};

struct Box {
    Spot centre;
    float halfX = 0.0f;
    float halfZ = 0.0f;
    // Distance on the ground from p to the box (0 inside it).
    float DistanceTo(Spot p) const {
        const float dx = std::fmax(0.0f, std::fabs(p.x - centre.x) - halfX);
        const float dz = std::fmax(0.0f, std::fabs(p.z - centre.z) - halfZ);
        return std::hypot(dx, dz);
    }
};

// Visits every object with its position in the scene (the town's objects are not turned).
template <class Fn>
void WalkPlaced(const json& o, Spot parent, Fn&& fn) {
    const json pos = o.value("position", json::array({0, 0, 0}));
    const Spot at{parent.x + pos[0].get<float>(), parent.z + pos[2].get<float>()};
    fn(o, at);
    if (o.contains("children")) {
        for (const json& c : o["children"]) {
            WalkPlaced(c, at, fn);
        }
    }
}

// The ground a size-1 hole covers in its first seconds with the stick held over: the hole's
// sensitivity (from its prefab) times the speed factor of size 1, per second.
float FirstReach() {
    float sensitivity = 0.0f;
    testing_support::Walk(ReadAsset("prefabs/hole.json"), [&](const json& o) {
        if (const json* hole = testing_support::ComponentOf(o, "Hole")) {
            sensitivity = (*hole)["references"]["sensitivity"].get<float>();
        }
    });
    return sensitivity * sinkhole::Hole::SpeedFactor(1) * kFirstSeconds;
}

struct Town {
    std::map<std::string, Spot> byId;
    std::vector<std::vector<std::string>> groups;  // marker ids of each spawn point
    std::vector<Spot> firstMeals;                  // what a size-1 hole swallows
    std::vector<Box> walls;
    std::vector<Box> ground;  // roads and the plaza

    Town() {
        const json scene = ReadAsset("scenes/ArenaTown.json");
        std::map<std::string, int> gradeOf;
        WalkPlaced(scene["objects"][0], Spot{}, [&](const json& o, Spot at) {
            if (o.contains("id")) {
                byId[o["id"]] = at;
            }
            if (const json* sp = testing_support::ComponentOf(o, "MapSpawnPoint")) {
                std::vector<std::string> ids;
                for (const json& ref : (*sp)["references"]["spawnPosition"]) {
                    ids.push_back(ref.get<std::string>().substr(1));
                }
                groups.push_back(ids);
            }
            if (o.contains("prefab")) {
                const std::string p = o["prefab"];
                if (!gradeOf.count(p)) {
                    const json prefab = ReadAsset(p);
                    const json* fo = testing_support::ComponentOf(prefab, "FallingObject");
                    gradeOf[p] = fo ? (*fo)["sizeRequired"].get<int>() : 0;
                }
                if (gradeOf[p] == 1) {
                    firstMeals.push_back(at);
                }
            }
            const std::string name = o["name"];
            if (const json* box = testing_support::ComponentOf(o, "BoxCollider");
                box && o.value("layer", "") == "Wall") {
                walls.push_back(
                    {at, (*box)["size"][0].get<float>() / 2, (*box)["size"][2].get<float>() / 2});
            }
            if (const json* mesh = testing_support::ComponentOf(o, "MeshRenderer");
                mesh && (name.rfind("Road", 0) == 0 || name == "Plaza")) {
                ground.push_back(
                    {at, (*mesh)["size"][0].get<float>() / 2, (*mesh)["size"][2].get<float>() / 2});
            }
        });
    }
};

TEST(StartMarkers, EveryMarkerHasTenThingsOfGradeOneWithinThreeSecondsOnOpenGround) {
    const Town town;
    const float reach = FirstReach();
    ASSERT_GT(reach, 1.0f);
    ASSERT_GE(town.groups.size(), 1u);
    std::string table = fmt::format("grade-1 things within {:.1f} of each marker\n", reach);
    for (size_t g = 0; g < town.groups.size(); ++g) {
        table += fmt::format("group {}:", g);
        for (const std::string& id : town.groups[g]) {
            ASSERT_TRUE(town.byId.count(id)) << id;
            const Spot m = town.byId.at(id);
            int meals = 0;
            for (const Spot& s : town.firstMeals) {
                meals += std::hypot(s.x - m.x, s.z - m.z) <= reach ? 1 : 0;
            }
            table += fmt::format(" {}", meals);
            EXPECT_GE(meals, kFirstMeals) << id << " at (" << m.x << ", " << m.z << ")";
            bool onGround = false;
            for (const Box& b : town.ground) {
                onGround = onGround || b.DistanceTo(m) == 0.0f;
            }
            EXPECT_TRUE(onGround) << id << " stands on neither a road nor the plaza";
            for (const Box& w : town.walls) {
                EXPECT_GT(w.DistanceTo(m), reach) << id << " has a wall within reach";
            }
        }
        table += "\n";
    }
    std::fputs(table.c_str(), stdout);
}

TEST(StartMarkers, NoHoleOfAMatchStartsWithinReachOfAnother) {
    const Town town;
    const float reach = FirstReach();
    for (size_t g = 0; g < town.groups.size(); ++g) {
        const std::vector<std::string>& ids = town.groups[g];
        // A match places its twenty holes on twenty markers of one group, in any order.
        EXPECT_GE(ids.size(), 20u) << "group " << g;
        for (size_t i = 0; i < ids.size(); ++i) {
            for (size_t j = i + 1; j < ids.size(); ++j) {
                const Spot a = town.byId.at(ids[i]);
                const Spot b = town.byId.at(ids[j]);
                EXPECT_GT(std::hypot(a.x - b.x, a.z - b.z), reach)
                    << "group " << g << ": " << ids[i] << " and " << ids[j];
            }
        }
    }
}

}  // namespace
