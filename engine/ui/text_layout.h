// Text layout: breaks coloured runs into lines, at newlines and, when a width is given, between
// words (any CJK character may start a new line). Measuring is the caller's, so the breaking
// is the same whether the text is drawn or only tested.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "engine/ui/rich_text.h"

namespace engine {

struct TextLine {
    std::vector<TextRun> runs;
    float width = 0.0f;
};

using MeasureText = std::function<float(std::string_view)>;

// maxWidth <= 0: no wrapping.
std::vector<TextLine> BreakLines(const std::vector<TextRun>& runs, float maxWidth,
                                 const MeasureText& measure);

}  // namespace engine
