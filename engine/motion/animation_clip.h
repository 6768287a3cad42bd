// AnimationClip: poses of a jointed figure over time, read from a content file. Each track names
// a joint (an object below the animation player) and gives key frames of its rotation (Euler
// degrees, relative to the joint's rest pose) and, optionally, of its offset from its rest
// position; values between keys are linear. The clip library loads each file once per runtime.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/vector.h"

namespace engine {

class ContentRegistry;

struct AnimationKey {
    float time = 0.0f;
    Vector3 value{};
};

struct AnimationTrack {
    std::vector<AnimationKey> rotation;  // Euler degrees
    std::vector<AnimationKey> offset;    // world units, in the joint's parent frame

    // The track's value at `time`; keys must be in time order.
    static Vector3 Sample(const std::vector<AnimationKey>& keys, float time);
};

struct AnimationClip {
    std::string name;
    float length = 1.0f;  // seconds
    bool loop = true;
    std::map<std::string, AnimationTrack> tracks;  // by joint name
};

// Clips by asset path, loaded on first use. A file that cannot be read or has the wrong shape
// yields no clip; the first attempt says why in `error`, later ones leave it as it is.
class AnimationLibrary {
  public:
    std::shared_ptr<const AnimationClip> Load(ContentRegistry& content, const std::string& path,
                                              std::string* error = nullptr);

  private:
    std::map<std::string, std::shared_ptr<const AnimationClip>> clips_;
};

}  // namespace engine
