// SceneryRandom: the draws of the lobby's street life (when traffic comes, which look a figure
// wears). They come from a stream of their own, seeded by the run's seed, so that however long
// a player lingers in the lobby the match's draws stay those of its seed.
#pragma once

namespace sinkhole {

class SceneryRandom {
  public:
    // [a, b)
    static int Range(int a, int b);
    // [a, b]
    static float Range(float a, float b);
    // [0, 1]
    static float value();
};

}  // namespace sinkhole
