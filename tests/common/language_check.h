// Whether what a screen shows is in one language: every text of a widget dump must be made of the
// language's phrases, the holes' names, figures and punctuation, with the language's own colons. A
// phrase counts by its words (the parts between its placeholders, without the spaces and signs at
// their ends), since the display puts phrases, names and figures together ("Size 2 - Dayo").
#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/ui/utf8.h"
#include "records/localization_manager.h"
#include "records/player_name.h"

namespace testing_support {

class LanguageCheck {
  public:
    explicit LanguageCheck(const std::string& language) : chinese_(language == "Chinese") {
        const std::filesystem::path assets(SINKHOLE_ASSET_DIR);
        std::ifstream table(assets / "localization" / (language + ".json"));
        const nlohmann::json phrases = nlohmann::json::parse(table);
        for (const auto& phrase : phrases) {
            if (phrase.is_string()) {
                AddWords(phrase.get<std::string>());
            }
        }
        if (language == "English") {
            // The placing texts' pattern puts an ordinal suffix after the figure ("3rd").
            for (int place = 1; place <= 20; ++place) {
                words_.push_back(sinkhole::EnglishOrdinalSuffix(std::to_string(place)));
            }
        }
        for (const char* list : {"latin.txt", "chinese.txt"}) {
            std::ifstream in(assets / "names" / list);
            std::string name;
            while (std::getline(in, name, ',')) {
                if (!name.empty()) {
                    names_.push_back(name);
                }
            }
        }
        // The player's name, unset: the language's placeholder, and only that one.
        names_.push_back(language == "Chinese" ? sinkhole::kChineseNamePlaceholder
                                               : sinkhole::kEnglishNamePlaceholder);
        // Longest first, so that a short name does not take a piece of a longer phrase ("Roy"
        // of "Battle Royale") and leave the rest unexplained.
        parts_ = words_;
        parts_.insert(parts_.end(), names_.begin(), names_.end());
        std::stable_sort(
            parts_.begin(), parts_.end(),
            [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
    }

    // The texts of the dump that are not made of the language's own parts.
    std::vector<std::string> Foreign(const nlohmann::json& dump) const {
        std::vector<std::string> out;
        for (const auto& w : dump["widgets"]) {
            if (!w.contains("text")) {
                continue;
            }
            const std::string text = w["text"].get<std::string>();
            if (!Explained(text)) {
                out.push_back(w["path"].get<std::string>() + ": \"" + text + "\"");
            }
        }
        return out;
    }

    bool Explained(const std::string& shown) const {
        std::string rest = WithoutColourTags(shown);
        if (!OwnColons(rest)) {
            return false;
        }
        for (const std::string& part : parts_) {
            for (size_t at = rest.find(part); at != std::string::npos; at = rest.find(part)) {
                rest.replace(at, part.size(), " ");
            }
        }
        // The close buttons' cross is drawn with the letter.
        const size_t first = rest.find_first_not_of(' ');
        if (first != std::string::npos &&
            rest.substr(first, rest.find_last_not_of(' ') - first + 1) == "X") {
            return true;
        }
        return !HasLetter(rest);
    }

  private:
    // Each language has one colon style: the full-width colon in Chinese (where the ASCII one
    // stays only between a clock's figures, "01:30"), the ASCII one in English.
    bool OwnColons(const std::string& text) const {
        if (chinese_) {
            const auto digit = [&text](size_t at) {
                return at < text.size() && text[at] >= '0' && text[at] <= '9';
            };
            for (size_t at = text.find(':'); at != std::string::npos; at = text.find(':', at + 1)) {
                if (at == 0 || !digit(at - 1) || !digit(at + 1)) {
                    return false;
                }
            }
            return true;
        }
        return text.find("\xEF\xBC\x9A") == std::string::npos;
    }
    static std::string WithoutColourTags(std::string text) {
        for (const char* tag : {"<color", "</color"}) {
            for (size_t at = text.find(tag); at != std::string::npos; at = text.find(tag)) {
                const size_t end = text.find('>', at);
                text.erase(at, end == std::string::npos ? std::string::npos : end - at + 1);
            }
        }
        return text;
    }
    // A character that belongs to a script: not a figure, space, sign or punctuation mark.
    static bool IsLetter(char32_t c) {
        if (c < 0x80) {
            return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        }
        const bool sign = (c >= 0xA0 && c <= 0xBF) || c == 0xD7 || c == 0xF7 ||
                          (c >= 0x2000 && c <= 0x206F) || (c >= 0x3000 && c <= 0x303F) ||
                          (c >= 0xFF01 && c <= 0xFF0F) || (c >= 0xFF1A && c <= 0xFF20);
        return !sign;
    }
    static bool HasLetter(const std::string& text) {
        const auto characters = engine::DecodeUtf8(text);
        return !characters || std::any_of(characters->begin(), characters->end(), IsLetter);
    }
    // The phrase's words: its parts between placeholders, trimmed to their first and last letter.
    void AddWords(const std::string& phrase) {
        std::vector<std::string> parts(1);
        for (size_t i = 0; i < phrase.size(); ++i) {
            const size_t close = phrase[i] == '{' ? phrase.find('}', i) : std::string::npos;
            if (close != std::string::npos) {
                parts.emplace_back();
                i = close;
            } else {
                parts.back() += phrase[i];
            }
        }
        for (const std::string& part : parts) {
            const auto characters = engine::DecodeUtf8(part);
            if (!characters) {
                continue;
            }
            const auto first = std::find_if(characters->begin(), characters->end(), IsLetter);
            const auto last = std::find_if(characters->rbegin(), characters->rend(), IsLetter);
            if (first == characters->end()) {
                continue;
            }
            std::string word;
            for (auto it = first; it != last.base(); ++it) {
                engine::AppendUtf8(word, *it);
            }
            words_.push_back(word);
        }
    }

    std::vector<std::string> words_;
    std::vector<std::string> names_;
    std::vector<std::string> parts_;
    bool chinese_ = false;
};

}  // namespace testing_support
