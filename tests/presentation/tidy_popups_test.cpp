// Pop-ups with the game's own tidy display (EnableTidyDisplay): points in quick succession add up
// in one label instead of piling up, and one swallow's points, streak and size messages rise on
// lanes of their own. With the switch off every event takes its own label where it always did.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/display_probe.h"
#include "common/game_world.h"
#include "core/game_manager.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "records/hole_lobby_manager.h"
#include "records/localization_manager.h"

using namespace sinkhole;
using testing_support::DisplayProbe;

namespace {

struct TidyPopups : ::testing::Test, testing_support::GameWorld {
    GameManager* gm = Add<GameManager>("GameManager");
    DisplayProbe display = DisplayProbe::Make(*rt);
    UIManager* ui = display.ui;

    void Tidy(bool on) { HoleLobbyManager::Instance().SetEnableTidyDisplay(on); }
    ~TidyPopups() override { Tidy(false); }

    // The labels on screen with the vertical span of their text (canvas units).
    struct Span {
        std::string text;
        float lo, hi;
    };
    std::vector<Span> Shown() const {
        std::vector<Span> out;
        for (const auto& g : display.pool->m_pool) {
            if (!g || !g->activeSelf()) {
                continue;
            }
            const auto* t = g->GetComponent<engine::Text>();
            const float y = g->GetComponent<engine::RectTransform>()->anchoredPosition.y;
            const float half = static_cast<float>(t->fontSize) * 0.5f;
            if (t->color.a > 0.05f) {
                out.push_back({t->text, y - half, y + half});
            }
        }
        return out;
    }
};

}  // namespace

TEST_F(TidyPopups, PointsInQuickSuccessionAddUpInOneLabel) {
    const struct {
        bool tidy;
        std::vector<std::string> afterTwo, afterPause;
    } cases[] = {{true, {"+8"}, {"+2"}}, {false, {"+3", "+5"}, {"+2"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tidy ? "tidy" : "as the match display always was");
        Tidy(c.tidy);
        ui->AddPoints(3);
        Advance(0.3f);
        ui->AddPoints(5);
        EXPECT_EQ(c.afterTwo, display.Popups());
        Advance(1.5f);  // faded and back in the pool: the next points start a new count
        ui->AddPoints(2);
        EXPECT_EQ(c.afterPause, display.Popups());
        Advance(1.5f);
    }
}

TEST_F(TidyPopups, OneSwallowsThreeMessagesNeverCoverOneAnother) {
    Tidy(true);
    ui->AddKill(engine::Color::White(), 25);  // the points and the streak message
    ui->LevelUp(engine::Color::White(), false);
    int sampled = 0;
    for (int frame = 0; frame < 70; ++frame) {
        const std::vector<Span> shown = Shown();
        for (size_t a = 0; a < shown.size(); ++a) {
            for (size_t b = a + 1; b < shown.size(); ++b) {
                EXPECT_TRUE(shown[a].hi <= shown[b].lo || shown[b].hi <= shown[a].lo)
                    << "frame " << frame << ": " << shown[a].text << " over " << shown[b].text;
            }
        }
        sampled += shown.size() == 3 ? 1 : 0;
        Advance(1.0f / 60.0f);
    }
    EXPECT_GT(sampled, 30) << "the three were on screen together";
}

TEST_F(TidyPopups, ALabelBackInThePoolNoLongerTakesPoints) {
    Tidy(true);
    ui->AddPoints(3);
    const engine::GameObject* points = nullptr;
    for (const auto& g : display.pool->m_pool) {
        points = g && g->activeSelf() ? g.Get() : points;
    }
    ASSERT_NE(nullptr, points);
    Advance(1.5f);  // faded and back in the pool, where size messages find it
    const std::string up = LocalizationManager::GetTranslation("TXT_GAME_SIZE_UP");
    std::vector<std::string> expected{"+4"};
    for (size_t i = 0; i < display.pool->m_pool.size() && !points->activeSelf(); ++i) {
        ui->LevelUp(engine::Color::White(), false);
        expected.push_back(up);
    }
    ASSERT_TRUE(points->activeSelf()) << "a size message took the points' label";
    ui->AddPoints(4);
    std::vector<std::string> shown = display.Popups();
    std::sort(shown.begin(), shown.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(expected, shown);
}
