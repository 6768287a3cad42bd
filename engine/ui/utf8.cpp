/*
 * Converts between UTF-8 bytes and code points and trims text by whole characters. Decoding is
 * strict and all or nothing, while encoding and trimming validate nothing and rely on well-formed
 * input.
 */
#include "engine/ui/utf8.h"

namespace engine {

std::optional<std::vector<char32_t>> DecodeUtf8(std::string_view text) {
    std::vector<char32_t> out;
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        size_t length = 0;
        char32_t c = 0;
        // Least value that needs this many bytes: 0xC0 0x80 decodes to 0, below 0x80, so it is
        // refused as overlong.
        char32_t smallest = 0;
        if (lead < 0x80) {
            length = 1;
            c = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
            c = lead & 0x1F;
            smallest = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            c = lead & 0x0F;
            smallest = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            c = lead & 0x07;
            smallest = 0x10000;
        } else {
            return std::nullopt;
        }
        // Must precede the loop, which indexes text[i + k] without a bounds check; a lone 0xE2 at
        // the end wants three bytes and stops here.
        if (i + length > text.size()) {
            return std::nullopt;
        }
        for (size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) {
                return std::nullopt;
            }
            // Each continuation byte adds six bits: 0xC3 0xA9 starts as 3 and becomes (3 << 6) |
            // 0x29 = 0xE9.
            c = (c << 6) | (next & 0x3F);
        }
        // The upper bound is needed because four bytes can carry values up to 0x1FFFFF.
        if (c < smallest || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            return std::nullopt;
        }
        out.push_back(c);
        i += length;
    }
    return out;
}

void AppendUtf8(std::string& text, char32_t c) {
    const auto byte = [&text](char32_t b) { text += static_cast<char>(b); };
    if (c < 0x80) {
        byte(c);
    } else if (c < 0x800) {
        byte(0xC0 | (c >> 6));
        byte(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        byte(0xE0 | (c >> 12));
        byte(0x80 | ((c >> 6) & 0x3F));
        byte(0x80 | (c & 0x3F));
    } else {
        byte(0xF0 | (c >> 18));
        byte(0x80 | ((c >> 12) & 0x3F));
        byte(0x80 | ((c >> 6) & 0x3F));
        byte(0x80 | (c & 0x3F));
    }
}

void PopLastCharacter(std::string& text) {
    while (!text.empty()) {
        const auto last = static_cast<unsigned char>(text.back());
        text.pop_back();
        // Continuation bytes belong to the character whose lead byte comes before them.
        if ((last & 0xC0) != 0x80) {
            return;
        }
    }
}

}  // namespace engine
