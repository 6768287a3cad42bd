// Rich text: splits a label's text at <color=#RRGGBB> (or #RRGGBBAA) and </color> tags into runs
// of one colour each. Tags nest; anything that is not a well-formed colour tag is kept as text,
// and an unclosed tag colours to the end.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/color.h"

namespace engine {

struct TextRun {
    std::string text;
    Color color;
};

std::vector<TextRun> ParseRichText(std::string_view text, Color base);
// The text without its tags.
std::string PlainText(const std::vector<TextRun>& runs);
// "RRGGBB" (upper case, alpha dropped) of a colour, 8 bits per channel.
std::string HexRgb(Color c);

}  // namespace engine
