// HUD fonts: the display's three text sizes baked into Dear ImGui's font atlas from the
// system's sans font, with a CJK font merged in for the characters of the given text (names,
// translations). Falls back to ImGui's own font when no font file can be used.
#pragma once

#include <string>

#include <imgui.h>

namespace sinkhole {

class HudFonts {
  public:
    // Bakes into the current ImGui context's atlas at `scale` times the sizes of a 720-pixel
    // window. `glyphText` lists every non-Latin character the HUD may have to show.
    void Load(float scale, const std::string& glyphText);

    ImFont* body = nullptr;   // figures, ranking, tips
    ImFont* title = nullptr;  // headings, the clock, the respawn panel
    ImFont* huge = nullptr;   // the countdown
    // The widget layer's faces, drawn at each label's own size.
    ImFont* uiRegular = nullptr;
    ImFont* uiBold = nullptr;
    bool systemFont = false;  // false: ImGui's built-in font

  private:
    bool LoadFromFiles(float scale, const std::string& glyphText, bool withCjk);
    void LoadBuiltIn(float scale);
    // The atlas keeps pointers to these until it is rebuilt, so they live as long as the fonts.
    ImVector<ImWchar> cjkRanges_;
};

}  // namespace sinkhole
