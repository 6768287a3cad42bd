#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "common/temp_dir.h"
#include "engine/object/game_object.h"
#include "engine/runtime.h"
#include "engine/ui/text.h"
#include "lobby/localized_font_switch.h"
#include "records/localization_manager.h"

using sinkhole::LocalizationManager;
using sinkhole::LocalizedFontSwitch;

// The label follows the language: a font phrase gives its font, a phrase carrying anything else
// leaves it without one, a language without the phrase restores the fallback. A disabled switch
// waits and catches up when enabled again.
TEST(LocalizedFontSwitch, LabelFontFollowsTheLanguage) {
    testing_support::TempDir assets;
    assets.Write("localization/Han.json", R"({"FONT_TEXT": {"font": "CjkSans"}})");
    assets.Write("localization/Odd.json", R"({"FONT_TEXT": "not a font"})");
    assets.Write("localization/Plain.json", R"({"TXT_GAME_SCORE": "Score"})");
    engine::Runtime rt(engine::RuntimeOptions{assets.str(), 0});
    LocalizationManager& lm = LocalizationManager::Instance();
    lm.SetLanguage("Plain");

    engine::GameObject* go = rt.CreateObject("Label");
    auto* text = go->AddComponent<engine::Text>();
    text->font = "LatinSans";
    auto* fontSwitch = go->AddComponent<LocalizedFontSwitch>();
    EXPECT_EQ("LatinSans", fontSwitch->FallbackFont);
    EXPECT_EQ("LatinSans", text->font);

    const std::pair<const char*, const char*> steps[] = {
        {"Han", "CjkSans"}, {"Odd", ""}, {"Plain", "LatinSans"}, {"Han", "CjkSans"}};
    for (const auto& [language, font] : steps) {
        lm.SetLanguage(language);
        EXPECT_EQ(font, text->font) << language;
    }

    fontSwitch->SetEnabled(false);
    lm.SetLanguage("Plain");
    EXPECT_EQ("CjkSans", text->font);
    fontSwitch->SetEnabled(true);
    EXPECT_EQ("LatinSans", text->font);

    // A switch on an object without a label brings its own, and one made under a language with
    // a font takes it at once.
    lm.SetLanguage("Han");
    auto* bare = rt.CreateObject("Bare")->AddComponent<LocalizedFontSwitch>();
    ASSERT_NE(nullptr, bare->gameObject().GetComponent<engine::Text>());
    EXPECT_EQ("CjkSans", bare->gameObject().GetComponent<engine::Text>()->font);
    rt.Destroy(&bare->gameObject());
    rt.Frame(0.0f);
    lm.SetLanguage("Plain");  // the destroyed switch is no longer told
    EXPECT_EQ("LatinSans", text->font);
}
