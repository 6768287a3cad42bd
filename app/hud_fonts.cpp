#include "app/hud_fonts.h"

#include <cmath>
#include <optional>

#include "app/font_lookup.h"

namespace sinkhole {

namespace {
constexpr float kBodyPixels = 26.0f;
// Widgets scale their labels from this baked size; larger sizes blur a little, smaller ones not.
constexpr float kUiPixels = 48.0f;

std::optional<FontFile> FindCjkFont() {
    if (auto f = FindFontFamily("WenQuanYi Micro Hei", true)) {
        return f;
    }
    return FindFontForLanguage("zh");
}
}  // namespace

void HudFonts::Load(float scale, const std::string& glyphText, const std::string& textFont) {
    ImFontAtlas* atlas = ImGui::GetIO().Fonts;
    // Rounding the height up to a power of two would leave up to half the texture empty.
    atlas->Flags |= ImFontAtlasFlags_NoPowerOfTwoHeight;
    // A CJK face that does not load costs only its glyphs, not the sans font.
    const bool cjkTexts = textFont == kCjkAsset;
    for (bool withCjk : {true, false}) {
        atlas->Clear();
        if (LoadFromFiles(scale, glyphText, withCjk, cjkTexts && withCjk)) {
            systemFont = true;
            cjkFace = cjkTexts && withCjk;
            return;
        }
    }
    atlas->Clear();
    systemFont = false;
    cjkFace = false;
    LoadBuiltIn(scale);
}

bool HudFonts::LoadFromFiles(float scale, const std::string& glyphText, bool withCjk,
                             bool cjkTexts) {
    const std::optional<FontFile> latin = FindFontFamily("DejaVuSans", false);
    if (!latin) {
        return false;
    }
    // Headings and the countdown read better bold; the regular face stands in for it.
    const FontFile bold = FindFontFamily("DejaVuSans:bold", false).value_or(*latin);
    const std::optional<FontFile> cjk = withCjk ? FindCjkFont() : std::nullopt;
    if (cjk) {
        ImFontGlyphRangesBuilder builder;
        builder.AddText(glyphText.c_str(), glyphText.c_str() + glyphText.size());
        cjkRanges_.clear();
        builder.BuildRanges(&cjkRanges_);
    }
    ImFontAtlas* atlas = ImGui::GetIO().Fonts;
    auto add = [&](const FontFile& face, float pixels, const ImWchar* ranges,
                   bool merged) -> ImFont* {
        ImFontConfig cfg;
        cfg.FontNo = face.index;
        ImFont* font = atlas->AddFontFromFileTTF(face.path.c_str(), pixels * scale, &cfg, ranges);
        if (font && merged && cjk && !cjkRanges_.empty()) {
            ImFontConfig merge;
            merge.FontNo = cjk->index;
            merge.MergeMode = true;
            atlas->AddFontFromFileTTF(cjk->path.c_str(), pixels * scale, &merge, cjkRanges_.Data);
        }
        return font;
    };
    if (cjkTexts && cjk) {
        // One face for the whole text: Chinese and its Latin figures then share one design.
        ImFontGlyphRangesBuilder builder;
        builder.AddRanges(atlas->GetGlyphRangesDefault());
        builder.AddText(glyphText.c_str(), glyphText.c_str() + glyphText.size());
        cjkFaceRanges_.clear();
        builder.BuildRanges(&cjkFaceRanges_);
        body = add(*cjk, kBodyPixels, cjkFaceRanges_.Data, false);
    } else {
        body = add(*latin, kBodyPixels, atlas->GetGlyphRangesDefault(), true);
    }
    uiRegular = add(*latin, kUiPixels, atlas->GetGlyphRangesDefault(), true);
    // The CJK face has no bold: the bold face borrows the regular one's CJK glyphs once the
    // atlas is baked instead of baking them a second time.
    uiBold = add(bold, kUiPixels, atlas->GetGlyphRangesDefault(), false);
    if (!body || !uiRegular || !uiBold || !atlas->Build()) {
        return false;
    }
    ShareMissingGlyphs(*uiRegular, *uiBold);
    return true;
}

void HudFonts::ShareMissingGlyphs(const ImFont& from, ImFont& to) {
    // Glyph boxes are stored relative to the pen on the baseline, which sits each font's own
    // rounded ascent below the line's top (rounded half up, as ImGui's baker does).
    auto rounded = [](float v) { return std::floor(v + 0.5f); };
    const float shift = rounded(to.Ascent) - rounded(from.Ascent);
    bool added = false;
    for (const ImFontGlyph& g : from.Glyphs) {
        const auto c = static_cast<ImWchar>(g.Codepoint);
        if (to.FindGlyphNoFallback(c)) {
            continue;
        }
        to.AddGlyph(nullptr, c, g.X0, g.Y0 + shift, g.X1, g.Y1 + shift, g.U0, g.V0, g.U1, g.V1,
                    g.AdvanceX);
        added = true;
    }
    if (added) {
        to.BuildLookupTable();
    }
}

void HudFonts::LoadBuiltIn(float scale) {
    ImFontAtlas* atlas = ImGui::GetIO().Fonts;
    auto add = [&](float pixels, const ImWchar* ranges) {
        ImFontConfig cfg;
        cfg.SizePixels = pixels * scale;
        cfg.GlyphRanges = ranges;
        return atlas->AddFontDefault(&cfg);
    };
    body = add(kBodyPixels, nullptr);
    uiRegular = add(kUiPixels, nullptr);
    uiBold = uiRegular;
    atlas->Build();
}

}  // namespace sinkhole
