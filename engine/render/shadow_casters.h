// Shadow casters sorted by whether the kept layer of the sun's depth map holds them, so that the
// layer can be kept from frame to frame and only the rest drawn again. A caster counts as still
// once its pose has not changed for a number of frames; the layer is drawn from the still
// casters then in view, and stays good until one of those moves or goes. Casters that settle
// after it was drawn are drawn with the moving ones until it is drawn again. Pure data, no OpenGL.
#pragma once

#include <array>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

class ShadowCasters {
  public:
    using Model = std::array<float, 16>;
    // Frames a pose must hold before its caster counts as still.
    static constexpr int kStillFrames = 10;

    enum class State {
        Moving,  // drawn every frame
        Still,   // would go into the kept layer, but it was drawn without this caster
        Kept,    // in the kept layer, just as it is now
    };

    // Starts a frame.
    void BeginFrame();
    // Records a caster's pose this frame. Only casters the sun's view reaches should be
    // recorded with `inView`, so that changes elsewhere leave the kept layer alone.
    State Record(const void* key, const Model& model, bool inView);
    // Whether the kept layer shows a caster that has moved or gone since it was drawn (valid
    // after this frame's last Record); true before it was ever drawn.
    bool KeptLayerStale() const { return generation_ == 0 || keptSeen_ != keptCount_; }
    // The kept layer has just been drawn from this frame's still casters in view.
    void MarkKept();

  private:
    // How often entries of casters no longer recorded are swept away.
    static constexpr std::uint32_t kSweepFrames = 64;

    struct Entry {
        Model model{};
        int stillFor = 0;
        std::uint32_t seen = 0;
        std::uint32_t keptIn = 0;  // the generation of the kept layer that holds it; 0 none
    };
    Entry& Find(const void* key, bool& added);

    std::unordered_map<const void*, Entry> entries_;
    // The casters in the order they were recorded this frame and the last: the scene lists them
    // in much the same order every frame, so most are found where they were last time without a
    // look-up in the map. The entries are still there, being seen last frame.
    std::vector<std::pair<const void*, Entry*>> order_, lastOrder_;
    std::size_t nextInLastOrder_ = 0;
    std::vector<Entry*> stillInView_;  // this frame's
    std::uint32_t frame_ = 0;
    std::uint32_t generation_ = 0;
    std::size_t keptCount_ = 0;  // casters the kept layer was drawn from
    std::size_t keptSeen_ = 0;   // those recorded this frame just as they were
};

}  // namespace engine
