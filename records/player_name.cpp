/*
 * Decides which names count as given, what is shown for one that is not, and what form a typed
 * name is stored in. The two placeholders tie these together: both read as unset whatever the
 * current language is.
 */
#include "records/player_name.h"

#include "engine/ui/glyph_coverage.h"
#include "engine/ui/utf8.h"
#include "records/localization_manager.h"

namespace sinkhole {

namespace {
bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == 0x3000;  // the last: the ideographic space
}
}  // namespace

bool IsPlayerNameUnset(const std::string& stored) {
    return stored.empty() || stored == kEnglishNamePlaceholder || stored == kChineseNamePlaceholder;
}

std::string ShownPlayerName(const std::string& stored) {
    if (!IsPlayerNameUnset(stored)) {
        return stored;
    }
    return LocalizationManager::GetLanguage() == "Chinese" ? kChineseNamePlaceholder
                                                           : kEnglishNamePlaceholder;
}

std::optional<std::string> AcceptedPlayerName(const std::string& typed) {
    // Decoded first so that the limit counts characters, not bytes: sixteen Chinese characters
    // take 48 bytes.
    const auto characters = engine::DecodeUtf8(typed);
    if (!characters) {
        return std::nullopt;
    }
    size_t first = 0;
    size_t last = characters->size();
    while (first < last && IsSpace((*characters)[first])) {
        ++first;
    }
    while (last > first && IsSpace((*characters)[last - 1])) {
        --last;
    }
    // A name of spaces alone ends here with both ends equal.
    if (last == first || last - first > static_cast<size_t>(kMaxPlayerNameCharacters)) {
        return std::nullopt;
    }
    std::string name;
    for (size_t i = first; i < last; ++i) {
        const char32_t c = (*characters)[i];
        // Inner spaces stay, but an inner tab is below 0x20 and refuses the whole name.
        if (c < 0x20 || c == 0x7F || !engine::CanDrawGlyph(c)) {
            return std::nullopt;
        }
        engine::AppendUtf8(name, c);
    }
    return name;
}

}  // namespace sinkhole
