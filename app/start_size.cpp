/*
 * Passes the size to the current hole's own handler; calls before the match has started leave
 * applied_ unset, so a later one retries.
 */
#include "app/start_size.h"

#include "core/game_manager.h"
#include "core/hole.h"

namespace sinkhole {

void StartSize::Apply() {
    if (size_ <= 0 || applied_) {
        return;
    }
    GameManager* gm = GameManager::Instance();
    Hole* hole = gm ? gm->CurrentHole() : nullptr;
    if (!hole || !gm->HasGameStarted()) {
        return;
    }
    applied_ = true;
    hole->OnSizeChangeHandler(size_);
}

}  // namespace sinkhole
