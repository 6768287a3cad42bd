// HUD painter: the display's colours and its drawing steps straight into an ImGui draw list:
// text with a drop shadow (free or centred), rounded panels and fill bars. Shared by the
// in-match display and the names drawn over the world.
#pragma once

#include <algorithm>
#include <cfloat>
#include <string>

#include <imgui.h>

#include "engine/math/color.h"

namespace sinkhole {

inline constexpr engine::Color kText = engine::Color::White();
inline constexpr engine::Color kShadow{0.0f, 0.0f, 0.0f, 0.6f};
inline constexpr engine::Color kPanel{0.05f, 0.07f, 0.12f, 0.55f};
inline constexpr engine::Color kHighlight{1.0f, 0.82f, 0.25f, 1.0f};
inline constexpr engine::Color kBarBack{1.0f, 1.0f, 1.0f, 0.18f};
inline constexpr engine::Color kBarFill{0.36f, 0.85f, 0.55f, 1.0f};
inline constexpr engine::Color kDim{0.0f, 0.0f, 0.0f, 0.45f};

inline ImU32 Col(engine::Color c) {
    return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a));
}

// Everything is drawn straight into one list: the HUD takes no input and has no windows.
struct Painter {
    ImDrawList* dl = nullptr;
    float w = 0.0f;
    float h = 0.0f;
    float u = 0.0f;  // the body text height: the HUD's unit of spacing

    ImVec2 Size(ImFont* f, const std::string& s, float wrap = 0.0f, float px = 0.0f) const {
        return f->CalcTextSizeA(px > 0.0f ? px : f->FontSize, FLT_MAX, wrap, s.c_str(),
                                s.c_str() + s.size());
    }
    void Text(ImFont* f, ImVec2 at, engine::Color c, const std::string& s, float wrap = 0.0f,
              float px = 0.0f) const {
        const float size = px > 0.0f ? px : f->FontSize;
        const float d = std::max(1.0f, size * 0.06f);
        const char* b = s.c_str();
        const char* e = b + s.size();
        dl->AddText(f, size, ImVec2(at.x + d, at.y + d), Col(kShadow), b, e, wrap);
        dl->AddText(f, size, at, Col(c), b, e, wrap);
    }
    // Centred on x, top at y; returns the height drawn.
    float Centred(ImFont* f, float x, float y, engine::Color c, const std::string& s,
                  float px = 0.0f) const {
        const ImVec2 sz = Size(f, s, 0.0f, px);
        Text(f, ImVec2(x - sz.x * 0.5f, y), c, s, 0.0f, px);
        return sz.y;
    }
    void Panel(ImVec2 a, ImVec2 b, engine::Color c = kPanel) const {
        dl->AddRectFilled(a, b, Col(c), u * 0.35f);
    }
    void Bar(ImVec2 a, ImVec2 b, float fill) const {
        const float r = (b.y - a.y) * 0.5f;
        dl->AddRectFilled(a, b, Col(kBarBack), r);
        if (fill > 0.0f) {
            const float x = a.x + (b.x - a.x) * std::clamp(fill, 0.0f, 1.0f);
            dl->AddRectFilled(a, ImVec2(std::max(x, a.x + 2.0f * r), b.y), Col(kBarFill), r);
        }
    }
};

}  // namespace sinkhole
