// Shadow casters sorted into still and moving ones, so the sun's depth map of the still part can
// be kept from frame to frame and only the moving part drawn again. A caster counts as still
// once its pose has not changed for a number of frames; the still set carries a signature that
// changes whenever a member joins, leaves or is replaced, which is when the kept map is stale.
// Pure data, no OpenGL.
#pragma once

#include <array>
#include <cstdint>
#include <unordered_map>

namespace engine {

class ShadowCasters {
  public:
    using Model = std::array<float, 16>;
    // Frames a pose must hold before its caster joins the still set.
    static constexpr int kStillFrames = 10;

    // Starts a frame: casters not seen since the last call are dropped.
    void BeginFrame();
    // Records a caster's pose this frame; true when it belongs to the still set. Only casters
    // the sun's view reaches should be recorded with `inView`, so that changes elsewhere do not
    // make the kept map stale.
    bool Record(const void* key, const Model& model, bool inView);
    // The signature of this frame's still set within view (valid after every Record).
    std::uint64_t stillSignature() const { return signature_; }

  private:
    struct Entry {
        Model model{};
        int stillFor = 0;
        std::uint32_t seen = 0;
    };
    std::unordered_map<const void*, Entry> entries_;
    std::uint32_t frame_ = 0;
    std::uint64_t signature_ = 0;
};

}  // namespace engine
