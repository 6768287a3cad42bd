// Names in the holes' colours stay readable: every label that shows a hole's name in its colour
// (ranking rows, arrows, the eaten-by notice) is drawn on a rim, and the rim each of the twenty
// hole colours gets keeps the WCAG contrast of text and rim at 4.5:1 or more.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "common/asset_json.h"
#include "engine/math/contrast.h"

using engine::Color;
using testing_support::ReadAsset;
using testing_support::Walk;

namespace {

// Reads six hex digits as RRGGBB and scales each byte to 0..1: "FF0000" becomes 0xFF0000, so red
// is 255 / 255 = 1 and the other two are 0. The text must have no leading '#', because strtoul
// stops at the first character that is not a hex digit and would return 0, which is black.
Color FromHex(const std::string& hex) {
    const unsigned long v = std::strtoul(hex.c_str(), nullptr, 16);
    return {static_cast<float>((v >> 16) & 0xFF) / 255.0f,
            static_cast<float>((v >> 8) & 0xFF) / 255.0f, static_cast<float>(v & 0xFF) / 255.0f};
}

// Collects the list from the SkinManager component wherever the walk meets it. If none is met the
// list stays empty, which the count of 20 in the test below catches.
std::vector<std::string> HoleColours() {
    std::vector<std::string> out;
    Walk(ReadAsset("prefabs/catalogues.json"), [&](const nlohmann::json& o) {
        for (const auto& c : o.value("components", nlohmann::json::array())) {
            if (c.value("type", "") == "SkinManager") {
                out = c["ShadowColors"].get<std::vector<std::string>>();
            }
        }
    });
    return out;
}

// The Text of every object whose name matches, in a content file.
std::vector<nlohmann::json> Labels(const std::string& file, const std::string& suffix) {
    std::vector<nlohmann::json> out;
    Walk(ReadAsset(file), [&](const nlohmann::json& o) {
        const std::string name = o.value("name", "");
        // The length test has to come first: for a name shorter than the suffix the unsigned
        // subtraction would wrap and compare would throw.
        if (name.size() < suffix.size() ||
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) {
            return;
        }
        for (const auto& c : o.value("components", nlohmann::json::array())) {
            if (c.value("type", "") == "Text") {
                out.push_back(c);
            }
        }
    });
    return out;
}

}  // namespace

// The two greys sit on either side of the 4.5 limit used below, 4.48 and 4.54. The lighter colour
// is sometimes first and sometimes second, so the ratio must not depend on the order.
TEST(NameContrast, TheRatioIsWcags) {
    const struct {
        Color a, b;
        float ratio;
    } cases[] = {{Color::White(), Color::Black(), 21.0f},
                 {FromHex("777777"), Color::White(), 4.48f},
                 {Color::White(), FromHex("767676"), 4.54f},
                 {FromHex("FF0000"), Color::White(), 4.00f},
                 {FromHex("00FF00"), Color::Black(), 15.3f}};
    for (const auto& c : cases) {
        EXPECT_NEAR(c.ratio, engine::ContrastRatio(c.a, c.b), 0.01f);
    }
}

TEST(NameContrast, EveryHoleColourReadsOnItsRim) {
    const std::vector<std::string> colours = HoleColours();
    // Without this an empty list would let the loop pass with nothing checked.
    ASSERT_EQ(20u, colours.size());
    for (const std::string& hex : colours) {
        const Color c = FromHex(hex);
        const Color rim = engine::OutlineFor(c);
        const float ratio = engine::ContrastRatio(c, rim);
        EXPECT_GE(ratio, 4.5f) << hex << " on " << (rim == Color::White() ? "white" : "black");
    }
}

TEST(NameContrast, EveryNameInAHolesColourIsDrawnOnARim) {
    const struct {
        const char* file;
        const char* name;
        size_t labels;
    } cases[] = {{"prefabs/display.json", "RankingText", 1},  // the player's extra row
                 {"prefabs/display.json", "eatenNameText", 1},
                 {"prefabs/arrowhead.json", "ArrowName", 1}};
    for (const auto& c : cases) {
        const auto labels = Labels(c.file, c.name);
        // The count guards the loop below it, which would pass on no labels at all if an object
        // were renamed. A Text with no "outline" key counts as having no rim.
        EXPECT_EQ(c.labels, labels.size()) << c.name;
        for (const auto& t : labels) {
            EXPECT_TRUE(t.value("outline", false)) << c.name;
        }
    }
    // Counts the labels over the five rows, so a missing row fails the test instead of being
    // skipped.
    size_t rows = 0;
    for (int i = 0; i < 5; ++i) {
        for (const auto& t :
             Labels("prefabs/display.json", "rankingRow" + std::to_string(i) + "Text")) {
            EXPECT_TRUE(t.value("outline", false)) << "ranking row " << i;
            ++rows;
        }
    }
    EXPECT_EQ(5u, rows);
}
