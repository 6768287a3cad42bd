/*
 * Scans a label once from left to right, keeping a stack of colours whose top colours the text now
 * being read. An accepted tag first emits the text before it in the old colour, then changes the
 * stack. Rejected tags are never cut out, so they go out with the surrounding text.
 */
#include "engine/ui/rich_text.h"

#include <cctype>
#include <cmath>

#include <fmt/format.h>

namespace engine {

namespace {

// Writes out only after every digit has parsed, so a failure leaves it untouched. Six digits keep
// the preset alpha of 255.
bool ParseHex(std::string_view s, Color& out) {
    if (s.size() != 6 && s.size() != 8) {
        return false;
    }
    unsigned v[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < s.size(); i += 2) {
        unsigned byte = 0;
        for (size_t k = i; k < i + 2; ++k) {
            const char ch = static_cast<char>(std::toupper(static_cast<unsigned char>(s[k])));
            if (ch >= '0' && ch <= '9') {
                byte = byte * 16 + static_cast<unsigned>(ch - '0');
            } else if (ch >= 'A' && ch <= 'F') {
                byte = byte * 16 + static_cast<unsigned>(ch - 'A' + 10);
            } else {
                return false;
            }
        }
        v[i / 2] = byte;
    }
    out = {static_cast<float>(v[0]) / 255.0f, static_cast<float>(v[1]) / 255.0f,
           static_cast<float>(v[2]) / 255.0f, static_cast<float>(v[3]) / 255.0f};
    return true;
}

// Drops empty pieces and joins neighbours of equal colour, so back-to-back tags leave no empty
// runs.
void Push(std::vector<TextRun>& runs, std::string_view s, Color c) {
    if (s.empty()) {
        return;
    }
    if (!runs.empty() && runs.back().color == c) {
        runs.back().text.append(s);
        return;
    }
    runs.push_back({std::string(s), c});
}

}  // namespace

std::vector<TextRun> ParseRichText(std::string_view text, Color base) {
    std::vector<TextRun> runs;
    // The base colour is never popped, so back() is valid throughout and a stray closing tag stays
    // as text.
    std::vector<Color> stack{base};
    size_t start = 0;  // first character not yet emitted
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '<') {
            ++i;
            continue;
        }
        const size_t close = text.find('>', i);
        if (close == std::string_view::npos) {
            break;
        }
        const std::string_view tag = text.substr(i + 1, close - i - 1);
        Color c;
        bool isTag = false;
        if (tag == "/color") {
            isTag = stack.size() > 1;
            if (isTag) {
                Push(runs, text.substr(start, i - start), stack.back());
                stack.pop_back();
            }
        } else if (tag.size() > 7 && tag.substr(0, 7) == "color=#" && ParseHex(tag.substr(7), c)) {
            isTag = true;
            Push(runs, text.substr(start, i - start), stack.back());
            // The tag's alpha multiplies the label's own, as the label fades as a whole.
            c.a *= base.a;
            stack.push_back(c);
        }
        if (isTag) {
            start = close + 1;
            i = close + 1;
        } else {
            // Advances one character rather than past the '>', because a real tag may start inside
            // the rejected stretch: in "a < b <color=#FF0000>" the first '<' pairs with the tag's
            // own '>'.
            ++i;
        }
    }
    Push(runs, text.substr(start), stack.back());
    return runs;
}

std::string PlainText(const std::vector<TextRun>& runs) {
    std::string s;
    for (const auto& r : runs) {
        s += r.text;
    }
    return s;
}

std::string HexRgb(Color c) {
    auto byte = [](float f) {
        // Clamping comes first because converting a negative or too large float to unsigned is
        // undefined; 0.5 becomes 127.5, rounds to 128 and prints as 80.
        const float v = std::round(std::fmin(1.0f, std::fmax(0.0f, f)) * 255.0f);
        return static_cast<unsigned>(v);
    };
    return fmt::format("{:02X}{:02X}{:02X}", byte(c.r), byte(c.g), byte(c.b));
}

}  // namespace engine
