#include "app/match_anomalies.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/game_manager.h"
#include "core/hole.h"
#include "engine/object/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/runtime.h"
#include "world/bot_hole.h"
#include "world/falling_object.h"

namespace sinkhole {

namespace {

// Faster than this upward, an object has been thrown rather than pushed (m/s).
constexpr float kLaunchSpeed = 6.0f;
// The capture cylinder reaches this high: a body resting with its bottom above it is out of
// every hole's reach.
constexpr float kCaptureTop = 2.0f;
constexpr float kRestingSpeed = 0.1f;
// Under this an object has fallen through the floor.
constexpr float kFloorY = -200.0f;
// A respawn is looked at this long after it, when the body has settled.
constexpr double kRespawnSettle = 1.0;
constexpr float kRespawnMoved = 0.5f;
// A bot nearer than this to where it stood has not moved (world units).
constexpr float kStillRadius = 0.05f;
constexpr double kStillLong = 2.0;
constexpr double kStillTooLong = 3.0;
constexpr size_t kNamesListed = 12;
// The listed objects are looked at every this many frames.
constexpr std::uint64_t kObjectFrames = 1;

}  // namespace

void MatchAnomalies::Begin(engine::Runtime& rt) {
    _begun = true;
    _lastTime = rt.clock().time;
    const int wall = engine::LayerTable::Lookup("Wall");
    float limit = std::numeric_limits<float>::max();
    for (const engine::Collider* c : rt.FindObjectsOfType<engine::Collider>()) {
        if (wall < 0 || c->gameObject().layer() != wall) {
            continue;
        }
        const engine::Bounds b = c->bounds();
        // A wall is thin across the axis it closes.
        const float inner = b.extents().x < b.extents().z ? std::fabs(b.center().x) - b.extents().x
                                                          : std::fabs(b.center().z) - b.extents().z;
        limit = std::min(limit, inner);
    }
    _wallLimit = limit == std::numeric_limits<float>::max() ? 0.0f : limit;
}

void MatchAnomalies::CloseStill(StillBot& s, double now) {
    if (s.since >= 0.0) {
        const double d = now - s.since;
        _longestStill = std::max(_longestStill, d);
        _botsStill2 += d >= kStillLong ? 1 : 0;
        _botsStill3 += d >= kStillTooLong ? 1 : 0;
    }
    s.since = -1.0;
}

void MatchAnomalies::SampleLaunches(engine::Runtime& rt) {
    // Only what is awake can be thrown: the simulation lists it, and the city at rest costs
    // nothing here.
    _risingNow.clear();
    rt.physics().ForEachAwakeBody([this](engine::Rigidbody& rb, engine::Vector3 v) {
        if (v.y <= kLaunchSpeed) {
            return;
        }
        const FallingObject* fo = rb.gameObject().GetComponentInParent<FallingObject>();
        if (!fo || fo->IsTraffic()) {
            return;
        }
        _risingNow.push_back(rb.InstanceId());
        _fastestLaunch = std::max(_fastestLaunch, v.y);
        if (std::find(_rising.begin(), _rising.end(), rb.InstanceId()) == _rising.end()) {
            ++_launches;
            if (_launchedNames.size() < kNamesListed) {
                _launchedNames.push_back(fo->gameObject().name());
            }
        }
    });
    _rising.swap(_risingNow);
}

void MatchAnomalies::SampleObjects(GameManager& gm, double now) {
    // An object known from before that was missing from the last sample's listing has come
    // back since.
    const std::uint64_t sample = ++_samples;
    const auto& listed = gm.FallingObjects();
    _slots.resize(listed.size());
    for (size_t i = 0; i < listed.size(); ++i) {
        FallingObject* fo = listed[i].Get();
        if (!fo) {
            continue;
        }
        // The listing keeps its order from one frame to the next but for what comes and goes,
        // so the state found at this place last time is most often this object's.
        bool fresh = false;
        if (_slots[i].object != fo || _slots[i].id != fo->InstanceId()) {
            auto [it, added] = _objects.try_emplace(fo->InstanceId());
            _slots[i] = {fo, fo->InstanceId(), &it->second};
            fresh = added;
        }
        Watched& w = *_slots[i].state;
        if (fresh) {
            w.traffic = fo->IsTraffic();
        } else if (w.seen + 1 != sample && !w.traffic) {
            ++_respawns;
            w.checkRespawnAt = now + kRespawnSettle;
            w.respawnPose = fo->PlacedAt();
        }
        w.seen = sample;
        const engine::Vector3 p = fo->transform().position();
        if (w.traffic) {
            const float far = std::max(std::fabs(p.x), std::fabs(p.z));
            _farthestTraffic = std::max(_farthestTraffic, far);
            const bool outside = _wallLimit > 0.0f && far > _wallLimit;
            _trafficOutside += outside && !w.outside ? 1 : 0;
            w.outside = outside;
            continue;
        }
        if (w.checkRespawnAt >= 0.0 && now >= w.checkRespawnAt) {
            const engine::Vector3 moved = p - w.respawnPose;
            _respawnsDisplaced += moved.Magnitude() > kRespawnMoved ? 1 : 0;
            _respawnsLifted += moved.y > kRespawnMoved ? 1 : 0;
            w.checkRespawnAt = -1.0;
        }
        const bool lost = p.y < kFloorY && !fo->CapturedBy();
        _lost += lost && !w.lost ? 1 : 0;
        w.lost = lost;
    }
}

void MatchAnomalies::Sample(engine::Runtime& rt) {
    GameManager* gm = GameManager::Instance();
    if (!_begun || !gm) {
        return;
    }
    const double now = rt.clock().time;
    _lastTime = now;
    SampleLaunches(rt);
    // Respawns settle, traffic drives and lost objects fall for far longer than this.
    if (_frames++ % kObjectFrames == 0) {
        SampleObjects(*gm, now);
    }

    for (auto& [id, ref] : gm->currentHoles) {
        Hole* h = ref.Get();
        const BotHole* bot = h ? h->gameObject().GetComponent<BotHole>() : nullptr;
        if (!bot) {
            continue;
        }
        StillBot& s = _bots[h->InstanceId()];
        const engine::Vector3 p = h->transform().position();
        const bool steering = !h->IsDead() && (bot->target || bot->farTarget);
        if (!steering || (p - s.anchor).Magnitude() > kStillRadius) {
            CloseStill(s, now);
            s.anchor = p;
        }
        if (steering && s.since < 0.0) {
            s.since = now;
        }
    }
}

nlohmann::json MatchAnomalies::Finish(engine::Runtime& rt) {
    (void)rt;
    for (auto& [id, s] : _bots) {
        CloseStill(s, _lastTime);
    }
    int floating = 0;
    int tooLong = 0;
    nlohmann::json floatingNames = nlohmann::json::array();
    nlohmann::json tooLongNames = nlohmann::json::array();
    const float opening = Hole::OpeningScale(20);
    if (GameManager* gm = GameManager::Instance()) {
        for (const auto& ref : gm->FallingObjects()) {
            const FallingObject* fo = ref.Get();
            engine::Bounds box;
            if (!fo || fo->IsTraffic() || !fo->SolidBox(box)) {
                continue;
            }
            const engine::Rigidbody* rb =
                fo->gameObject().GetComponentInChildren<engine::Rigidbody>();
            const bool resting =
                rb && !rb->isKinematic && rb->velocity().Magnitude() < kRestingSpeed;
            if (resting && box.min().y > kCaptureTop && !fo->CapturedBy()) {
                ++floating;
                if (floatingNames.size() < kNamesListed) {
                    floatingNames.push_back(fo->gameObject().name());
                }
            }
            if (std::max(box.size().x, box.size().z) > opening) {
                ++tooLong;
                if (tooLongNames.size() < kNamesListed) {
                    tooLongNames.push_back(fo->gameObject().name());
                }
            }
        }
    }
    return {{"launched_upward", _launches},
            {"launched_names", _launchedNames},
            {"fastest_launch", _fastestLaunch},
            {"floating_at_end", floating},
            {"floating_names", floatingNames},
            {"bots_still_2s", _botsStill2},
            {"bots_still_3s", _botsStill3},
            {"longest_still_bot", _longestStill},
            {"traffic_outside_walls", _trafficOutside},
            {"farthest_traffic", _farthestTraffic},
            {"wall_limit", _wallLimit},
            {"respawns_displaced", _respawnsDisplaced},
            {"respawns_lifted", _respawnsLifted},
            {"respawns", _respawns},
            {"lost_below_floor", _lost},
            {"wider_than_size20_opening", tooLong},
            {"wider_names", tooLongNames}};
}

}  // namespace sinkhole
