/*
 * Checks asset files rather than game logic, in two ways. The first test loads each prop prefab
 * into a live world, inspects the components it ends up with, and then loads four animation clips.
 * The second reads the town scene as JSON, tallies grades, component types and spawn group sizes
 * in one walk, and afterwards compares the tallies with their minimums.
 */
#include <cmath>
#include <filesystem>
#include <map>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "common/asset_json.h"
#include "common/game_world.h"
#include "engine/motion/animation_clip.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "world/falling_object.h"

using nlohmann::json;
using testing_support::ReadAsset;
using testing_support::Walk;

namespace {

TEST(ArenaContent, EveryPropIsOneFittingColliderOnASwallowableRoot) {
    testing_support::GameWorld w;
    int props = 0;
    for (const auto& e : std::filesystem::directory_iterator(
             std::filesystem::path(SINKHOLE_ASSET_DIR) / "prefabs/props")) {
        const std::string rel = "prefabs/props/" + e.path().filename().string();
        auto prefab = w.rt->content().LoadPrefab(rel);
        engine::GameObject* go = w.rt->Instantiate(*prefab, {0, -50, 0}, {});
        ASSERT_NE(nullptr, go) << rel;
        const auto colliders = go->GetComponentsInChildren<engine::Collider>();
        // A mismatch ends the test here, because the lines below index colliders[0].
        ASSERT_EQ(1u, colliders.size()) << rel;
        EXPECT_EQ(go, &colliders[0]->gameObject()) << rel;
        EXPECT_NE(nullptr, go->GetComponent<engine::Rigidbody>()) << rel;
        auto* fo = go->GetComponent<sinkhole::FallingObject>();
        ASSERT_NE(nullptr, fo) << rel;
        // The footprint's diagonal fits 0.8 of the opening of a hole of its grade, and bots
        // are not sent after what they cannot take.
        const engine::Vector3 size = colliders[0]->bounds().size();
        // At 1.6 per grade, a grade 3 prop may measure at most 4.8 from corner to corner; its
        // height does not count.
        EXPECT_LE(std::hypot(size.x, size.z), 1.6f * static_cast<float>(fo->SizeRequired())) << rel;
        EXPECT_GE(fo->BotSizeRequired(), fo->SizeRequired()) << rel;
        EXPECT_GT(go->GetComponentsInChildren<engine::MeshRenderer>().size(), 1u) << rel;
        ++props;
    }
    // With an empty folder the loop would check nothing and still pass, so the number of props is
    // checked as well.
    EXPECT_GT(props, 20);
    for (const char* clip : {"walk", "run", "fall", "idle"}) {
        std::string error;
        EXPECT_NE(nullptr,
                  w.rt->Service<engine::AnimationLibrary>().Load(
                      w.rt->content(), std::string("animations/") + clip + ".json", &error))
            << error;
    }
}

TEST(ArenaContent, TheTownHasEveryGradeSpawnGroupsPlacersTrafficAndScenery) {
    const json scene = ReadAsset("scenes/ArenaTown.json");
    ASSERT_FALSE(scene.is_discarded());
    std::map<std::string, int> gradeOf;
    std::map<int, int> grades;
    std::map<std::string, int> types;
    std::vector<size_t> groups;
    int swallowable = 0;
    Walk(scene["objects"][0], [&](const json& o) {
        if (o.contains("prefab")) {
            const std::string p = o["prefab"];
            // Each prefab file is read once, however often the scene places it; later placements
            // take their grade from the map.
            if (!gradeOf.count(p)) {
                const json prefab = ReadAsset(p);
                for (const json& c : prefab["components"]) {
                    if (c["type"] == "FallingObject") {
                        gradeOf[p] = c["sizeRequired"];
                    }
                }
            }
            // Placements are counted, not distinct prefabs: a grade 2 prefab placed 40 times adds
            // 40 to grade 2. One without a FallingObject falls under grade 0, the map's default,
            // outside the 1 to 20 checked below.
            ++grades[gradeOf[p]];
            ++swallowable;
        }
        for (const json& c : o.value("components", json::array())) {
            ++types[c["type"].get<std::string>()];
            if (c["type"] == "MapSpawnPoint") {
                groups.push_back(c["references"]["spawnPosition"].size());
            }
        }
    });
    EXPECT_GE(swallowable, 1500);
    for (int g = 1; g <= 20; ++g) {
        // A grade that was never met is created as 0 by the map's operator[], so it fails this
        // check.
        EXPECT_GT(grades[g], 0) << "grade " << g;
    }
    ASSERT_GE(groups.size(), 4u);
    for (size_t n : groups) {
        EXPECT_GE(n, 20u);
    }
    for (const char* t : {"Sea", "Rotate", "CustomObjectPlacer", "NetSpawnerManager",
                          "CharactersManager", "CarManager", "SplinePath"}) {
        EXPECT_GT(types[t], 0) << t;
    }
}

}  // namespace
