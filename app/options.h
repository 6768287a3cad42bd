// Command-line options of the program and their parser.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/autopilot_policy.h"

namespace sinkhole {

struct Options {
    bool headless = false;
    bool help = false;
    bool autopilot = false;
    AutopilotPolicy autopilotPolicy = AutopilotPolicy::Full;  // --autopilot [full|novice]
    int frames = -1;                                          // -1: run until the game ends itself
    int rounds = 1;                                           // matches played lobby to lobby
    unsigned long long seed = 0;
    std::string mode;     // GameMode name, empty for the lobby's default
    std::string report;   // JSON report path
    std::string log;      // log file path
    std::string dataDir;  // stored preferences folder; empty for the user's data folder
    // English or Chinese; empty: the stored setting, else the system's language (windowed runs)
    std::string language;
    std::string screenshot;  // PNG path for a windowed run that shoots and exits
    std::string assets;      // content folder; empty to look for the installed or built one
    std::string record;      // file to record the match's seed, options and steering in
    std::string replay;      // recording to play back headless
    // Feature switches from --switch NAME=true|false, in the order given (the last one wins).
    std::vector<std::pair<std::string, bool>> switches;
    std::string uiDump;  // JSON path for the widgets shown at exit
    // --window, pixels (0: the default). A windowed run opens at this size (default a portrait
    // 720 x 1280, shrunk to fit the screen); a headless run lays its display out for it.
    int windowWidth = 0;
    int windowHeight = 0;
    bool overlay = false;  // frame-time and taps readouts on top of the picture
    int startSize = 0;     // developer's: windowed, the player's hole starts at this size level
};

inline constexpr int kMinWindowSide = 160;   // pixels
inline constexpr int kMaxWindowSide = 8192;  // pixels

// Parses argv; on failure returns nullopt and sets `error` to one line for stderr.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);
const char* UsageText();

}  // namespace sinkhole
