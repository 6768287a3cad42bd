// UTF-8 for text typed into the widgets: splitting a text into its characters (code points),
// writing them back, and taking the last one off, as a text field's Backspace does.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The code points of `text`, or nothing when it is not well-formed UTF-8 (a stray or missing
// continuation byte, an overlong form, a surrogate, a value past U+10FFFF).
std::optional<std::vector<char32_t>> DecodeUtf8(std::string_view text);

// Adds the character `c` (a code point DecodeUtf8 gave) to `text` in UTF-8.
void AppendUtf8(std::string& text, char32_t c);

// Removes the last character of `text` (all its bytes); an empty text stays empty.
void PopLastCharacter(std::string& text);

}  // namespace engine
