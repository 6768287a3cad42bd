// SeeThroughFade: how far one object is drawn in the see-through look, and SeeThroughFades, that
// amount for every renderer asking for the look. The look is eased in when an object starts to
// hide the view and held for a while after it stops, so that an object which a sight line grazes
// one frame and misses the next does not blink between its two looks. Pure data, no OpenGL.
#pragma once

#include <cstdint>
#include <unordered_map>

namespace engine {

struct SeeThroughFade {
    static constexpr float kFadeIn = 0.15f;   // seconds from solid to fully see-through
    static constexpr float kHold = 0.6f;      // seconds the look stays after the last request
    static constexpr float kFadeOut = 0.35f;  // seconds from fully see-through to solid

    float amount = 0.0f;  // 0 solid, 1 fully see-through
    float since = 0.0f;   // seconds since the look was last asked for

    // One frame of `dt` seconds in which the look is, or is not, asked for; the new amount.
    float Step(bool wanted, float dt);
};

class SeeThroughFades {
  public:
    // How an object is drawn this frame: `alpha` where it is see-through, 1 where it is solid.
    struct Look {
        bool seeThrough = false;
        float alpha = 1.0f;
    };

    // Starts a frame of `dt` seconds.
    void BeginFrame(float dt);
    // The look of `key`'s object this frame, told whether it asks for the see-through look with
    // `alpha` (its colour's); an object that stopped asking keeps the alpha it last asked for
    // while the look fades. Each key once a frame.
    Look Visit(const void* key, bool wanted, float alpha);
    // Forgets the objects that were not visited this frame or have faded back to solid.
    void EndFrame();
    bool empty() const { return fades_.empty(); }

  private:
    struct Entry {
        SeeThroughFade fade;
        float alpha = 1.0f;
        std::uint64_t frame = 0;
    };
    std::unordered_map<const void*, Entry> fades_;
    std::uint64_t frame_ = 0;
    float dt_ = 0.0f;
};

}  // namespace engine
