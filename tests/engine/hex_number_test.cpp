/*
 * Runs ParseHex over a table of strings, expecting the value for plain hex digits in either case
 * and nullopt for the rest.
 */
#include "engine/scene/hex_number.h"

#include <gtest/gtest.h>

using engine::ParseHex;

TEST(HexNumberTest, TakesDigitsOnlyAndValuesThatFit32Bits) {
    struct Case {
        const char* text;
        std::optional<std::uint32_t> value;
    };
    // Eight f digits fill 32 bits exactly; a one with eight zeros needs 33 and is refused.
    const Case cases[] = {
        {"00ff80", 0x00ff80u},     {"FfA0", 0xffa0u},
        {"ffffffff", 0xffffffffu}, {"0", 0u},
        {"", std::nullopt},        {"100000000", std::nullopt},
        {"-1", std::nullopt},      {"+1f", std::nullopt},
        {" 1f", std::nullopt},     {"1f ", std::nullopt},
        {"0x1f", std::nullopt},    {"12g4", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.value, ParseHex(c.text)) << '"' << c.text << '"';
    }
}
