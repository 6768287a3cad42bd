// EasyBotHole: the mildest timed-match bot. It wanders between near and far objects, flees
// long from holes of another size close by and roams while dead. It never hunts other holes.
#pragma once

#include "world/bot_hole.h"

namespace sinkhole {

class EasyBotHole : public BotHole {
  public:
    const char* ControllerName() const override { return "EasyBotHole"; }
    void Update() override;

    bool runAway = false;
};

}  // namespace sinkhole
