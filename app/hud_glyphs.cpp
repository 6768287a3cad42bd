#include "app/hud_glyphs.h"

#include <exception>

#include <nlohmann/json.hpp>

#include "core/bot_names.h"
#include "core/player_data.h"
#include "engine/platform/prefs.h"
#include "engine/runtime.h"
#include "engine/scene/content.h"
#include "records/player_name.h"

namespace sinkhole {

std::string HudGlyphText(engine::Runtime& rt) {
    std::string text;
    for (const char* list : {BotNames::kLatinFile, BotNames::kChineseFile}) {
        if (auto names = BotNames::ReadText(list)) {
            text += *names;
        }
    }
    // Both languages: the atlas is baked once, and the language can change with the settings.
    for (const char* language : {"English", "Chinese"}) {
        try {
            const nlohmann::json phrases =
                rt.content().ReadJson(std::string("localization/") + language + ".json");
            for (const auto& phrase : phrases) {
                if (phrase.is_string()) {
                    text += phrase.get<std::string>();
                }
            }
        } catch (const std::exception&) {
            // Missing phrases read as their keys, which are Latin.
        }
    }
    // The stored name of the player, shown over the hole and in the rankings, and the Chinese
    // placeholder an unset name shows as.
    text += rt.prefs().GetString(PlayerData::PLAYER_PREFS_NAME, "");
    text += kChineseNamePlaceholder;
    return text;
}

}  // namespace sinkhole
