// What the settings take as the player's name: trimmed, 1 to 16 characters of any script, each
// one the display can draw; anything else keeps the old name.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/ui/glyph_coverage.h"
#include "records/player_name.h"

using sinkhole::AcceptedPlayerName;

TEST(PlayerName, TypedNamesAreTrimmedAndCheckedCharacterByCharacter) {
    const struct {
        std::string typed;
        std::optional<std::string> stored;
    } cases[] = {
        {"Dayo", "Dayo"},
        {"  Nilüfer \t", "Nilüfer"},
        {"\xE3\x80\x80小虎\xE3\x80\x80", "小虎"},  // ideographic spaces around
        {"Big Tom", "Big Tom"},
        {"abcdefghijklmnop", "abcdefghijklmnop"},                                  // 16
        {"abcdefghijklmnopq", std::nullopt},                                       // 17
        {"一二三四五六七八九十一二三四五六", "一二三四五六七八九十一二三四五六"},  // 16, 48 bytes
        {"一二三四五六七八九十一二三四五六七", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"tab\there", std::nullopt},  // a control character inside
        {"bad\xC3", std::nullopt},    // cut in the middle of a character
        {"\xC0\xAF", std::nullopt},   // an overlong slash
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.stored, AcceptedPlayerName(c.typed)) << c.typed;
    }
}

TEST(PlayerName, ANameNeedsEveryCharacterInTheFontAtlas) {
    engine::SetGlyphCoverage([](char32_t c) { return c < 0x80 || c == U'虎'; });
    EXPECT_EQ("Tiger 虎", AcceptedPlayerName("Tiger 虎"));
    EXPECT_EQ(std::nullopt, AcceptedPlayerName("小虎"));
    EXPECT_EQ(std::nullopt, AcceptedPlayerName("Zoë"));
    engine::SetGlyphCoverage({});
    EXPECT_EQ("Zoë", AcceptedPlayerName("Zoë"));
}
