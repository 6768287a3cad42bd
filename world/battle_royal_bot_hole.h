// BattleRoyalBotHole: the bot of the last-hole-standing match. It hunts smaller holes with a
// reach and a preference for the player that both follow the match's aggressivity ratio, keeps
// at most two bots on the player at once (a count shared by every such bot), and ends a
// pursuit early once it stands on its goal. A dead one stops hunting but keeps moving.
#pragma once

#include "engine/object/object.h"
#include "world/bot_hole.h"

namespace sinkhole {

class BattleRoyalBotHole : public BotHole {
  public:
    BattleRoyalBotHole() { _sensitivity = 10.0f; }
    const char* ControllerName() const override { return "BattleRoyalBotHole"; }
    void Update() override;
    void OnDestroy() override;

    // Gives up the current hunt, then either arms the hunt timer or, once it has run out,
    // looks for prey.
    void SetTargetHole();
    // The nearest live smaller hole within `distanceMax` (squared; 0 or below: no limit). With
    // `targetPlayersPriorty`, and fewer than two bots on the player, the player's hole is taken
    // as soon as it is the nearest so far.
    Hole* FindClosestHole(bool targetPlayersPriorty, float distanceMax);

    // Battle-royale bots now hunting the player's hole. Static on purpose: one count shared by
    // the bots of every match of the program, never reset; a bot gives its share back when it
    // lets go of the player or is destroyed, so a finished match leaves it at 0.
    static inline int nbTargetPlayer = 0;

    engine::ObjectRef<Hole> targetHole;
    float agressiveTimer = 0.0f;

  private:
    void ReleaseTargetHole();
    void Hunt(Hole* h);
    bool Arrived(engine::Vector3 goal) const;

    bool _firstTarget = true;
    // Whether this bot's hunt is counted in nbTargetPlayer. Kept apart from targetHole so that
    // the count stays right when the hunted hole or this bot is destroyed mid-hunt.
    bool _countedOnPlayer = false;
};

}  // namespace sinkhole
