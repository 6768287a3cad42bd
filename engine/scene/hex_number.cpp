#include "engine/scene/hex_number.h"

#include <charconv>

namespace engine {

std::optional<std::uint32_t> ParseHex(std::string_view text) {
    std::uint32_t value = 0;
    const char* end = text.data() + text.size();
    // from_chars takes no sign for unsigned types, no spaces and no "0x".
    const auto [stop, error] = std::from_chars(text.data(), end, value, 16);
    if (text.empty() || error != std::errc() || stop != end) {
        return std::nullopt;
    }
    return value;
}

}  // namespace engine
