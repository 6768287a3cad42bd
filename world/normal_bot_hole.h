// NormalBotHole: the standard timed-match bot. It pursues near or far objects, flees briefly
// from holes of another size close by and roams while dead; some are drawn over-aggressive at
// creation and then always go for the nearest objects.
#pragma once

#include "world/bot_hole.h"

namespace sinkhole {

class NormalBotHole : public BotHole {
  public:
    NormalBotHole();
    const char* ControllerName() const override { return "NormalBotHole"; }
    void Update() override;

    bool runAway = false;
    bool isOverAgressive = false;
};

}  // namespace sinkhole
