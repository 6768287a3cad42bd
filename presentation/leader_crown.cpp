#include "presentation/leader_crown.h"

#include "core/hole.h"
#include "records/hole_lobby_manager.h"

namespace sinkhole {

void CrownTheLeader(const std::vector<Hole*>& ranked) {
    if (!HoleLobbyManager::Instance().EnableLeaderCrown() || ranked.empty()) {
        return;
    }
    // Before the first points nobody leads: a crown then would go to whoever the tie put first.
    const Hole* leader = ranked.front()->Points() > 0 ? ranked.front() : nullptr;
    for (Hole* h : ranked) {
        h->SetFirst(h == leader);
    }
}

}  // namespace sinkhole
