// AlternateNormalBotHole: a reduced timed-match bot that only ever goes for the nearest
// objects. It never flees and keeps pursuing objects while its hole is dead.
#pragma once

#include "world/bot_hole.h"

namespace sinkhole {

class AlternateNormalBotHole : public BotHole {
  public:
    const char* ControllerName() const override { return "AlternateNormalBotHole"; }
    void Update() override;
};

}  // namespace sinkhole
