// Arrow layout: where the off-screen arrows go on the display's edge when they are tidied. Each
// arrow asks for a point on the edge; the layout slides arrows along the edge off the display's
// boxes, keeps every arrow with its name inside the screen, spreads arrows that would overlap
// and, where too many crowd one stretch of the edge, shows one arrow for the group with a count.
// Pure geometry in screen pixels, y up from the lower-left corner; it knows no widgets.
#pragma once

#include <string_view>
#include <vector>

#include "engine/math/vector.h"

namespace sinkhole::arrow_layout {

struct Box {
    float x0 = 0.0f, y0 = 0.0f, x1 = 0.0f, y1 = 0.0f;

    bool Overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    bool Inside(const Box& o) const { return x0 >= o.x0 && y0 >= o.y0 && x1 <= o.x1 && y1 <= o.y1; }
};

struct Arrow {
    engine::Vector2 wanted;       // where the arrow points from, pixels (y up)
    float halfWidth = 0.0f;       // half its name's width, pixels
    float groupHalfWidth = 0.0f;  // the same with a group's count after the name
};

struct Placement {
    engine::Vector2 at;  // the arrow's centre, pixels (y up)
    int count = 1;  // 0: shown by another arrow of its group; above 1: leads a group of that many
};

// The sizes of an arrow, in canvas units; `unit` turns them into pixels.
inline constexpr float kReach = 46.0f;  // from its centre to the tip of its head
inline constexpr float kNameHalfHeight = 12.0f;
inline constexpr float kGap = 4.0f;         // kept between two arrows' names
inline constexpr float kMaxShift = 200.0f;  // an arrow moves no further along the edge

// The space an arrow takes: its name, and its head, which swings round its centre.
Box Footprint(engine::Vector2 at, float halfWidth, float unit);
// The part two neighbours must not share: their names, with the gap.
Box NameBox(engine::Vector2 at, float halfWidth, float unit);

// One placement per arrow, in the arrows' order, for a screen of `screen` pixels (unit pixels
// per canvas unit) whose boxes `keepOut` (pixels, y up) no arrow may cover. Every arrow is
// counted once: the counts of the shown arrows add up to the number of arrows.
std::vector<Placement> LayOut(const std::vector<Arrow>& arrows, engine::Vector2 screen, float unit,
                              const std::vector<Box>& keepOut);

// A label's width in em of its font size: Latin letters are narrower than the square CJK ones.
float LabelEms(std::string_view utf8);

}  // namespace sinkhole::arrow_layout
