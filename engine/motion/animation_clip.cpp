/*
 * Turns JSON content into clips and reads values out of their key lists. Load first looks in
 * clips_, then parses the file, passing each track's lists through ReadKeys, and stores the
 * outcome under the path, null for a failure. Sample depends on the time order that ReadKeys
 * establishes.
 */
#include "engine/motion/animation_clip.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/content.h"

namespace engine {

namespace {

bool Finite(float v) {
    return std::isfinite(v);
}

// Reads [[t, x, y, z], ...] into keys sorted by time; false on any other shape.
bool ReadKeys(const nlohmann::json& j, std::vector<AnimationKey>& out) {
    if (!j.is_array()) {
        return false;
    }
    for (const auto& k : j) {
        if (!k.is_array() || k.size() != 4) {
            return false;
        }
        float v[4];
        for (size_t i = 0; i < 4; ++i) {
            if (!k[i].is_number()) {
                return false;
            }
            v[i] = k[i].get<float>();
            // A NaN time would break the ordering the sort below needs, and a number too large for
            // float can arrive as infinity.
            if (!Finite(v[i])) {
                return false;
            }
        }
        out.push_back({v[0], {v[1], v[2], v[3]}});
    }
    // Stable, so keys that share a time keep their file order and can form a sudden jump.
    std::stable_sort(out.begin(), out.end(),
                     [](const AnimationKey& a, const AnimationKey& b) { return a.time < b.time; });
    return true;
}

}  // namespace

Vector3 AnimationTrack::Sample(const std::vector<AnimationKey>& keys, float time) {
    if (keys.empty()) {
        return {};
    }
    if (time <= keys.front().time) {
        return keys.front().value;
    }
    for (size_t i = 1; i < keys.size(); ++i) {
        // The first key at or after the time ends the span. Between keys at 1 and 3, time 1.5
        // gives t = 0.25.
        if (time <= keys[i].time) {
            const float span = keys[i].time - keys[i - 1].time;
            const float t = span > 0.0f ? (time - keys[i - 1].time) / span : 1.0f;
            // Components are blended as plain numbers: halfway from 350 to 10 degrees is 180, not
            // 0.
            return Vector3::Lerp(keys[i - 1].value, keys[i].value, t);
        }
    }
    return keys.back().value;
}

std::shared_ptr<const AnimationClip> AnimationLibrary::Load(ContentRegistry& content,
                                                            const std::string& path,
                                                            std::string* error) {
    // A stored null counts as found, so a failed path is not read again.
    if (auto it = clips_.find(path); it != clips_.end()) {
        return it->second;
    }
    std::shared_ptr<AnimationClip> clip;
    std::string why;
    try {
        const nlohmann::json j = content.ReadJson(path);
        auto c = std::make_shared<AnimationClip>();
        c->name = path;
        bool ok = j.is_object() && j.contains("tracks") && j["tracks"].is_object();
        if (ok && j.contains("length")) {
            // The type is tested before get, which throws on a non-number. The length must be
            // positive because looping playback takes the time modulo it.
            ok = j["length"].is_number() && j["length"].get<float>() > 0.0f &&
                 Finite(j["length"].get<float>());
            c->length = ok ? j["length"].get<float>() : 1.0f;
        }
        if (ok && j.contains("loop")) {
            ok = j["loop"].is_boolean();
            c->loop = ok && j["loop"].get<bool>();
        }
        // If a check above failed, "tracks" may not exist, so ok guards both uses of it in the
        // loop header.
        for (auto it = ok ? j["tracks"].begin() : j.end(); ok && it != j["tracks"].end(); ++it) {
            AnimationTrack& track = c->tracks[it.key()];
            const auto& t = it.value();
            ok = t.is_object() &&
                 (!t.contains("rotation") || ReadKeys(t["rotation"], track.rotation)) &&
                 (!t.contains("offset") || ReadKeys(t["offset"], track.offset));
        }
        // One malformed track rejects the whole clip; the half-filled c is dropped.
        if (ok) {
            clip = c;
        } else {
            why = path +
                  ": expected {\"length\", \"loop\", \"tracks\": {joint: {\"rotation\": "
                  "[[t, x, y, z], ...], \"offset\": [...]}}}";
        }
    } catch (const ContentError& e) {
        why = e.what();
    }
    clips_[path] = clip;
    // After a successful first load this sets the caller's string to empty, which is how success
    // is told from failure.
    if (error) {
        *error = why;
    }
    return clip;
}

}  // namespace engine
