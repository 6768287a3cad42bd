// MatchAnomalies: watches a headless match for physics and behaviour that a player would call
// broken (objects thrown upward, objects left out of every hole's reach, bots standing still
// while they steer, traffic past the walls, respawns that land elsewhere, objects lost under
// the floor) and sums them up for the report. It only reads the match: nothing it does changes
// what happens.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/vector.h"

namespace engine {
class Runtime;
}  // namespace engine

namespace sinkhole {

class FallingObject;
class GameManager;

class MatchAnomalies {
  public:
    // Looks once at the map for its walls; call when play starts.
    void Begin(engine::Runtime& rt);
    // One frame of play.
    void Sample(engine::Runtime& rt);
    // The figures with the state the match ends in.
    nlohmann::json Finish(engine::Runtime& rt);

  private:
    struct Watched {
        bool traffic = false;
        std::uint64_t seen = 0;  // the last sample that found it listed
        bool lost = false;
        bool outside = false;
        double checkRespawnAt = -1.0;
        engine::Vector3 respawnPose;
    };
    struct StillBot {
        engine::Vector3 anchor;
        double since = -1.0;  // steering without moving since then; -1 when not
    };
    void CloseStill(StillBot& s, double now);
    void SampleLaunches(engine::Runtime& rt);
    void SampleObjects(GameManager& gm, double now);

    bool _begun = false;
    float _wallLimit = 0.0f;  // inner faces of the walls, |x| and |z|
    double _lastTime = 0.0;
    std::uint64_t _samples = 0;
    std::uint64_t _frames = 0;
    // Bodies rising faster than a throw at the last frame, and at this one.
    std::vector<std::uint64_t> _rising;
    std::vector<std::uint64_t> _risingNow;
    std::unordered_map<std::uint64_t, Watched> _objects;  // node-based: its values stay put
    struct Slot {
        const FallingObject* object = nullptr;
        std::uint64_t id = 0;
        Watched* state = nullptr;
    };
    std::vector<Slot> _slots;  // by place in the match's listing at the last sample
    std::unordered_map<std::uint64_t, StillBot> _bots;
    std::vector<std::string> _launchedNames;
    int _launches = 0;
    float _fastestLaunch = 0.0f;
    int _lost = 0;
    int _trafficOutside = 0;
    float _farthestTraffic = 0.0f;
    int _respawns = 0;
    int _respawnsDisplaced = 0;
    int _respawnsLifted = 0;
    int _botsStill2 = 0;
    int _botsStill3 = 0;
    double _longestStill = 0.0;
};

}  // namespace sinkhole
