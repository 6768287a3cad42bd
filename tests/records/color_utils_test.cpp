/*
 * Checks two color helpers by comparing results channel by channel: one turns a hex value and a
 * separate alpha into a color, the other replaces the alpha of an existing color.
 */
#include <gtest/gtest.h>

#include "records/color_utils.h"

using engine::Color;
using sinkhole::ColorUtils;

namespace {

void ExpectColor(Color expected, Color actual) {
    EXPECT_FLOAT_EQ(expected.r, actual.r);
    EXPECT_FLOAT_EQ(expected.g, actual.g);
    EXPECT_FLOAT_EQ(expected.b, actual.b);
    EXPECT_FLOAT_EQ(expected.a, actual.a);
}

}  // namespace

TEST(ColorUtilsTest, HexToColorSplitsTheLow24Bits) {
    struct Case {
        uint32_t hex;
        float alpha;
        Color expected;
    };
    // Each channel is one byte over 255: in 0xFF9A01 the middle byte 0x9A is 154, hence green
    // 154/255.
    const Case cases[] = {
        {0xFF9A01, 1.0f, {1.0f, 154.0f / 255.0f, 1.0f / 255.0f, 1.0f}},
        {0x0075FF, 1.0f, {0.0f, 117.0f / 255.0f, 1.0f, 1.0f}},
        {0x000000, 0.25f, {0.0f, 0.0f, 0.0f, 0.25f}},
        // The top byte is not a channel.
        {0xAB123456, 0.5f, {0x12 / 255.0f, 0x34 / 255.0f, 0x56 / 255.0f, 0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hex);
        ExpectColor(c.expected, ColorUtils::HexToColor(c.hex, c.alpha));
    }
}

TEST(ColorUtilsTest, SetAlphaKeepsRgbOnBothScales) {
    const Color base{0.2f, 0.4f, 0.6f, 1.0f};
    ExpectColor({0.2f, 0.4f, 0.6f, 0.6f}, ColorUtils::SetAlpha(base, 0.6f));
    // The argument's type picks the scale: the int 51 means 51/255 = 0.2, while the float 0.6f
    // above is stored as given.
    ExpectColor({0.2f, 0.4f, 0.6f, 51.0f / 255.0f}, ColorUtils::SetAlpha(base, 51));
    ExpectColor({0.2f, 0.4f, 0.6f, 1.0f}, ColorUtils::SetAlpha(base, 255));
}
