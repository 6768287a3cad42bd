/*
 * Looks up display texts by key in a table that is replaced whole when the language changes.
 * Instance loads the default language on first use, so callers need no set-up call. SetLanguage
 * reads the JSON object and keeps the strings that pass the placeholder check; whatever is dropped
 * shows as its key.
 */
#include "lobby/localization_manager.h"

#include <cctype>

#include <fmt/format.h>

#include "engine/log/logger.h"
#include "engine/runtime.h"
#include "engine/scene/content.h"

namespace sinkhole {

namespace {
// Phrases are format strings for the display ("{0} holes left"). No phrase needs a placeholder
// this wide, and a huge width or precision would make the display allocate that many characters.
constexpr long kMaxPlaceholderWidth = 100;

// Scans for numbers after the colon of a placeholder; digits before it are the argument's index.
// In "{0:>120}" the number grows 1, 12, 120 and fails, while in "{0:8.2}" the point resets it, so
// 8 and 2 are judged apart. Testing at each digit also keeps the number from overflowing.
bool PlaceholdersWithinWidth(const std::string& text) {
    int depth = 0;
    bool afterColon = false;
    long number = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        if (depth == 0) {
            if (ch == '{' && i + 1 < text.size() && text[i + 1] == '{') {
                ++i;  // an escaped brace
            } else if (ch == '{') {
                depth = 1;
                afterColon = false;
                number = 0;
            }
            continue;
        }
        if (ch == '{' || ch == '}') {
            depth += ch == '{' ? 1 : -1;
            number = 0;
            continue;
        }
        // In a nested placeholder such as "{0:{1}}" the digits are an index, not a width.
        if (depth != 1) {
            continue;
        }
        if (!afterColon) {
            afterColon = ch == ':';
        } else if (std::isdigit(static_cast<unsigned char>(ch))) {
            number = number * 10 + (ch - '0');
            if (number > kMaxPlaceholderWidth) {
                return false;
            }
        } else {
            number = 0;
        }
    }
    return true;
}
}  // namespace

LocalizationManager& LocalizationManager::Instance() {
    auto& lm = engine::Runtime::Get().Service<LocalizationManager>();
    if (!lm.loaded_) {
        lm.SetLanguage(lm.language_);
    }
    return lm;
}

void LocalizationManager::SetLanguage(const std::string& language) {
    language_ = language;
    // Set before reading, so a file that fails is not read again at every Instance call.
    loaded_ = true;
    // Cleared first, so a failed load cannot leave the previous language's texts under the new
    // name.
    texts_.clear();
    const std::string file = "localization/" + language + ".json";
    try {
        auto doc = engine::Runtime::Get().content().ReadJson(file);
        if (!doc.is_object()) {
            throw engine::ContentError(file + ": expected an object of phrase keys");
        }
        for (auto it = doc.begin(); it != doc.end(); ++it) {
            if (!it.value().is_string()) {
                continue;
            }
            std::string text = it.value().get<std::string>();
            if (!PlaceholdersWithinWidth(text)) {
                engine::Log::Info(
                    fmt::format("{}: field \"{}\": a placeholder wider than {} characters; the "
                                "key is shown instead",
                                file, it.key(), kMaxPlaceholderWidth));
                continue;
            }
            texts_[it.key()] = std::move(text);
        }
    } catch (const engine::ContentError& e) {
        engine::Log::Info(e.what());
    }
}

std::string LocalizationManager::GetTranslation(const std::string& key) {
    auto& lm = Instance();
    auto it = lm.texts_.find(key);
    return it == lm.texts_.end() ? key : it->second;
}

// Builds eleven keys once, ending in 0 to 10; being keys and not texts, they stay valid when the
// language changes.
const std::vector<std::string>& StringDatabase::LIST_TIPS() {
    static const std::vector<std::string> tips = [] {
        std::vector<std::string> t;
        for (int i = 0; i <= 10; ++i) {
            t.push_back(fmt::format("TXT_LOADING_TIPS_{}", i));
        }
        return t;
    }();
    return tips;
}

}  // namespace sinkhole
