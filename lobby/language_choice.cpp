/*
 * Settles the game's language by trying sources in a fixed order and returning at the first usable
 * one; locale names are reduced to their language letters for this.
 */
#include "lobby/language_choice.h"

#include <cctype>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/log/logger.h"
#include "engine/platform/prefs.h"
#include "records/localization_manager.h"

namespace sinkhole {

std::optional<std::string> LanguageForLocale(const std::string& locale) {
    // The language part of the locale, before any region, script or encoding.
    std::string lang;
    // Stops at the first non-letter, so "zh_CN" and "zh-Hans" both give "zh". A locale such as "C"
    // gives "c", which matches nothing below.
    for (char ch : locale) {
        if (!std::isalpha(static_cast<unsigned char>(ch))) {
            break;
        }
        lang += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    }
    if (lang == "en") {
        return "English";
    }
    if (lang == "zh") {
        return "Chinese";
    }
    return std::nullopt;
}

std::string ChooseLanguage(const std::string& commandLine, const engine::Prefs& prefs,
                           const std::vector<std::string>& systemLocales) {
    if (!commandLine.empty()) {
        return commandLine;
    }
    if (prefs.HasKey(kLanguageSettingKey)) {
        std::string stored = prefs.GetString(kLanguageSettingKey);
        // A stored name can be stale or edited, so it counts only if a language of that name
        // exists; otherwise the search goes on with the system's locales.
        if (LocalizationManager::IsLanguage(stored)) {
            return stored;
        }
        // Quoted as JSON: the file may hold anything, control characters included.
        engine::Log::Info(fmt::format(
            "stored preference \"{}\": {} is not a language of the game; it is passed over",
            kLanguageSettingKey,
            nlohmann::json(stored).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)));
    }
    for (const std::string& locale : systemLocales) {
        if (auto language = LanguageForLocale(locale)) {
            return *language;
        }
    }
    // Relies on the list of languages not being empty, and its first entry is the fallback.
    return LocalizationManager::Languages().front();
}

}  // namespace sinkhole
