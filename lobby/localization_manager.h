// LocalizationManager: the current language and its phrase table (phrase key to text), read
// from assets/localization/<Language>.json. A key without a text reads as the key itself.
// Phrases are format strings for the display; one whose placeholder asks for a width or
// precision over 100 characters is left out with a log line, so it reads as its key.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace sinkhole {

class LocalizationManager {
  public:
    static LocalizationManager& Instance();
    // T(key): the current language's text for `key`, or the key itself.
    static std::string GetTranslation(const std::string& key);

    // Loads a language's table; unknown or broken files leave the table empty (with a log line).
    void SetLanguage(const std::string& language);
    const std::string& CurrentLanguage() const { return language_; }

  private:
    std::string language_ = "English";
    std::map<std::string, std::string> texts_;
    bool loaded_ = false;
};

// The built-in phrase keys lists.
struct StringDatabase {
    static const std::vector<std::string>& LIST_TIPS();
};

}  // namespace sinkhole
