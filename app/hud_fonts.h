// HUD fonts: the display's text sizes baked into Dear ImGui's font atlas from the system's sans
// font, with a CJK font merged in for the characters of the given text alone (names,
// translations). When the language's texts ask for the CJK font asset, the texts are drawn in
// the CJK face itself. Falls back to ImGui's own font when no font file can be used.
#pragma once

#include <string>

#include <imgui.h>

namespace sinkhole {

class HudFonts {
  public:
    // The font asset names of the language tables.
    static constexpr const char* kLatinAsset = "LatinSans";
    static constexpr const char* kCjkAsset = "CjkSans";

    // Bakes into the current ImGui context's atlas at `scale` times the sizes of a 720-pixel
    // window. `glyphText` lists every non-Latin character the HUD may have to show; `textFont`
    // is the font asset of the language's texts (empty or unknown: the sans face).
    void Load(float scale, const std::string& glyphText, const std::string& textFont = "");

    ImFont* body = nullptr;  // the names over the holes, the readouts, the warning lines
    // The widget layer's faces, drawn at each label's own size.
    ImFont* uiRegular = nullptr;
    ImFont* uiBold = nullptr;
    bool systemFont = false;  // false: ImGui's built-in font
    bool cjkFace = false;     // body is drawn in the CJK face

  private:
    bool LoadFromFiles(float scale, const std::string& glyphText, bool withCjk, bool cjkTexts);
    void LoadBuiltIn(float scale);
    // Gives `to` the glyphs of `from` that it lacks, drawn from the same place in the atlas.
    static void ShareMissingGlyphs(const ImFont& from, ImFont& to);
    // The atlas keeps pointers to these until it is rebuilt, so they live as long as the fonts.
    ImVector<ImWchar> cjkRanges_;
    ImVector<ImWchar> cjkFaceRanges_;  // Latin and the given text, for the CJK face itself
};

}  // namespace sinkhole
