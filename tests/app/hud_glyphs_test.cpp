#include <gtest/gtest.h>

#include <string>

#include "app/hud_glyphs.h"
#include "common/temp_dir.h"
#include "engine/platform/prefs.h"
#include "engine/runtime.h"

// The font atlas holds only the characters it was given: the player's stored name and the
// Chinese placeholder for a new player are among them, beside the bots' names and the phrases,
// or the hole's label and the player's ranking row show gaps.
TEST(HudGlyphs, TheAtlasTextHoldsThePlayersNameBotsAndPhrases) {
    testing_support::TempDir data;
    engine::Runtime rt(engine::RuntimeOptions{.assetDir = SINKHOLE_ASSET_DIR});
    rt.prefs().Open(data.str());
    rt.prefs().SetString("a", "鑫淼");
    const std::string text = sinkhole::HudGlyphText(rt);
    for (const char* expected : {"鑫淼", "高手留个名吧", "等级"}) {
        EXPECT_NE(std::string::npos, text.find(expected)) << expected;
    }
}
