// Which language the game speaks: the command line's choice, else the player's stored setting,
// else the first of the system's preferred languages that the game has a table for, else
// English. A stored setting naming no table is passed over with a log line.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace engine {
class Prefs;
}  // namespace engine

namespace sinkhole {

// The stored preference that holds the player's chosen language by name ("Chinese").
inline constexpr const char* kLanguageSettingKey = "language";

// The game's language for a system locale ("zh_CN", "zh-Hans", "en_GB"), or nothing.
std::optional<std::string> LanguageForLocale(const std::string& locale);

// `commandLine` is empty when the command line chose none; it is not stored.
std::string ChooseLanguage(const std::string& commandLine, const engine::Prefs& prefs,
                           const std::vector<std::string>& systemLocales);

}  // namespace sinkhole
