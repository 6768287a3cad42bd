/*
 * Exercises three small lobby components, with a fresh engine runtime for each test. A grid cell
 * passes its value to one optional listener; a colouring component on the same object fills that
 * listener slot and tints the neighbouring sprite; a button handler logs its object's name and
 * asks for a scene change, which is then awaited frame by frame.
 */
#include <gtest/gtest.h>

#include "engine/log/logger.h"
#include "engine/render/sprite_renderer.h"
#include "engine/runtime.h"
#include "engine/scene/scene.h"
#include "lobby/grid_cell.h"
#include "lobby/test_can_d.h"
#include "lobby/test_cell.h"

using engine::Color;
using sinkhole::GridCell;
using sinkhole::TestCell;

TEST(TestComponentsTest, GridCellStoresValueAndTellsItsListener) {
    engine::Runtime rt;
    auto* cell = rt.CreateObject("cell")->AddComponent<GridCell>();
    cell->SetValue(4);  // no listener yet
    EXPECT_EQ(4, cell->value);
    std::vector<int> heard;
    cell->onValueChanged = [&heard](int v) { heard.push_back(v); };
    cell->SetValue(7);
    EXPECT_EQ(7, cell->value);
    EXPECT_EQ(std::vector<int>{7}, heard);
}

TEST(TestComponentsTest, TestCellColoursItsSpriteByValue) {
    engine::Runtime rt;
    engine::GameObject* go = rt.CreateObject("cell");
    auto* cell = go->AddComponent<GridCell>();
    auto* sprite = go->AddComponent<engine::SpriteRenderer>();
    go->AddComponent<TestCell>();  // Awake runs at once on an active object
    ASSERT_TRUE(cell->onValueChanged);

    const Color blue{0, 0, 1, 1};
    struct Case {
        int value;
        Color expected;
    };
    const Case cases[] = {
        {0, Color::Black()}, {1, Color::White()}, {2, Color::Red()}, {3, blue}, {-1, blue}};
    for (const Case& c : cases) {
        // Blue is none of the mapped colours, so resetting to it shows whether SetValue recoloured
        // the sprite: 2 turns it red, while 3 and -1 leave it blue.
        sprite->color = blue;
        cell->SetValue(c.value);
        EXPECT_EQ(c.expected, sprite->color) << c.value;
    }
}

TEST(TestComponentsTest, TestCanDLogsItsNameAndLoadsTheLobby) {
    engine::Runtime rt;
    auto log = std::make_shared<engine::MemorySink>();
    rt.log().AddSink(log);
    bool built = false;
    rt.scenes().RegisterBuilder("Lobby", [&built](engine::Scene&) { built = true; });
    auto* button = rt.CreateObject("PlayButton")->AddComponent<sinkhole::TestCanD>();

    button->CALLBACK_BUTTON_OnStartSoloGame();
    EXPECT_EQ(std::vector<std::string>{"PlayButton"}, log->lines);
    // The scene may not be built within the click itself, so up to five frames are stepped,
    // stopping once the builder has run.
    for (int i = 0; i < 5 && !built; ++i) {
        rt.Frame(0.02f);
    }
    EXPECT_TRUE(built);
    ASSERT_NE(nullptr, rt.scenes().GetActiveScene());
    EXPECT_EQ("Lobby", rt.scenes().GetActiveScene()->name());
}
