#include <gtest/gtest.h>

#include <string>

#include <fmt/format.h>
#include <imgui.h>

#include "app/hud_fonts.h"
#include "app/hud_glyphs.h"
#include "common/temp_dir.h"
#include "engine/platform/prefs.h"
#include "engine/runtime.h"

namespace {

struct ImGuiContextScope {
    ImGuiContextScope() { ImGui::CreateContext(); }
    ~ImGuiContextScope() { ImGui::DestroyContext(); }
};

}  // namespace

// Every character of the phrases, the name lists and the stored name is baked into each face the
// HUD draws text with, in either language's face: a character left out shows as a box.
TEST(HudFonts, EveryFaceHoldsEveryCharacterOfTheTexts) {
    testing_support::TempDir data;
    engine::Runtime rt(engine::RuntimeOptions{.assetDir = SINKHOLE_ASSET_DIR});
    rt.prefs().Open(data.str());
    rt.prefs().SetString("a", "鑫淼");
    const std::string text = sinkhole::HudGlyphText(rt);
    for (const char* textFont : {sinkhole::HudFonts::kLatinAsset, sinkhole::HudFonts::kCjkAsset}) {
        ImGuiContextScope context;
        sinkhole::HudFonts fonts;
        fonts.Load(1.0f, text, textFont);
        if (!fonts.systemFont || !fonts.uiRegular->FindGlyphNoFallback(0x7B49)) {
            GTEST_SKIP() << "no sans or CJK font file on this machine";
        }
        const struct {
            const char* name;
            const ImFont* font;
        } faces[] = {{"body", fonts.body}, {"regular", fonts.uiRegular}, {"bold", fonts.uiBold}};
        ImFontGlyphRangesBuilder used;
        used.AddText(text.c_str(), text.c_str() + text.size());
        for (const auto& face : faces) {
            std::string missing;
            for (unsigned c = 0x20; c <= IM_UNICODE_CODEPOINT_MAX; ++c) {
                if (used.GetBit(c) && !face.font->FindGlyphNoFallback(static_cast<ImWchar>(c))) {
                    missing += fmt::format(" U+{:04X}", c);
                }
            }
            EXPECT_EQ("", missing) << textFont << ", " << face.name;
        }
    }
}
