// The match display's readouts of each mode (the game's own EnableModeReadouts switch, on in the
// switches the content ships), read from headless runs' widget dumps: the mid-match boxes each
// mode shows, none of them empty, and the loading screen's own title and tip. The data folder's
// switch file and the command line switch them off again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "common/run_game.h"
#include "common/temp_dir.h"
#include "records/hole_lobby_manager.h"
#include "records/string_database.h"

using sinkhole::GameMode;
using sinkhole::HoleLobbyManager;
using testing_support::TempDir;

namespace {

constexpr int kMidMatchFrames = 1200;  // 20 s: past loading and countdown, well before any end
constexpr int kLoadingFrames = 40;

nlohmann::json ReadJson(const std::filesystem::path& path) {
    std::ifstream in(path);
    return nlohmann::json::parse(in, nullptr, false);
}

std::string English(const std::string& key) {
    static const nlohmann::json table =
        ReadJson(std::string(SINKHOLE_ASSET_DIR) + "/localization/English.json");
    return table.value(key, "");
}

// The widgets shown at the run's last frame, by path (a path met twice keeps its first).
std::map<std::string, nlohmann::json> Dump(GameMode mode, int frames, const TempDir& data,
                                           const std::string& extra = "") {
    const std::string dump = data.str() + "/ui.json";
    const int code = testing_support::RunGame(
        std::string("--headless --autopilot --seed 1 --language English --mode ") +
        HoleLobbyManager::ModeName(mode) + " --frames " + std::to_string(frames) + " --data-dir " +
        data.str() + " --ui-dump " + dump + " " + extra);
    EXPECT_EQ(0, code);
    const nlohmann::json doc = ReadJson(dump);
    std::map<std::string, nlohmann::json> shown;
    for (const auto& w : doc["widgets"]) {
        shown.emplace(w["path"].get<std::string>(), w);
    }
    return shown;
}

constexpr const char* kInMatch = "UI/inMatchObject/";

// The in-match boxes shown (the direct children of the in-match display with a background), and
// of them the ones whose every text is empty.
struct Boxes {
    std::set<std::string> shown, empty;
};
Boxes InMatchBoxes(const std::map<std::string, nlohmann::json>& shown) {
    std::map<std::string, std::pair<bool, bool>> boxes;  // name: background, some text
    std::set<std::string> withText;
    for (const auto& [path, w] : shown) {
        if (path.rfind(kInMatch, 0) != 0 || w.value("alpha", 1.0) <= 0.0) {
            continue;
        }
        const std::string rest = path.substr(std::string(kInMatch).size());
        const size_t slash = rest.find('/');
        if (slash == std::string::npos) {
            continue;
        }
        auto& [background, text] = boxes[rest.substr(0, slash)];
        background = background || w.contains("sprite");
        text = text || !w.value("text", "").empty();
        if (w.contains("text")) {
            withText.insert(rest.substr(0, slash));
        }
    }
    Boxes out;
    for (const auto& [name, parts] : boxes) {
        if (parts.first && withText.count(name)) {
            out.shown.insert(name);
            if (!parts.second) {
                out.empty.insert(name);
            }
        }
    }
    return out;
}

bool Digits(const std::string& s) {
    return !s.empty() &&
           std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

// "mm:ss", as the clock shows the time left.
bool IsClock(const std::string& s) {
    return s.size() == 5 && s[2] == ':' && Digits(s.substr(0, 2)) && Digits(s.substr(3));
}

// A share in percent with two decimals, such as "12.34%".
bool IsPercent(const std::string& s) {
    const size_t dot = s.find('.');
    return dot != std::string::npos && s.size() == dot + 4 && s.back() == '%' &&
           Digits(s.substr(0, dot)) && Digits(s.substr(dot + 1, 2));
}

std::string TextAt(const std::map<std::string, nlohmann::json>& shown, const std::string& path) {
    auto it = shown.find(path);
    return it == shown.end() ? "(not shown)" : it->second.value("text", "");
}

}  // namespace

// Mid-match, each mode shows its own boxes and only those, none empty: the clock in a timed
// match, the clearance bar with its share and the best one kept in a solo run, the holes left
// in a battle royale, the kills everywhere but the solo run.
TEST(ModeReadouts, MidMatchEachModeShowsItsOwnBoxesNoneEmpty) {
    const struct {
        GameMode mode;
        std::set<std::string> boxes;
    } cases[] = {
        {GameMode::Timer, {"timer", "kill"}},
        {GameMode::SpeedRun, {"progress"}},
        {GameMode::BattleRoyale, {"kill", "players"}},
        {GameMode::Multiplayer, {"kill"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(HoleLobbyManager::ModeName(c.mode));
        TempDir data;
        data.Write("prefs.json", R"({"d": 12.5})");
        const auto shown = Dump(c.mode, kMidMatchFrames, data);
        const Boxes boxes = InMatchBoxes(shown);
        // The ranking rows and off-screen arrows are shown in every mode.
        std::set<std::string> readouts;
        for (const std::string& b : boxes.shown) {
            if (b != "rankingElements" && b != "Arrows" && b != "pointsTextPool") {
                readouts.insert(b);
            }
        }
        EXPECT_EQ(c.boxes, readouts);
        EXPECT_TRUE(boxes.empty.empty()) << *boxes.empty.begin() << " is an empty box";
        if (c.mode == GameMode::Timer) {
            const std::string clock = TextAt(shown, "UI/inMatchObject/timer/timeText");
            EXPECT_TRUE(IsClock(clock)) << clock;
            EXPECT_NE("00:00", clock) << "the clock runs (the scene's own text is 00:00)";
        }
        if (c.mode == GameMode::SpeedRun) {
            EXPECT_TRUE(IsPercent(TextAt(shown, "UI/inMatchObject/progress/textProgress")))
                << TextAt(shown, "UI/inMatchObject/progress/textProgress");
            EXPECT_EQ("Best: 12.50%", TextAt(shown, "UI/inMatchObject/progress/bestTextProgress"));
        }
    }
}

// The loading screen names the mode being loaded and gives one of its own tips (a new player's
// first); the battle royale keeps the texts every mode shows without the switch.
TEST(ModeReadouts, EachModeLoadsWithItsOwnTitleAndTip) {
    const struct {
        GameMode mode;
        const char* titleKey;
    } cases[] = {{GameMode::Timer, "TXT_LOADING_TIMER_TITLE"},
                 {GameMode::SpeedRun, "TXT_LOADING_SOLO_TITLE"},
                 {GameMode::BattleRoyale, "TXT_LOADING_BR_TITLE"},
                 {GameMode::Multiplayer, "TXT_LOADING_MULTI_TITLE"}};
    std::set<std::string> titles;
    for (const auto& c : cases) {
        SCOPED_TRACE(HoleLobbyManager::ModeName(c.mode));
        TempDir data;
        const auto shown = Dump(c.mode, kLoadingFrames, data);
        const std::string title = TextAt(shown, "UI/loadingObject/durationText");
        EXPECT_EQ(English(c.titleKey), title);
        titles.insert(title);
        EXPECT_EQ(English(sinkhole::StringDatabase::ModeTips(c.mode).front()),
                  TextAt(shown, "UI/loadingObject/tipsText"));
    }
    EXPECT_EQ(4u, titles.size());
}

// The data folder's switch file and the command line win over the shipped switches: either one
// switched off gives the display every mode has without it (the clock hidden, the battle
// royale's box of holes left shown empty, its loading title).
TEST(ModeReadouts, TheDataFolderAndTheCommandLineSwitchThemOff) {
    const struct {
        const char* what;
        const char* file;  // the data folder's switches.json, or null
        const char* args;
    } cases[] = {{"data folder", R"({"EnableModeReadouts": false})", ""},
                 {"command line", nullptr, "--switch EnableModeReadouts=false"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir data;
        if (c.file) {
            data.Write("switches.json", c.file);
        }
        const Boxes boxes = InMatchBoxes(Dump(GameMode::Timer, kMidMatchFrames, data, c.args));
        EXPECT_FALSE(boxes.shown.count("timer"));
        EXPECT_EQ(std::set<std::string>{"players"}, boxes.empty);
        TempDir loading;
        if (c.file) {
            loading.Write("switches.json", c.file);
        }
        EXPECT_EQ(English("TXT_LOADING_BR_TITLE"),
                  TextAt(Dump(GameMode::Timer, kLoadingFrames, loading, c.args),
                         "UI/loadingObject/durationText"));
    }
}
