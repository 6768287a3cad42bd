/*
 * Checks the layer table that decides which physics layers touch, both as shipped and as read from
 * small JSON files written to a temporary directory. The shipped table is reached through a
 * runtime for its names and matrix, and as raw JSON for the reasons beside its entries. The other
 * tests load a table directly, so they can look at it after a failed load, or build a runtime on a
 * broken file. Two rules run through the tests: touching is symmetric, and a file that fails to
 * load leaves no trace.
 */
#include <gtest/gtest.h>

#include "common/temp_dir.h"
#include "engine/physics/layers.h"
#include "engine/runtime.h"
#include "engine/scene/content.h"

using namespace engine;

namespace {

// One pair of layer names and whether they should touch. The pair has no order, since the test
// asks the table both ways round.
struct MatrixCase {
    const char* a;
    const char* b;
    bool touches;
};

}  // namespace

// The shipped table: captured objects drop through the ground into their own pipe only.
TEST(PhysicsLayers, GameTableHasTheMatchLayersAndMatrix) {
    Runtime rt(RuntimeOptions{SINKHOLE_ASSET_DIR, 0});
    const LayerTable& t = rt.layers();
    // An unknown name gives -1, so an index of 0 or more means the layer exists.
    for (int k = 1; k <= 11; ++k) {
        EXPECT_GE(t.NameToLayer("Hole" + std::to_string(k)), 0) << k;
        EXPECT_GE(t.NameToLayer("InHole" + std::to_string(k)), 0) << k;
    }
    for (const char* n : {"Default", "Ignore Raycast", "OnTable", "Wall", "Ground"}) {
        EXPECT_GE(t.NameToLayer(n), 0) << n;
    }
    // The mask has one bit per layer index, and a name the table doesn't know adds no bit instead
    // of spoiling the result.
    EXPECT_EQ(2, LayerMask::NameToLayer("Ignore Raycast"));
    EXPECT_EQ((1 << t.NameToLayer("Wall")) | (1 << t.NameToLayer("Ground")),
              LayerMask::GetMask({"Wall", "Ground", "NoSuchLayer"}));

    const MatrixCase cases[] = {
        {"OnTable", "Ground", true},         {"OnTable", "Wall", true},
        {"OnTable", "OnTable", true},        {"OnTable", "Hole3", false},
        {"InHole3", "Ground", false},        {"InHole3", "Hole3", true},
        {"InHole3", "Hole4", false},         {"InHole3", "OnTable", false},
        {"InHole11", "Hole11", true},        {"InHole11", "Wall", true},
        {"InHole3", "InHole4", false},       {"Default", "InHole3", true},
        {"Ignore Raycast", "OnTable", true}, {"Hole3", "Hole7", true},
    };
    for (const auto& c : cases) {
        const int a = t.NameToLayer(c.a);
        const int b = t.NameToLayer(c.b);
        EXPECT_EQ(c.touches, t.GetCollision(a, b)) << c.a << " / " << c.b;
        EXPECT_EQ(c.touches, t.GetCollision(b, a)) << c.b << " / " << c.a;
    }
}

// The shipped table says why each pair it lets touch does so.
TEST(PhysicsLayers, GameTableGivesAReasonForEveryEntry) {
    // The file is read as plain JSON, so entries are compared as written: a wildcard entry needs a
    // reason under that same wildcard text, not one for each layer it matches.
    const ContentRegistry content(SINKHOLE_ASSET_DIR);
    const nlohmann::json doc = content.ReadJson("layers.json");
    ASSERT_TRUE(doc.contains("why"));
    for (const auto& [row, entries] : doc.at("touches").items()) {
        for (const auto& entry : entries) {
            // The find results are asserted before use, because an end iterator must not be
            // dereferenced.
            const auto reasons = doc.at("why").find(row);
            ASSERT_NE(doc.at("why").end(), reasons) << row;
            const auto reason = reasons->find(entry.get<std::string>());
            ASSERT_NE(reasons->end(), reason) << row << " / " << entry;
            EXPECT_FALSE(reason->get<std::string>().empty()) << row << " / " << entry;
        }
    }
}

TEST(PhysicsLayers, FaultyFilesNameFileAndFieldAndChangeNothing) {
    struct Case {
        const char* text;
        const char* expected;  // part of the message
    };
    // Some faults rest on layers a new table already has, such as "Default" at 0 and "UI" at 5.
    // Several later cases define a valid "Ground" before the fault, so a load that applied its
    // input piece by piece would be caught by the checks after the catch.
    const Case cases[] = {
        {"{\"layers\": ", "layers.json: not valid JSON"},
        {"[1]", "layers.json: expected an object"},
        {R"({"layer": {}})", "field \"layer\": unknown field"},
        {R"({"layers": {"Ground": 32}})", "field \"layers.Ground\": expected a layer index"},
        {R"({"layers": {"Ground": "6"}})", "field \"layers.Ground\": expected a layer index"},
        {R"({"layers": {"Ground": 0}})", "field \"layers.Ground\": index 0 is already \"Default\""},
        {R"({"layers": {"UI": 9}})", "field \"layers.UI\": \"UI\" is already layer 5"},
        {R"({"touches": {"Grund": ["Default"]}})", "field \"touches\": unknown layer \"Grund\""},
        {R"({"layers": {"Ground": 6}, "touches": {"Ground": ["Wal"]}})",
         "field \"touches.Ground\": unknown layer \"Wal\""},
        {R"({"touches": {"Default": ["Nope*"]}})", "field \"touches.Default\": unknown layer"},
        {R"({"touches": {"Default": "UI"}})", "field \"touches.Default\": expected a list"},
        {R"({"layers": {"Ground": 6}, "why": []})", "field \"why\": expected an object"},
        {R"({"layers": {"Ground": 6}, "why": {"Ground": {}}})",
         "field \"why.Ground\": no such row in \"touches\""},
        {R"({"layers": {"Ground": 6}, "touches": {"Ground": ["Ground"]}, "why": {"UI": {}}})",
         "field \"why.UI\": no such row"},
        {R"({"layers": {"Ground": 6}, "touches": {"Ground": ["Ground"]}, "why": {"Ground": 1}})",
         "field \"why.Ground\": expected an object"},
        {R"({"layers": {"Ground": 6}, "touches": {"Ground": ["Ground"]},
             "why": {"Ground": {"UI": "stale"}}})",
         "field \"why.Ground.UI\": no such entry"},
        {R"({"layers": {"Ground": 6}, "touches": {"Ground": ["Ground"]},
             "why": {"Ground": {"Ground": 1}}})",
         "field \"why.Ground.Ground\": expected a text"},
    };
    for (const auto& c : cases) {
        testing_support::TempDir dir;
        dir.Write("layers.json", c.text);
        ContentRegistry content(dir.str());
        LayerTable table;
        try {
            table.Load(content, "layers.json");
            // This failure is not fatal, so the remaining cases still run.
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const ContentError& e) {
            EXPECT_NE(std::string::npos, std::string(e.what()).find(c.expected))
                << e.what() << " for " << c.text;
        }
        // "Ground" must stay unknown even where the file gave it index 6. Layers 0 and 31 touch in
        // a new table, and a half-applied "touches" would have cleared that pair.
        EXPECT_EQ(-1, table.NameToLayer("Ground")) << c.text;
        EXPECT_TRUE(table.GetCollision(0, 31)) << c.text;
    }
}

TEST(PhysicsLayers, TouchingIsSymmetricAndWildcardsExpand) {
    testing_support::TempDir dir;
    // "A*" under B stands for layers 8 and 9, giving the pairs 10/8 and 10/9, while A1 lists
    // itself and gives 8/8.
    dir.Write("layers.json", R"({"layers": {"A1": 8, "A2": 9, "B": 10},
                                 "touches": {"B": ["A*"], "A1": ["A1"]},
                                 "why": {"B": {"A*": "reasons change nothing"}}})");
    ContentRegistry content(dir.str());
    LayerTable t;
    t.Load(content, "layers.json");
    EXPECT_TRUE(t.GetCollision(9, 10));  // listed under B only
    EXPECT_TRUE(t.GetCollision(10, 8));
    EXPECT_TRUE(t.GetCollision(8, 8));
    EXPECT_FALSE(t.GetCollision(9, 9));  // not listed anywhere
    EXPECT_FALSE(t.GetCollision(0, 8));  // a file with "touches" replaces the whole matrix
    // The version must grow when a pair changes, so a holder of an older number can tell that the
    // matrix differs.
    const auto before = t.matrixVersion();
    t.SetCollision(0, 8, true);
    EXPECT_TRUE(t.GetCollision(8, 0));
    EXPECT_GT(t.matrixVersion(), before);
}

// A broken layer file stops the runtime from being made at all, with the file's message.
TEST(PhysicsLayers, RuntimeWithBrokenLayerFileThrowsAndStaysUnset) {
    testing_support::TempDir dir;
    dir.Write("layers.json", R"({"layers": {"Ground": -1}})");
    // Compared with its earlier value rather than with null, so the test doesn't depend on whether
    // a runtime already exists.
    Runtime* before = Runtime::Current();
    EXPECT_THROW(Runtime(RuntimeOptions{dir.str(), 0}), ContentError);
    EXPECT_EQ(before, Runtime::Current());
}
