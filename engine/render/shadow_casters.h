// Shadow casters sorted by whether the kept layer of the sun's depth map holds them, so that the
// layer can be kept from frame to frame and only the rest drawn again. A caster counts as still
// once its pose has not changed for a number of frames; the layer is drawn from the still
// casters then in view. It is split into tiles of the sun's view, each drawn again on its own
// when a caster it holds moves or goes, so that one prop knocked over redraws a corner of the
// map rather than all of it. Casters that settle after a tile they lie on was drawn are drawn
// with the moving ones until it is drawn again. Pure data, no OpenGL.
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
    // The kept layer is kTileSide x kTileSide tiles; tile (x, y) is bit y * kTileSide + x.
    static constexpr int kTileSide = 8;
    using Tiles = std::uint64_t;
    static constexpr Tiles kAllTiles = ~Tiles{0};

    enum class State {
        Moving,  // drawn every frame
        Still,   // would go into the kept layer, but a tile it lies on was drawn without it
        Kept,    // in every tile of the kept layer it lies on, just as it is now
    };

    // The tiles a caster covers: the square from (x0, y0) to (x1, y1) in the sun's clip
    // coordinates (-1 to 1 across the map), with what lies beyond the map on its edge tiles.
    static Tiles TilesCovering(float x0, float y0, float x1, float y1);

    // Starts a frame.
    void BeginFrame();
    // Records a caster's pose this frame and the tiles it covers. Only casters the sun's view
    // reaches should be recorded with `inView`, so that changes elsewhere leave the kept layer
    // alone.
    State Record(const void* key, const Model& model, bool inView, Tiles tiles = kAllTiles);
    // The tiles of the kept layer that show a caster that has moved or gone since they were
    // drawn (valid after this frame's last Record); all of them before it was ever drawn.
    Tiles StaleTiles() const;
    bool KeptLayerStale() const { return StaleTiles() != 0; }
    // `tiles` of the kept layer have just been drawn from this frame's still casters in view
    // that cover them; all of them forget every caster they held before.
    void MarkKept(Tiles tiles = kAllTiles);

  private:
    static constexpr int kTiles = kTileSide * kTileSide;
    // How often entries of casters no longer recorded are swept away.
    static constexpr std::uint32_t kSweepFrames = 64;

    struct Entry {
        Model model{};
        int stillFor = 0;
        std::uint32_t seen = 0;
        // The tiles of the kept layer that hold it, valid in the layer's generation `keptIn`
        // (0 none); and the tiles it covers this frame.
        std::uint32_t keptIn = 0;
        Tiles kept = 0;
        Tiles covers = 0;
    };
    Entry& Find(const void* key, bool& added);
    Tiles KeptTiles(const Entry& e) const { return e.keptIn == generation_ ? e.kept : 0; }

    std::unordered_map<const void*, Entry> entries_;
    // The casters in the order they were recorded this frame and the last: the scene lists them
    // in much the same order every frame, so most are found where they were last time without a
    // look-up in the map. The entries are still there, being seen last frame.
    std::vector<std::pair<const void*, Entry*>> order_, lastOrder_;
    std::size_t nextInLastOrder_ = 0;
    std::vector<Entry*> stillInView_;  // this frame's
    std::uint32_t frame_ = 0;
    // Bumped each time the whole layer is drawn, which every caster's kept tiles then predate.
    std::uint32_t generation_ = 0;
    std::array<std::uint32_t, kTiles> keptCount_{};  // casters each tile was drawn from
    std::array<std::uint32_t, kTiles> keptSeen_{};   // those recorded this frame just as they were
};

}  // namespace engine
