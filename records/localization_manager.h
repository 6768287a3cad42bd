// LocalizationManager: the current language and its phrase table, read from
// assets/localization/<Language>.json. A phrase is a text (a display format) or an object such as
// a font; a key without a text reads as the key itself. Localized components (LocalizedFontSwitch)
// register here and are told the translation of their phrase whenever a language is applied.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace sinkhole {

// One entry of a language's table.
struct Phrase {
    enum class Kind {
        Text,   // `value` is the text
        Font,   // `value` names a font asset
        Other,  // an object that is neither (a table may carry any asset)
    };
    Kind kind = Kind::Text;
    std::string value;
};

// A component whose content follows the language (a font, a sprite, …).
class LocalizedComponent {
  public:
    // Its phrase key in the tables.
    virtual const std::string& LocalizedPhrase() const = 0;
    // The current language's translation of that phrase, or nothing when it has none.
    virtual void OnTranslationUpdate(const Phrase* translation) = 0;

  protected:
    ~LocalizedComponent() = default;
};

class LocalizationManager {
  public:
    // The languages the game ships a table for, in menu order; the first is the default.
    static const std::vector<std::string>& Languages();
    static bool IsLanguage(const std::string& name);

    // Runtime-wide: the language outlives scene changes.
    static LocalizationManager& Instance();
    // The current language's name ("English", "Chinese").
    static std::string GetLanguage();
    // T(key): the current language's text for `key`, or the key itself. A placing text ("第3",
    // "第 3") without its own entry is made from the language's pattern for it ("第{0}",
    // "第 {0}"), which may use {suffix}, the English ordinal suffix ("3rd").
    static std::string GetTranslation(const std::string& key);

    // Loads a language's table and applies it to every localized component. Unknown or broken
    // files leave the table empty (with a log line), so every key reads as itself.
    void SetLanguage(const std::string& language);
    const std::string& CurrentLanguage() const { return language_; }
    // The entry for `key`, or null.
    const Phrase* Find(const std::string& key) const;

    // Localized components take part while they are enabled; registering applies the current
    // language to the component at once.
    void Register(LocalizedComponent* c);
    void Unregister(LocalizedComponent* c);

    // Called when a phrase used as a format does not fit the values it was given; writes one log
    // line per phrase and language, since the display may retry it every frame.
    void ReportUnfitFormat(const std::string& key, const std::string& why);

  private:
    void Load(const std::string& file);

    std::string language_ = "English";
    std::map<std::string, Phrase> phrases_;
    std::vector<LocalizedComponent*> components_;
    std::set<std::string> reportedFormats_;
    bool loaded_ = false;
};

// The English ordinal suffix of the whole number written in `digits` ("1" → "st", "12" → "th",
// "23" → "rd"); the digits may be more than any integer type holds.
std::string EnglishOrdinalSuffix(const std::string& digits);

}  // namespace sinkhole
