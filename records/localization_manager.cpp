/*
 * Loads one language's phrases from a JSON file and answers lookups by key. The first Instance
 * call loads the default language; SetLanguage replaces the whole table and then hands each
 * registered component its phrase again. GetTranslation tries the exact key, then a placing
 * pattern, and falls back to the key itself, so a missing file or phrase shows up as visible keys
 * instead of stopping the game. Problems in a phrase file are logged and only the affected entry
 * is dropped.
 */
#include "records/localization_manager.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <utility>

#include <fmt/format.h>

#include "engine/log/logger.h"
#include "engine/runtime.h"
#include "engine/scene/content.h"

namespace sinkhole {

namespace {
// Phrases are format strings for the display ("{0} holes left"). No phrase needs a placeholder
// this wide, and a huge width or precision would make the display allocate that many characters.
constexpr long kMaxPlaceholderWidth = 100;

// Scans the text once, tracking brace depth, and checks the numbers after the colon of each
// placeholder. "{0:>200}" builds 2, 20, 200 and fails; "{0:100}" passes, as 100 is still allowed.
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
        // Digits inside a nested brace, as in "{0:{1}}", name an argument rather than a width, so
        // they are not measured.
        if (depth != 1) {
            continue;
        }
        if (!afterColon) {
            // Digits before the colon are the argument's index and do not count.
            afterColon = ch == ':';
        } else if (std::isdigit(static_cast<unsigned char>(ch))) {
            number = number * 10 + (ch - '0');
            // Checked after each digit, so a very long run of digits is rejected before the number
            // can overflow.
            if (number > kMaxPlaceholderWidth) {
                return false;
            }
        } else {
            // Any other character ends the number, so in "{0:10.50}" the width 10 and the
            // precision 50 are judged separately, not as 1050.
            number = 0;
        }
    }
    return true;
}

// A placing text: "第", an optional space, then only digits. Gives the key of the language's
// pattern for it and the digits.
std::optional<std::pair<std::string, std::string>> SplitPlacing(const std::string& key) {
    static const std::string kSign = "第";
    if (key.compare(0, kSign.size(), kSign) != 0) {
        return std::nullopt;
    }
    // The sign takes several bytes in UTF-8, so the offset comes from its size rather than from a
    // count of one character.
    size_t at = kSign.size();
    const bool spaced = at < key.size() && key[at] == ' ';
    at += spaced ? 1 : 0;
    std::string digits = key.substr(at);
    // The empty check matters: all_of is true for an empty string, so the sign alone would
    // otherwise pass as a placing.
    if (digits.empty() || !std::all_of(digits.begin(), digits.end(),
                                       [](char ch) { return ch >= '0' && ch <= '9'; })) {
        return std::nullopt;
    }
    // The space is kept in the pattern key, so "第 3" and "第3" look up different phrases, both with
    // the digits "3".
    return std::make_pair(spaced ? "第 {0}" : "第{0}", std::move(digits));
}
}  // namespace

// Each name is also the base name of its phrase file, as in localization/English.json.
const std::vector<std::string>& LocalizationManager::Languages() {
    static const std::vector<std::string> languages = {"English", "Chinese"};
    return languages;
}

bool LocalizationManager::IsLanguage(const std::string& name) {
    const auto& all = Languages();
    return std::find(all.begin(), all.end(), name) != all.end();
}

LocalizationManager& LocalizationManager::Instance() {
    auto& lm = engine::Runtime::Get().Service<LocalizationManager>();
    // Loads on first use, so callers need no set-up step before asking for a translation.
    if (!lm.loaded_) {
        lm.SetLanguage(lm.language_);
    }
    return lm;
}

std::string LocalizationManager::GetLanguage() {
    return Instance().language_;
}

void LocalizationManager::SetLanguage(const std::string& language) {
    language_ = language;
    // Set before the components are notified: one that calls GetTranslation from its update goes
    // through Instance, which would otherwise start loading again.
    loaded_ = true;
    // Emptied before loading, so phrases of the previous language never show through where the new
    // file lacks a key.
    phrases_.clear();
    reportedFormats_.clear();
    Load("localization/" + language + ".json");
    // A copy: a component may leave the list from its update.
    const std::vector<LocalizedComponent*> components = components_;
    for (LocalizedComponent* c : components) {
        c->OnTranslationUpdate(Find(c->LocalizedPhrase()));
    }
}

void LocalizationManager::Load(const std::string& file) {
    // Content errors end here as a log line; the table then stays empty and the keys are
    // displayed.
    try {
        auto doc = engine::Runtime::Get().content().ReadJson(file);
        if (!doc.is_object()) {
            throw engine::ContentError(file + ": expected an object of phrase keys");
        }
        for (auto it = doc.begin(); it != doc.end(); ++it) {
            const auto& value = it.value();
            Phrase phrase;
            if (value.is_string()) {
                phrase.value = value.get<std::string>();
                if (!PlaceholdersWithinWidth(phrase.value)) {
                    engine::Log::Info(fmt::format(
                        "{}: field \"{}\": a placeholder wider than {} characters; the key is "
                        "shown instead",
                        file, it.key(), kMaxPlaceholderWidth));
                    // Leaving the entry out is what makes the key appear, since Find then returns
                    // null.
                    continue;
                }
            } else if (value.is_object()) {
                const auto font = value.find("font");
                if (font != value.end() && font->is_string()) {
                    phrase.kind = Phrase::Kind::Font;
                    phrase.value = font->get<std::string>();
                } else {
                    // Still stored, so Find returns it to components, while GetTranslation answers
                    // with the key.
                    phrase.kind = Phrase::Kind::Other;
                }
            } else {
                engine::Log::Info(fmt::format(
                    "{}: field \"{}\": expected a text or an object; the key is shown instead",
                    file, it.key()));
                continue;
            }
            phrases_[it.key()] = std::move(phrase);
        }
    } catch (const engine::ContentError& e) {
        engine::Log::Info(e.what());
    }
}

// The pointer refers into phrases_, so it must not be kept past the next SetLanguage, which clears
// the table.
const Phrase* LocalizationManager::Find(const std::string& key) const {
    auto it = phrases_.find(key);
    return it == phrases_.end() ? nullptr : &it->second;
}

std::string LocalizationManager::GetTranslation(const std::string& key) {
    LocalizationManager& lm = Instance();
    if (const Phrase* p = lm.Find(key)) {
        // A font entry's value is a font name, not something to display, so only text phrases are
        // returned.
        return p->kind == Phrase::Kind::Text ? p->value : key;
    }
    const auto placing = SplitPlacing(key);
    const Phrase* pattern = placing ? lm.Find(placing->first) : nullptr;
    if (!pattern || pattern->kind != Phrase::Kind::Text) {
        return key;
    }
    try {
        // With the pattern "{0}{suffix}", the key "第 3" becomes "3rd". A pattern that does not use
        // the suffix works too, as fmt ignores unused arguments.
        return fmt::format(fmt::runtime(pattern->value), placing->second,
                           fmt::arg("suffix", EnglishOrdinalSuffix(placing->second)));
    } catch (const fmt::format_error& e) {
        lm.ReportUnfitFormat(placing->first, e.what());
        return key;
    }
}

void LocalizationManager::Register(LocalizedComponent* c) {
    if (std::find(components_.begin(), components_.end(), c) == components_.end()) {
        components_.push_back(c);
    }
    // Runs even if c was already registered, so registering again refreshes it without a second
    // entry. The phrase passed is null when the key is unknown.
    c->OnTranslationUpdate(Find(c->LocalizedPhrase()));
}

void LocalizationManager::Unregister(LocalizedComponent* c) {
    components_.erase(std::remove(components_.begin(), components_.end(), c), components_.end());
}

void LocalizationManager::ReportUnfitFormat(const std::string& key, const std::string& why) {
    // insert reports true only for a key not yet in the set, so a text drawn every frame logs once
    // per language load instead of flooding the log.
    if (reportedFormats_.insert(key).second) {
        engine::Log::Info(fmt::format(
            "localization/{}.json: field \"{}\": its placeholders do not fit the display's "
            "values ({}); the text is shown as it is",
            language_, key, why));
    }
}

// Works on the last two digits as text, so the number's length does not matter. "21" has tens 2
// and last 1, giving "st"; "112" has tens 1, giving "th". An empty string counts as 0 and gives
// "th".
std::string EnglishOrdinalSuffix(const std::string& digits) {
    const size_t n = digits.size();
    const int last = n >= 1 ? digits[n - 1] - '0' : 0;
    const int tens = n >= 2 ? digits[n - 2] - '0' : 0;
    if (tens == 1) {
        return "th";  // 11th, 12th, 13th, 111th
    }
    switch (last) {
        case 1:
            return "st";
        case 2:
            return "nd";
        case 3:
            return "rd";
        default:
            return "th";
    }
}

}  // namespace sinkhole
