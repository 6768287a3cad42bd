// Text: a label with its text, font, size, colour and alignment in its rectangle. With rich
// text on, <color=#RRGGBB> tags colour parts of it. Outside a canvas a Text is a name shown over
// the world at its object's place.
#pragma once

#include <string>

#include "engine/ui/graphic.h"

namespace engine {

class Text : public Graphic {
  public:
    enum class Anchor {
        UpperLeft,
        UpperCenter,
        UpperRight,
        MiddleLeft,
        MiddleCenter,
        MiddleRight,
        LowerLeft,
        LowerCenter,
        LowerRight
    };
    enum class FontStyle { Normal, Bold };

    std::string text;
    int fontSize = 32;  // canvas units
    // The font asset the label is drawn in, by name; empty: none (the display's default face).
    // Every face of the display carries Latin and CJK glyphs, so the name picks no glyphs.
    std::string font;
    FontStyle fontStyle = FontStyle::Normal;
    Anchor alignment = Anchor::MiddleCenter;
    bool richText = true;
    bool wrap = false;    // break lines at the rectangle's width
    bool shadow = false;  // a dark drop shadow, for labels over the busy city
    // A black or white rim around each run, whichever contrasts more with the run's colour:
    // names drawn in a hole's colour stay readable on any background. Drawn instead of the shadow.
    bool outline = false;

    void VisitFields(FieldVisitor& v) override {
        v.Field("text", text);
        VisitGraphicFields(v);
        v.Field("fontSize", fontSize);
        v.Field("font", font);
        v.Field("fontStyle", fontStyle, {"Normal", "Bold"});
        v.Field("alignment", alignment,
                {"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
                 "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight"});
        v.Field("richText", richText);
        v.Field("wrap", wrap);
        v.Field("shadow", shadow);
        v.Field("outline", outline);
    }
};

}  // namespace engine
