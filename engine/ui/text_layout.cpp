#include "engine/ui/text_layout.h"

#include <algorithm>
#include <string>

namespace engine {

namespace {

// Bytes of the UTF-8 sequence that starts with `c`.
size_t SeqLen(unsigned char c) {
    if (c < 0x80) {
        return 1;
    }
    if ((c >> 5) == 0x6) {
        return 2;
    }
    if ((c >> 4) == 0xE) {
        return 3;
    }
    return (c >> 3) == 0x1E ? 4 : 1;
}

// Three- and four-byte sequences are CJK and other wide scripts, which break anywhere.
bool IsWide(std::string_view s, size_t i) {
    return SeqLen(static_cast<unsigned char>(s[i])) >= 3;
}

struct Token {
    std::string text;
    Color color;
    bool newline = false;
};

// Words keep their trailing spaces; wide characters stand alone.
std::vector<Token> Tokenize(const std::vector<TextRun>& runs) {
    std::vector<Token> out;
    for (const TextRun& r : runs) {
        const std::string_view s = r.text;
        size_t i = 0;
        while (i < s.size()) {
            if (s[i] == '\n') {
                out.push_back({"", r.color, true});
                ++i;
                continue;
            }
            size_t j = i;
            if (IsWide(s, i)) {
                j += SeqLen(static_cast<unsigned char>(s[i]));
            } else {
                while (j < s.size() && s[j] != ' ' && s[j] != '\n' && !IsWide(s, j)) {
                    j += SeqLen(static_cast<unsigned char>(s[j]));
                }
                while (j < s.size() && s[j] == ' ') {
                    ++j;
                }
            }
            j = std::min(j, s.size());
            out.push_back({std::string(s.substr(i, j - i)), r.color, false});
            i = j;
        }
    }
    return out;
}

void Append(TextLine& line, const Token& t, float w) {
    if (!line.runs.empty() && line.runs.back().color == t.color) {
        line.runs.back().text += t.text;
    } else {
        line.runs.push_back({t.text, t.color});
    }
    line.width += w;
}

}  // namespace

std::vector<TextLine> BreakLines(const std::vector<TextRun>& runs, float maxWidth,
                                 const MeasureText& measure) {
    std::vector<TextLine> lines(1);
    for (const Token& t : Tokenize(runs)) {
        if (t.newline) {
            lines.emplace_back();
            continue;
        }
        const float w = measure(t.text);
        TextLine& line = lines.back();
        if (maxWidth > 0.0f && !line.runs.empty() && line.width + w > maxWidth) {
            // The space that ended the last word does not count at a line's end.
            lines.emplace_back();
        }
        Append(lines.back(), t, w);
    }
    // Spaces that end a line take no room in its alignment.
    for (TextLine& line : lines) {
        while (!line.runs.empty()) {
            std::string& last = line.runs.back().text;
            size_t n = 0;
            while (n < last.size() && last[last.size() - 1 - n] == ' ') {
                ++n;
            }
            if (n == 0) {
                break;
            }
            line.width -= measure(std::string(n, ' '));
            last.resize(last.size() - n);
            if (!last.empty()) {
                break;
            }
            line.runs.pop_back();
        }
    }
    return lines;
}

}  // namespace engine
