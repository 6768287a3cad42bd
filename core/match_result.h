// The match's phase and its result: what every reader (display, report, headless loop, lobby)
// asks to learn how far the match is and how it ended. GameManager owns one of each; this header
// only holds the types and the one ranking by points that every place of the game uses.
#pragma once

#include <string>
#include <vector>

#include "engine/math/color.h"
#include "records/hole_lobby_manager.h"

namespace sinkhole {

class Hole;

// How far the match is. It only moves forward, except that a battle-royale reset takes an
// ended match back to Playing.
enum class MatchPhase {
    Loading,         // the map loads and its objects register; no hole is placed yet
    Countdown,       // holes are placed and the countdown runs; nothing moves or scores
    Playing,         // the countdown is over: holes move, score and die
    Ended,           // the first end of the match happened; no later end counts
    EndScreenShown,  // the display put the end screen up (1.5 s after the end)
};

// Which of the match's ends happened; it also picks the end screen the display opens.
enum class MatchEnd {
    TimeUp,        // the timed match's clock ran out
    BattleRoyale,  // last hole standing, the player eaten, or every hole at the largest size
    SpeedRun,      // the clearance run's clock ran out or the map was cleared
};

// Profile experience a match's end adds, by part; each part is added and saved on its own.
struct MatchXp {
    int place = 0;    // for the final place (timed match and battle royale)
    int score = 0;    // for the points (timed match)
    int kills = 0;    // for the holes eaten (timed match)
    int cleared = 0;  // for the cleared share (clearance run)

    int Total() const { return place + score + kills + cleared; }
};

// One row of the ranking by points.
struct RankedHole {
    int id = 0;  // the hole's player id
    std::string name;
    int points = 0;
    bool local = false;  // the player's own hole
};

struct MatchResult {
    GameMode mode = GameMode::Timer;
    MatchEnd end = MatchEnd::TimeUp;
    int place = 0;      // the player's 1-based place; 0 when the player was not ranked
    bool draw = false;  // every remaining hole reached the largest size
    // By points at the end, ties in registration order; in a battle royale, the holes still in.
    std::vector<RankedHole> ranking;
    MatchXp xp;
    float cleared = 0.0f;  // share of the map's points swallowed when the match ended, 0..1
    // Who ate the player, when that ended the match; empty otherwise.
    std::string eatenBy;
    engine::Color eatenByColor = engine::Color::White();
};

// The holes by points, most first, ties kept in the given order.
std::vector<Hole*> RankByPoints(std::vector<Hole*> holes);
// 1-based place of `hole` in `ranking`; 0 when it is not there.
int PlaceIn(const std::vector<Hole*>& ranking, const Hole* hole);

}  // namespace sinkhole
