// The timed-match end as each hole hears it: the player's own hole hands its end to the match
// controller, every hole marks the match ended.
#include "core/game_manager.h"
#include "core/hole.h"
#include "engine/log/logger.h"

namespace sinkhole {

void Hole::RpcGameEnd() {
    engine::Log::Info("RpcGameEnd");
    GameManager* gm = GameManager::Instance();
    if (!gm) {
        return;
    }
    if (isLocalPlayer) {
        gm->EndGameTimeUp(*this);
    }
    gm->SetHasGameEnded(true);
}

}  // namespace sinkhole
