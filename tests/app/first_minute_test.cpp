// The report's reading of the player's start: the size when 20 s of play had passed and whether
// the hole was in play at 60 s; a match that ends sooner is read as it ended.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "app/first_minute.h"

namespace {

struct Frame {
    double sincePlay;
    int size;
    bool dead;
};

TEST(FirstMinute, TheSizeAt20SecondsAndTheHoleInPlayAt60) {
    const struct {
        const char* what;
        std::vector<Frame> frames;
        Frame end;  // size and death when the report is made
        int sizeAt20;
        bool aliveAt60;
    } cases[] = {
        {"grew after 20 s, eaten after 60 s",
         {{19.98, 2, false}, {20.0, 3, false}, {40.0, 6, false}, {60.01, 6, false}, {70, 6, true}},
         {0, 6, true},
         3,
         true},
        {"dead at 60 s, back in play later",
         {{20.5, 4, false}, {60.0, 4, true}, {65.0, 4, false}},
         {0, 4, false},
         4,
         false},
        {"eaten at 15 s, the match over",
         {{5.0, 2, false}, {15.0, 2, true}},
         {0, 2, true},
         2,
         false},
    };
    for (const auto& c : cases) {
        sinkhole::FirstMinute fm;
        for (const Frame& f : c.frames) {
            fm.Sample(f.sincePlay, f.size, f.dead);
        }
        const nlohmann::json r = fm.Finish(c.end.size, c.end.dead);
        EXPECT_EQ(c.sizeAt20, r["size_at_20s"]) << c.what;
        EXPECT_EQ(c.aliveAt60, r["alive_at_60s"]) << c.what;
    }
}

}  // namespace
