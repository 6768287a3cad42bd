// HardBotHole: the strongest timed-match bot. When idle it hunts the nearest smaller hole
// anywhere on the map (preferring a nearer object to a bot, never to the player), pauses
// between hunts, and otherwise pursues objects like the standard bot. It roams while dead.
#pragma once

#include "engine/object/object.h"
#include "world/bot_hole.h"

namespace sinkhole {

class HardBotHole : public BotHole {
  public:
    HardBotHole();
    const char* ControllerName() const override { return "HardBotHole"; }
    void Update() override;

    // The nearest live hole of a smaller size level, at any distance, or null.
    Hole* FindClosestHole();

    engine::ObjectRef<Hole> targetHole;
    float agressiveTimer = 0.0f;
    bool runAway = false;
    bool isOverAgressive = false;

  private:
    void Hunt(Hole& prey);
    void ChooseWhenIdle();
};

}  // namespace sinkhole
