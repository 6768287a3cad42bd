// TweenManager: advances the tweens of a runtime once per frame (placeholder until tweens land).
#pragma once

namespace engine {

class TweenManager {
public:
    // Advances every tween by dt of game time (unscaledDt for tweens that ignore time scale).
    void Update(float dt, float unscaledDt);
};

}  // namespace engine
