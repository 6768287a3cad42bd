// What the match announced, as short lines a test can compare ("LevelUp Bob max", "HoleDied
// Bot_3"), heard as the display would hear it. Per-frame events (HoleAt, ClearedShare) are left
// out unless asked for, so that a sequence reads as the story of the match.
#pragma once

#include <string>
#include <vector>

#include <fmt/format.h>

#include "core/hole.h"
#include "core/match_events.h"

namespace testing_support {

// Listens to the match events that are current when it is built and turns each one into a line of
// text, kept in the order heard. The constructor subscribes, the private handler formats an event
// and appends the result, and tests read the whole list or pick one kind out of it. A log must
// therefore be built after the world whose match it is to hear, as the death test's StartMatch
// does. Whatever was announced before that is not in it.
class MatchEventLog {
  public:
    explicit MatchEventLog(bool everyFrame = false) : everyFrame_(everyFrame) {
        using sinkhole::MatchEvents;
        // The callback holds this object's address, so the log has to stay where it was built
        // while the subscription lasts.
        subscription_ = MatchEvents::Current().Subscribe(
            MatchEvents::Role::Display, [this](const sinkhole::MatchEvent& e) { Hear(e); });
    }

    std::vector<std::string> lines;

    // The lines that start with `kind`.
    std::vector<std::string> Of(const std::string& kind) const {
        std::vector<std::string> out;
        for (const std::string& l : lines) {
            // Equality catches events without details, such as "PlayerAlive". Otherwise a space
            // must follow, so "Hole" does not pick up "HoleDied Bot_3", while "LevelUp Bob" does
            // find "LevelUp Bob max".
            if (l == kind || l.rfind(kind + " ", 0) == 0) {
                out.push_back(l);
            }
        }
        return out;
    }
    // The subscription stays, so a test can drop the lines of its setup and go on hearing what
    // follows.
    void Clear() { lines.clear(); }

  private:
    void Hear(const sinkhole::MatchEvent& event) {
        namespace ev = sinkhole::match_event;
        // The name is copied into the line as text, so a line can still be read after its hole is
        // gone.
        const auto name = [](const sinkhole::Hole& h) { return h.PlayerName(); };
        // std::visit needs the same return type from every handler, hence the literals wrapped in
        // std::string.
        std::string line = std::visit(
            sinkhole::MatchEventVisitor{
                [](const ev::MatchOpened&) { return std::string("MatchOpened"); },
                [](const ev::LoadingTip&) { return std::string("LoadingTip"); },
                [](const ev::LoadingProgress& e) {
                    return fmt::format("LoadingProgress {}", e.share);
                },
                [](const ev::CountdownStarted&) { return std::string("CountdownStarted"); },
                [](const ev::MatchStarted&) { return std::string("MatchStarted"); },
                [](const ev::HolesLeft& e) { return fmt::format("HolesLeft {}", e.count); },
                [this](const ev::ClearedShare& e) {
                    return everyFrame_ ? fmt::format("ClearedShare {}", e.share) : std::string();
                },
                [](const ev::MatchEnded& e) {
                    return fmt::format("MatchEnded place {} xp {}", e.result.place,
                                       e.result.xp.Total());
                },
                [](const ev::PlayerHoleStarting&) { return std::string("PlayerHoleStarting"); },
                [](const ev::PointsChanged&) { return std::string("PointsChanged"); },
                [&](const ev::HoleJoined& e) { return "HoleJoined " + name(e.hole); },
                [](const ev::KillCountSet& e) { return fmt::format("KillCountSet {}", e.kills); },
                [&](const ev::HoleStarted& e) { return "HoleStarted " + name(e.hole); },
                [](const ev::PlayerScored& e) { return fmt::format("PlayerScored {}", e.points); },
                [&](const ev::LevelUp& e) {
                    return fmt::format("LevelUp {}{}", name(e.hole), e.maximum ? " max" : "");
                },
                [&](const ev::HoleResized& e) {
                    // The size is read from the hole while the event is being handled; the event's
                    // own fields are not used for it.
                    return fmt::format("HoleResized {} {}", name(e.hole), e.hole.Size());
                },
                [&, this](const ev::HoleAt& e) {
                    return everyFrame_ ? "HoleAt " + name(e.hole) : std::string();
                },
                [&](const ev::HoleDied& e) { return "HoleDied " + name(e.hole); },
                [](const ev::PlayerEaten& e) { return "PlayerEaten by " + e.killerName; },
                [&](const ev::HoleRespawned& e) { return "HoleRespawned " + name(e.hole); },
                [](const ev::PlayerAlive&) { return std::string("PlayerAlive"); },
                [](const ev::PlayerKilled& e) {
                    // Eating a size 2 hole as the first kill gives "PlayerKilled 1 +10".
                    return fmt::format("PlayerKilled {} +{}", e.kills, e.points);
                },
                [](const ev::ClockTick& e) { return fmt::format("ClockTick {}", e.secondsLeft); },
                [](const ev::Swallowed& e) {
                    return fmt::format("Swallowed {} by {}", e.grade,
                                       e.byPlayer ? "player" : "bot");
                },
            },
            event);
        // An empty line marks a per-frame event that was not asked for.
        if (!line.empty()) {
            lines.push_back(std::move(line));
        }
    }

    bool everyFrame_;
    // Declared last, so it is destroyed first, while `lines` still exists.
    sinkhole::MatchEvents::Subscription subscription_;
};

}  // namespace testing_support
