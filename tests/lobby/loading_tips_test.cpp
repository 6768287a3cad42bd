#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/math/random.h"
#include "engine/platform/prefs.h"
#include "engine/runtime.h"
#include "lobby/loading_tips.h"
#include "lobby/string_database.h"

// The first eleven matches show the tips in list order and count them; later ones draw a tip
// and leave the counter, as does a counter no list position can have.
TEST(LoadingTips, InOrderThenDrawn) {
    engine::Runtime rt;
    engine::Prefs prefs;
    engine::RandomSource random(7);
    const auto& tips = sinkhole::StringDatabase::LIST_TIPS();
    for (size_t i = 0; i < tips.size(); ++i) {
        EXPECT_EQ(tips[i], sinkhole::NextLoadingTip(prefs, random));
        EXPECT_EQ(static_cast<int>(i) + 1, prefs.GetInt("TIPS"));
    }
    std::set<std::string> drawn;
    for (int i = 0; i < 200; ++i) {
        drawn.insert(sinkhole::NextLoadingTip(prefs, random));
    }
    EXPECT_EQ(tips.size(), drawn.size());
    EXPECT_EQ(11, prefs.GetInt("TIPS"));

    prefs.SetInt("TIPS", -3);
    EXPECT_EQ(1u, std::set<std::string>(tips.begin(), tips.end())
                      .count(sinkhole::NextLoadingTip(prefs, random)));
    EXPECT_EQ(-3, prefs.GetInt("TIPS"));
}
