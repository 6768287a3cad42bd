// HUD view: what the in-match display shows this frame, read from the match's own records
// (GameManager's phase and result, the player's Hole, the texts UIManager shows) into plain
// values. Reading changes nothing in the match; the drawing is done apart from it (hud.h).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/match_result.h"
#include "engine/math/color.h"
#include "lobby/hole_lobby_manager.h"

namespace sinkhole {

struct HudRankRow {
    int place = 0;  // 1-based, by points
    std::string name;
    int points = 0;
    bool isPlayer = false;
};

struct HudView {
    MatchPhase phase = MatchPhase::Loading;
    GameMode mode = GameMode::Timer;

    // Loading.
    float loadingFill = 0.0f;  // 0..1
    std::string loadingText;
    std::string tip;

    int countdown = 0;  // 3, 2, 1 while the countdown runs

    // Match.
    std::string timeText;      // Timer
    std::string playersText;   // BattleRoyale
    std::string progressText;  // SpeedRun clearance
    float progressFill = 0.0f;
    int sizeLevel = 0;
    int points = 0;
    int kills = 0;
    // The five best by points, and the player's own row after them when lower.
    std::string rankingTitle;
    std::vector<HudRankRow> ranking;
    bool dead = false;
    std::string eatenBy;
    engine::Color eatenByColor = engine::Color::White();
    std::string respawnText;  // seconds until the player is back, as the death timer shows them

    // End of match.
    std::optional<MatchEnd> end;  // none: the match ended without a result
    std::string endTitle;
    int endPlace = 0;  // 0: the mode has no places
    int endOf = 0;     // holes ranked
    int endPoints = 0;
    int endXp = 0;
    float endCleared = 0.0f;  // share of the map swallowed, 0..1 (shown in clearance runs)

    // Lines the player must see whatever the phase (progress that is not being saved).
    std::string notice;
};

// Reads the view each frame; remembers when the countdown began so it can show 3-2-1.
class HudReader {
  public:
    static constexpr int kRankingRows = 5;

    HudView Read(double now);
    // Forget the last match (a new one is loading).
    void Reset() { countdownSince_ = -1.0; }

  private:
    double countdownSince_ = -1.0;
};

}  // namespace sinkhole
