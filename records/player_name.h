// The player's name as the display shows it and as the settings take it. A name never given
// (empty, or either language's placeholder, which earlier versions stored) reads as unset and
// shows as the current language's placeholder; the placeholder itself is never stored.
#pragma once

#include <optional>
#include <string>

namespace sinkhole {

inline constexpr const char* kEnglishNamePlaceholder = "Player";
// What a new player is called in Chinese, asking for a name.
inline constexpr const char* kChineseNamePlaceholder = "高手留个名吧";
inline constexpr int kMaxPlayerNameCharacters = 16;

bool IsPlayerNameUnset(const std::string& stored);
// The stored name, or the current language's placeholder when it is unset.
std::string ShownPlayerName(const std::string& stored);
// A typed name as it is stored: trimmed of spaces, 1 to 16 characters, each one the display can
// draw; nothing when it is none of that (the old name stays).
std::optional<std::string> AcceptedPlayerName(const std::string& typed);

}  // namespace sinkhole
