// The timed-match end as the player's own hole produces it: its place by points, the best
// score, the placing experience, and the hand-over to the end screen.
#include <algorithm>

#include "core/formulas.h"
#include "core/game_manager.h"
#include "core/hole.h"
#include "core/player_data.h"
#include "engine/log/logger.h"
#include "lobby/hole_lobby_manager.h"
#include "presentation/ui_manager.h"

namespace sinkhole {

void Hole::RpcGameEnd() {
    engine::Log::Info("RpcGameEnd");
    GameManager* gm = GameManager::Instance();
    if (isLocalPlayer && gm) {
        std::vector<Hole*> ranking;
        for (auto& h : gm->Holes()) {
            if (h) {
                ranking.push_back(h.Get());
            }
        }
        std::stable_sort(ranking.begin(), ranking.end(),
                         [](Hole* a, Hole* b) { return a->_points > b->_points; });
        auto it = std::find(ranking.begin(), ranking.end(), this);
        int xp = 0;
        if (it != ranking.end()) {
            const int i = static_cast<int>(it - ranking.begin());
            PlayerData* pd = &PlayerData::Instance();
            if (HoleLobbyManager::Instance().CurrentGameMode() == GameMode::Timer &&
                _points > pd->BestScoreTimer()) {
                pd->SetBestScoreTimer(_points);
            }
            xp = Formulas::ConvertRankToXp(i);
            pd->SetXp(Formulas::AddSaturating(pd->Xp(), xp));
            pd->SaveData();
        }
        if (UIManager* ui = UIManager::Instance()) {
            ui->EndGame(xp);
        }
    }
    if (gm) {
        gm->SetHasGameEnded(true);
    }
}

}  // namespace sinkhole
