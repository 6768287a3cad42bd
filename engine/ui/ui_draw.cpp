/*
 * Draws the nodes of the UI system in their stored order, so later nodes cover earlier ones.
 * DrawUi sets each node's clip rectangle and sends its enabled images and texts on; an image goes
 * to DrawPicture first and to DrawImage when that returns false. Geometry comes from the layout
 * pass: toScreen maps a node's rectangle to pixels, and screen is the bounding box of the result.
 */
#include "engine/ui/ui_draw.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include <imgui.h>

#include "engine/math/contrast.h"
#include "engine/object/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/image_fill.h"
#include "engine/ui/text.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/ui_system.h"

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;

ImU32 Col(Color c, float alpha) {
    return ImGui::ColorConvertFloat4ToU32(
        ImVec4(c.r, c.g, c.b, std::clamp(c.a * alpha, 0.0f, 1.0f)));
}

ImVec2 Im(Vector2 v) {
    return {v.x, v.y};
}

// The root of the determinant's size is the mean scale of the two axes, whatever the turn or flip:
// scales of 2 and -2 give -4 and so 2.
float ScaleOf(const Affine2& m) {
    return std::sqrt(std::fabs(m.a * m.d - m.b * m.c));
}

// Off-diagonal terms near zero mean that the rectangle's sides stay parallel to the screen's. A
// quarter turn does not pass, since its scale sits in those terms.
bool Upright(const Affine2& m) {
    return std::fabs(m.b) < 1e-4f && std::fabs(m.c) < 1e-4f;
}

// Five points give the triangles 0-1-2, 0-2-3 and 0-3-4, so the shape need not be convex as long
// as all of it can be seen from the first point. Fewer than three points draw nothing.
void Fan(ImDrawList* dl, const std::vector<Vector2>& pts, ImU32 col) {
    for (size_t i = 1; i + 1 < pts.size(); ++i) {
        dl->AddTriangleFilled(Im(pts[0]), Im(pts[i]), Im(pts[i + 1]), col);
    }
}

void DrawImage(ImDrawList* dl, const Image& img, const UiNode& n, float alpha) {
    Color c = img.color;
    // Only a button on the image's own object darkens it: a red of 0.5 becomes 0.4, and alpha is
    // kept.
    if (const Button* b = img.gameObject().GetComponent<Button>(); b && b->pressed) {
        c = {c.r * 0.8f, c.g * 0.8f, c.b * 0.8f, c.a};
    }
    const ImU32 col = Col(c, alpha);
    if ((col >> IM_COL32_A_SHIFT) == 0) {
        return;
    }
    const UiRect& r = n.rect;
    const Affine2& m = n.toScreen;
    const float fill = img.type == Image::Type::Filled ? img.fillAmount : 1.0f;
    if (img.sprite == "Circle") {
        const Vector2 centre = m.Apply((r.min + r.max) * 0.5f);
        // The shorter side sets the radius, so the circle stays round in an oblong box: 80 by 40
        // pixels give 20.
        const float radius = std::min(n.screen.w, n.screen.h) * 0.5f;
        if (fill >= 1.0f) {
            dl->AddCircleFilled(Im(centre), radius, col, 48);
            return;
        }
        // A pie from the top, clockwise on the screen.
        const int segments = std::max(2, static_cast<int>(48.0f * fill));
        // Screen y runs down, so minus a quarter turn is the top and growing angles go clockwise:
        // a fill of 0.25 ends at angle 0, on the right.
        const float a0 = -kPi * 0.5f;
        const float a1 = a0 + 2.0f * kPi * fill;
        dl->PathLineTo(Im(centre));
        dl->PathArcTo(Im(centre), radius, a0, a1, segments);
        dl->PathFillConvex(col);
        return;
    }
    if (img.sprite == "Arrow") {
        // A head pointing along the rectangle's up axis.
        const Vector2 tip = m.Apply({(r.min.x + r.max.x) * 0.5f, r.max.y});
        const Vector2 left = m.Apply(r.min);
        const Vector2 right = m.Apply({r.max.x, r.min.y});
        // The notch lies on the middle axis, 30 percent of the height above the base. It makes the
        // head concave, hence two triangles that share the edge from tip to notch.
        const Vector2 notch = m.Apply({(r.min.x + r.max.x) * 0.5f, r.min.y + r.Size().y * 0.3f});
        dl->AddTriangleFilled(Im(tip), Im(right), Im(notch), col);
        dl->AddTriangleFilled(Im(tip), Im(notch), Im(left), col);
        return;
    }
    if (img.sprite == "Frame") {
        // Three canvas units, but at least one pixel: a scale of 0.2 would give 0.6 and is raised
        // to 1.
        const float thick = std::max(1.0f, 3.0f * n.scale);
        dl->AddRect({n.screen.x, n.screen.y}, {n.screen.x + n.screen.w, n.screen.y + n.screen.h},
                    col, img.cornerRadius * n.scale, 0, thick);
        return;
    }
    std::vector<Vector2> shape = FillShape(img, r);
    if (shape.empty()) {
        return;
    }
    // A partial radial shape can be concave, and AddConvexPolyFilled expects a convex one, so such
    // a shape goes to Fan instead.
    const bool radial = img.type == Image::Type::Filled &&
                        img.fillMethod == Image::FillMethod::Radial360 && fill < 1.0f;
    if (!radial && Upright(m)) {
        // Bar fills of upright rectangles keep their rounded corners.
        const Vector2 a = m.Apply(shape[0]);
        // Points 0 and 2 have to be opposite corners of the shape. Canvas y runs up and screen y
        // down, so the minimum and maximum below sort them again.
        const Vector2 b = m.Apply(shape[2]);
        const ImVec2 lo{std::min(a.x, b.x), std::min(a.y, b.y)};
        const ImVec2 hi{std::max(a.x, b.x), std::max(a.y, b.y)};
        // The radius is held to half of each side: 12 pixels on a bar filled to a width of 10
        // become 5.
        const float round =
            std::min({img.cornerRadius * ScaleOf(m), (hi.x - lo.x) * 0.5f, (hi.y - lo.y) * 0.5f});
        dl->AddRectFilled(lo, hi, col, std::max(0.0f, round));
        return;
    }
    for (Vector2& p : shape) {
        p = m.Apply(p);
    }
    if (radial) {
        Fan(dl, shape, col);
    } else {
        // The points are handed over as they lie in memory, so Vector2 must stay two floats, x
        // then y, like ImVec2.
        dl->AddConvexPolyFilled(reinterpret_cast<const ImVec2*>(shape.data()),
                                static_cast<int>(shape.size()), col);
    }
}

// An image whose sprite is a picture of the resource store, drawn whole in its rectangle's
// screen box, tinted by its colour; false when it is not one.
bool DrawPicture(ImDrawList* dl, const Image& img, const UiNode& n, float alpha,
                 const UiPictures& pictures) {
    // Only a name with a slash is looked up; shape names such as Circle go on to DrawImage.
    if (!pictures || img.sprite.find('/') == std::string::npos) {
        return false;
    }
    const unsigned texture = pictures(img.sprite);
    if (texture == 0) {
        return false;
    }
    const ImU32 col = Col(img.color, alpha);
    if ((col >> IM_COL32_A_SHIFT) != 0) {
        // Dear ImGui carries the OpenGL texture name as its pointer-sized texture id.
        // NOLINTNEXTLINE(performance-no-int-to-ptr)
        dl->AddImage(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(texture)),
                     {n.screen.x, n.screen.y}, {n.screen.x + n.screen.w, n.screen.y + n.screen.h},
                     {0, 0}, {1, 1}, col);
    }
    // True even when the tint was fully transparent and nothing was drawn, or the caller would
    // draw a shape in the picture's place.
    return true;
}

void DrawText(ImDrawList* dl, const Text& t, const UiNode& n, float alpha, const UiFontFaces& f) {
    // Bold text falls back to the regular face when there is no bold one.
    ImFont* font = t.fontStyle == Text::FontStyle::Bold && f.bold ? f.bold : f.regular;
    if (!font || t.text.empty()) {
        return;
    }
    const float px = static_cast<float>(t.fontSize) * ScaleOf(n.toScreen);
    if (px < 1.0f) {
        return;
    }
    const std::vector<TextRun> runs =
        t.richText ? ParseRichText(t.text, t.color) : std::vector<TextRun>{{t.text, t.color}};
    // Measures at the final pixel size, so that widths can be compared with the box, which is in
    // pixels too.
    auto measure = [&](std::string_view s) {
        return font->CalcTextSizeA(px, FLT_MAX, 0.0f, s.data(), s.data() + s.size()).x;
    };
    const ScreenRect& box = n.screen;
    const auto lines = BreakLines(runs, t.wrap ? box.w : 0.0f, measure);
    const float lineH = px;
    const float blockH = lineH * static_cast<float>(lines.size());
    // Relies on the order of Text::Anchor, three columns to a row from UpperLeft on: LowerCenter
    // is 7, so column 1 and row 2.
    const int a = static_cast<int>(t.alignment);
    const int col = a % 3;
    const int row = a / 3;
    // Two lines of 20 pixels in a box 100 high at y 10 start at 10 for the top row, 40 for the
    // middle and 70 for the bottom.
    float y =
        row == 0 ? box.y : (row == 1 ? box.y + (box.h - blockH) * 0.5f : box.y + box.h - blockH);
    const float shadowOffset = std::max(1.0f, px * 0.06f);
    for (const TextLine& line : lines) {
        float x = col == 0 ? box.x
                           : (col == 1 ? box.x + (box.w - line.width) * 0.5f
                                       : box.x + box.w - line.width);
        for (const TextRun& run : line.runs) {
            const char* b = run.text.c_str();
            const char* e = b + run.text.size();
            if (t.outline) {
                DrawOutlinedText(dl, font, px, x, y, run.color, run.text, alpha);
                x += measure(run.text);
                continue;
            }
            if (t.shadow) {
                // Drawn before its run so that it lies underneath, and multiplied by the run's
                // alpha so that both fade together.
                dl->AddText(font, px, {x + shadowOffset, y + shadowOffset},
                            Col({0.0f, 0.0f, 0.0f, 0.6f * run.color.a}, alpha), b, e);
            }
            dl->AddText(font, px, {x, y}, Col(run.color, alpha), b, e);
            x += measure(run.text);
        }
        y += lineH;
    }
}

}  // namespace

void DrawOutlinedText(ImDrawList* dl, ImFont* font, float px, float x, float y, Color c,
                      std::string_view text, float alpha) {
    const char* b = text.data();
    const char* e = b + text.size();
    // The text colour's own alpha counts here too, so the rim fades along with the text.
    const ImU32 rim = Col(OutlineFor(c), c.a * alpha);
    // The run drawn eight times around its place makes the rim the text then sits on.
    const float d = std::max(1.0f, px * 0.08f);
    // At 50 pixels d is 4: the copies lie 4 pixels off to the sides and about 5.7 off at the
    // corners.
    for (int dx = -1; dx <= 1; ++dx) {
        for (int dy = -1; dy <= 1; ++dy) {
            if (dx != 0 || dy != 0) {
                dl->AddText(font, px,
                            {x + d * static_cast<float>(dx), y + d * static_cast<float>(dy)}, rim,
                            b, e);
            }
        }
    }
    dl->AddText(font, px, {x, y}, Col(c, alpha), b, e);
}

void DrawUi(const UiSystem& ui, ImDrawList* dl, const UiFontFaces& fonts,
            const UiPictures& pictures) {
    const Button* focused = ui.focused();
    for (const UiNode& n : ui.nodes()) {
        GameObject* go = n.object.Get();
        // The object may have gone since the layout pass; its node stays in the list until the
        // next one.
        if (!go || n.alpha <= 0.0f) {
            continue;
        }
        if (n.clipped) {
            // The last argument intersects this clip with the one already set on the draw list.
            // Each push needs the pop at the end of this loop pass, or the clip would carry over
            // to later nodes.
            dl->PushClipRect({n.clip.x, n.clip.y}, {n.clip.x + n.clip.w, n.clip.y + n.clip.h},
                             true);
        }
        for (const auto& c : go->components()) {
            if (!c->enabled()) {
                continue;
            }
            if (const auto* img = dynamic_cast<const Image*>(c.get())) {
                if (!DrawPicture(dl, *img, n, n.alpha, pictures)) {
                    DrawImage(dl, *img, n, n.alpha);
                }
            } else if (const auto* txt = dynamic_cast<const Text*>(c.get())) {
                DrawText(dl, *txt, n, n.alpha, fonts);
            }
        }
        if (focused && &focused->gameObject() == go) {
            // The ring is moved outwards by its own thickness, 4 pixels at scale 1, to leave the
            // button uncovered. It follows the node's own components but is still inside its clip,
            // and later nodes can cover it.
            const float t = std::max(2.0f, 4.0f * n.scale);
            dl->AddRect({n.screen.x - t, n.screen.y - t},
                        {n.screen.x + n.screen.w + t, n.screen.y + n.screen.h + t},
                        IM_COL32(255, 255, 255, 230), t * 2.0f, 0, t);
        }
        if (n.clipped) {
            dl->PopClipRect();
        }
    }
}

}  // namespace engine
