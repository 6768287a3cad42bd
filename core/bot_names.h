// BotNames: the built-in lists of bot names (names/latin.txt and names/chinese.txt under the
// content folder, each one comma-separated text) and the list a match draws from for a
// language. Reads files only; it knows nothing of holes or matches.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace sinkhole {

class BotNames {
  public:
    static constexpr const char* kLatinFile = "names/latin.txt";
    static constexpr const char* kChineseFile = "names/chinese.txt";

    // The entries of a list text, split on the comma alone and kept exactly as split (spaces
    // and empty entries included).
    static std::vector<std::string> Split(const std::string& text);
    // The whole text of a content file, or nothing when it cannot be read.
    static std::optional<std::string> ReadText(const std::string& relPath);
    // The names a match draws from: the Latin list, followed by the Chinese list when the
    // language is "Chinese". A missing list leaves one stand-in name, so a match still starts.
    static std::vector<std::string> ForLanguage(const std::string& language);
};

}  // namespace sinkhole
