// Hexadecimal numbers as content files write them: colours ("RRGGBB") and masks. Digits only:
// no sign, no spaces, no "0x", so that nothing reads as another value by accident.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

// Hexadecimal digits (either case) and nothing else, with a value that fits 32 bits.
std::optional<std::uint32_t> ParseHex(std::string_view text);

}  // namespace engine
