// The shipped language tables against the way the game uses them: every phrase of every language
// is formatted with the values its call site passes, so a translation cannot drop a count or
// ask for a value the display does not give.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/log/logger.h"
#include "engine/runtime.h"
#include "presentation/mode_readouts.h"
#include "records/localization_manager.h"
#include "records/localized_text.h"
#include "records/string_database.h"

using sinkhole::GameMode;
using sinkhole::LocalizationManager;
using sinkhole::Phrase;
using sinkhole::T;

namespace {

// The use decides which checks a phrase must pass. A phrase listed under two uses must pass both,
// so a count format shown by a plain label as well would fail as Plain on its "{0}".
enum class Use {
    Plain,    // shown as it is, or put into one of the display's own formats as a value
    Count,    // a format filled with a whole number ("{0}" the count)
    Name,     // a format filled with a hole's name in a rich-text colour tag
    Placing,  // the pattern of the placing texts "第1", "第 1", …
    Pair,     // a format joining a label ({0}) and its value ({1}) in the language's colon style
    Font,     // a font asset for LocalizedFontSwitch
};

struct CallSite {
    std::string key;
    Use use;
};

// Walks the whole tree, going on into the label objects themselves, so nested labels are found at
// any depth; other values end the walk. A "type" or "phrase" of a label that is not a string makes
// the JSON library throw.
void CollectLabelPhrases(const nlohmann::json& node, std::set<std::string>& out) {
    if (node.is_object()) {
        if (node.value("type", "") == "LocalizedLabel" && node.contains("phrase")) {
            out.insert(node["phrase"].get<std::string>());
        }
        for (const auto& item : node) {
            CollectLabelPhrases(item, out);
        }
    } else if (node.is_array()) {
        for (const auto& item : node) {
            CollectLabelPhrases(item, out);
        }
    }
}

// The phrases that the scenes' and templates' labels show (LocalizedLabel).
std::set<std::string> ContentPhrases() {
    // A set, because the same phrase may stand on labels in several files.
    std::set<std::string> out;
    for (const char* folder : {"scenes", "prefabs"}) {
        const std::filesystem::path dir = std::filesystem::path(SINKHOLE_ASSET_DIR) / folder;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
            if (entry.path().extension() == ".json") {
                std::ifstream in(entry.path());
                // With exceptions turned off, a file that does not parse gives a discarded value,
                // which is neither object nor array and so adds no phrases.
                CollectLabelPhrases(nlohmann::json::parse(in, nullptr, false), out);
            }
        }
    }
    return out;
}

// The list must match the tables in both directions: a table entry without a line here is reported
// as having no call site, and a line here without a table entry stops the test. Keys that the game
// keeps in lists are taken from those lists, so a new tip is covered without a change here.
// Repeated keys only repeat their checks.
std::vector<CallSite> CallSites() {
    std::vector<CallSite> sites = {
        {"TXT_LOADING", Use::Plain},
        {"TXT_LOADING_BR_TITLE", Use::Plain},
        {"TXT_LOADING_BR_DESC", Use::Plain},
        {"TXT_GAME_LEVEL", Use::Plain},
        {"TXT_GAME_SIZE_UP", Use::Plain},
        {"TXT_GAME_SIZE_MAX", Use::Plain},
        {"TXT_GAME_SERIAL_KILL", Use::Plain},
        {"TXT_GAME_KILLS", Use::Count},
        {"TXT_GAME_EATEN_BY", Use::Name},
        {"TXT_GAME_PLAYERS", Use::Count},
        {"TXT_GAME_SECOND", Use::Plain},
        {"TXT_GAME_BEST", Use::Plain},
        {"TXT_GAME_OVER_TIME_OUT", Use::Plain},
        {"TXT_GAME_OVER_VICTORY", Use::Plain},
        {"TXT_GAME_OVER_EATEN", Use::Plain},
        {"TXT_GAME_RANKING", Use::Plain},
        {"TXT_GAME_SCORE", Use::Plain},
        {"TXT_GAME_POINTS", Use::Plain},
        {"TXT_GAME_POINT", Use::Plain},
        {"第{0}", Use::Placing},
        {"第 {0}", Use::Placing},
        {"TXT_GM_CLASSIC", Use::Plain},
        {"TXT_GM_TIMER", Use::Plain},
        {"TXT_GM_BATTLE", Use::Plain},
        {"TXT_GM_SOLORUN", Use::Plain},
        {"TXT_GM_MULTI", Use::Plain},
        {"TXT_GM_TIMER_DESC", Use::Plain},
        {"TXT_GM_BATTLE_DESC", Use::Plain},
        {"TXT_GM_SOLORUN_DESC", Use::Plain},
        {"TXT_GM_MULTI_DESC", Use::Plain},
        {"TXT_MULTI_READY", Use::Plain},
        {"TXT_MULTI_NOT_READY", Use::Plain},
        {"FONT_TEXT", Use::Font},
        {"TXT_SETTINGS_LANGUAGE_NAME", Use::Plain},
        {"TXT_SETTINGS_ON", Use::Plain},
        {"TXT_SETTINGS_OFF", Use::Plain},
        {"TXT_SETTINGS_WINDOWED", Use::Plain},
        {"TXT_SETTINGS_FULLSCREEN", Use::Plain},
        {"TXT_LOBBY_RANK_MAX", Use::Plain},
        {"TXT_LOBBY_FREE_SEATS", Use::Count},
        {"TXT_GAME_LABEL_VALUE", Use::Pair},
    };
    // The bound is included, which makes six keys, TXT_GAME_KILL_0 to TXT_GAME_KILL_5.
    for (int i = 0; i <= 5; ++i) {
        sites.push_back({"TXT_GAME_KILL_" + std::to_string(i), Use::Plain});
    }
    for (const std::string& tip : sinkhole::StringDatabase::LIST_TIPS()) {
        sites.push_back({tip, Use::Plain});
    }
    for (GameMode m :
         {GameMode::Timer, GameMode::Multiplayer, GameMode::BattleRoyale, GameMode::SpeedRun}) {
        for (const std::string& tip : sinkhole::StringDatabase::ModeTips(m)) {
            sites.push_back({tip, Use::Plain});
        }
        const sinkhole::ModeReadouts& readouts = sinkhole::ModeReadouts::For(m);
        sites.push_back({readouts.loadingTitleKey, Use::Plain});
        sites.push_back({readouts.loadingDescKey, Use::Plain});
    }
    // Labels count as Plain, so a phrase that still needs a value cannot be put on one unnoticed.
    for (const std::string& phrase : ContentPhrases()) {
        sites.push_back({phrase, Use::Plain});
    }
    return sites;
}

// Reads the file directly so that its entries can be walked one by one. Unlike the scan of the
// scenes, a missing or malformed table throws here and fails the test.
nlohmann::json ReadTable(const std::string& language) {
    std::ifstream in(std::string(SINKHOLE_ASSET_DIR) + "/localization/" + language + ".json");
    return nlohmann::json::parse(in);
}

// Looks for either brace alone, so a damaged placeholder such as "{0" is caught as well as one
// left unfilled.
bool HasBraces(const std::string& s) {
    return s.find_first_of("{}") != std::string::npos;
}

}  // namespace

TEST(LanguageTables, EveryPhraseFitsItsCallSite) {
    const auto sites = CallSites();
    for (const std::string& language : LocalizationManager::Languages()) {
        SCOPED_TRACE(language);
        engine::Runtime rt(engine::RuntimeOptions{SINKHOLE_ASSET_DIR, 0});
        auto log = std::make_shared<engine::MemorySink>();
        // Added before SetLanguage, so that complaints about the table itself also reach the check
        // for an empty log at the end.
        rt.log().AddSink(log);
        LocalizationManager& lm = LocalizationManager::Instance();
        lm.SetLanguage(language);

        // Every entry of the table is one the game uses, so each is checked below.
        std::set<std::string> used;
        for (const CallSite& site : sites) {
            used.insert(site.key);
        }
        const nlohmann::json table = ReadTable(language);
        for (auto it = table.begin(); it != table.end(); ++it) {
            EXPECT_TRUE(used.count(it.key())) << it.key() << " has no call site";
        }

        for (const CallSite& site : sites) {
            SCOPED_TRACE(site.key);
            const Phrase* phrase = lm.Find(site.key);
            // The pointer is used next, so a missing phrase has to stop here. This ends the whole
            // test, and the languages after this one are not checked in that run.
            ASSERT_NE(nullptr, phrase);
            if (site.use == Use::Font) {
                EXPECT_EQ(Phrase::Kind::Font, phrase->kind);
                continue;
            }
            ASSERT_EQ(Phrase::Kind::Text, phrase->kind);
            // The text as the table has it, with any "{0}" still in place; the Name case below
            // counts on that.
            const std::string text = T(site.key);
            switch (site.use) {
                case Use::Plain:
                    EXPECT_FALSE(text.empty());
                    EXPECT_FALSE(HasBraces(text)) << text;
                    break;
                case Use::Count:
                    // Zero, one and longer numbers must all appear in digits, so a singular form
                    // that spelt the number out would fail at n = 1.
                    for (int n : {0, 1, 19, 123}) {
                        const std::string shown = sinkhole::TFormat(site.key, n);
                        EXPECT_NE(std::string::npos, shown.find(std::to_string(n))) << shown;
                        EXPECT_FALSE(HasBraces(shown)) << shown;
                    }
                    // TLabel gives the phrase without its number, as in "Kills", and must leave
                    // neither an empty text nor a stray brace.
                    EXPECT_FALSE(sinkhole::TLabel(site.key).empty());
                    EXPECT_FALSE(HasBraces(sinkhole::TLabel(site.key)));
                    break;
                case Use::Name: {
                    const std::string name = "<color=#E1EDE6>Bob</color>";
                    const std::string shown = sinkhole::TFormat(site.key, name);
                    EXPECT_NE(std::string::npos, shown.find(name)) << shown;
                    // "{0}" is three bytes long, so this holds when one placeholder gave way to
                    // the name and nothing else changed length. The name has 26 bytes: a 12-byte
                    // pattern must give 12 - 3 + 26 = 35.
                    EXPECT_EQ(shown.size(), text.size() - 3 + name.size()) << shown;
                    break;
                }
                case Use::Pair: {
                    const std::string value = "<color=#E1EDE6>2</color>";
                    const std::string shown = sinkhole::TFormat(site.key, "Kills", value);
                    EXPECT_EQ(0u, shown.find("Kills")) << shown;
                    // The label must open the text and the value must close it, which leaves only
                    // the language's own joining marks between them.
                    EXPECT_EQ(shown.size() - value.size(), shown.rfind(value)) << shown;
                    break;
                }
                case Use::Placing:
                    // Going up to 20 takes in 11, 12 and 13, whose English endings differ from
                    // those of 1, 2 and 3.
                    for (int place = 1; place <= 20; ++place) {
                        // The second argument picks the pattern with the space, so each of the two
                        // keys is tested through the call that uses it.
                        const std::string shown = sinkhole::PlaceText(place, site.key == "第 {0}");
                        EXPECT_NE(std::string::npos, shown.find(std::to_string(place))) << shown;
                        EXPECT_FALSE(HasBraces(shown)) << shown;
                    }
                    break;
                // Fonts have already left the loop above; the case keeps the switch complete for
                // the enum.
                case Use::Font:
                    break;
            }
        }
        // The message is evaluated only when the check fails, so front() is not called on an empty
        // log.
        EXPECT_TRUE(log->lines.empty()) << log->lines.front();
    }
}

TEST(LanguageTables, EnglishPlacingsReadAsOrdinals) {
    engine::Runtime rt(engine::RuntimeOptions{SINKHOLE_ASSET_DIR, 0});
    LocalizationManager::Instance().SetLanguage("English");
    EXPECT_EQ("1st", sinkhole::PlaceText(1));
    // Asking for the spaced pattern makes no difference in English, while the Chinese text below
    // gains spaces around the number.
    EXPECT_EQ("12th", sinkhole::PlaceText(12, true));
    EXPECT_EQ("Kills", sinkhole::TLabel("TXT_GAME_KILLS"));
    LocalizationManager::Instance().SetLanguage("Chinese");
    EXPECT_EQ("第1名", sinkhole::PlaceText(1));
    EXPECT_EQ("第 12 名", sinkhole::PlaceText(12, true));
    EXPECT_EQ("击杀", sinkhole::TLabel("TXT_GAME_KILLS"));
}

// Every phrase key the code names as a whole ("TXT_…" in quotes) has a text in every language.
TEST(LanguageTables, EveryKeyInTheCodeHasTexts) {
    // The source folders are expected beside the asset folder, so this test needs the source tree.
    // A trailing slash on the asset path would make parent_path return the asset folder itself.
    const std::filesystem::path root = std::filesystem::path(SINKHOLE_ASSET_DIR).parent_path();
    std::set<std::string> keys;
    for (const char* folder : {"core", "world", "presentation", "lobby", "app"}) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root / folder)) {
            const auto ext = entry.path().extension();
            if (ext != ".cpp" && ext != ".h") {
                continue;
            }
            std::ifstream in(entry.path());
            const std::string code((std::istreambuf_iterator<char>(in)), {});
            for (size_t at = code.find("\"TXT_"); at != std::string::npos;
                 at = code.find("\"TXT_", at + 1)) {
                size_t end = at + 1;
                // The cast is needed because the sources hold UTF-8 text: a negative char passed
                // to isupper or isdigit is undefined behaviour.
                while (end < code.size() &&
                       (std::isupper(static_cast<unsigned char>(code[end])) ||
                        std::isdigit(static_cast<unsigned char>(code[end])) || code[end] == '_')) {
                    ++end;
                }
                // A string that goes on with other characters is not a whole key and is skipped. A
                // quoted prefix ending in an underscore does count as one, so it would need a text
                // of its own.
                if (end < code.size() && code[end] == '"') {
                    // at is the opening quote and end the closing one. For "TXT_GAME_BEST" end is
                    // at + 14, which gives the 13 characters between them.
                    keys.insert(code.substr(at + 1, end - at - 1));
                }
            }
        }
    }
    EXPECT_LE(5u, keys.size());  // the scan found the display's keys at all
    const std::set<std::string> labels = ContentPhrases();
    EXPECT_TRUE(labels.count("TXT_PAUSE_RESUME") && labels.count("TXT_LOBBY_PLAY"))
        << "the scan found the labels of the lobby and the match display";
    // Joined only after the count above, so that the labels cannot hide a code scan that found
    // nothing.
    keys.insert(labels.begin(), labels.end());
    for (const std::string& language : LocalizationManager::Languages()) {
        const nlohmann::json table = ReadTable(language);
        for (const std::string& key : keys) {
            // contains has to come first: on a const table, operator[] with a missing key is
            // undefined behaviour.
            EXPECT_TRUE(table.contains(key) && table[key].is_string()) << language << ": " << key;
        }
    }
}
