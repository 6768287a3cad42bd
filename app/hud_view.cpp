#include "app/hud_view.h"

#include <algorithm>
#include <cmath>

#include "core/game_manager.h"
#include "core/hole.h"
#include "engine/ui/text.h"
#include "lobby/localization_manager.h"

namespace sinkhole {

namespace {

// The player's own hole has no name of its own.
constexpr const char* kPlayerLabel = "You";

std::string T(const char* key) {
    return LocalizationManager::GetTranslation(key);
}

// By points, ties in registration order, as the end of a timed match ranks them.
std::vector<Hole*> RankedHoles(GameManager& gm) {
    std::vector<Hole*> ranking;
    for (auto& h : gm.Holes()) {
        if (h) {
            ranking.push_back(h.Get());
        }
    }
    std::stable_sort(ranking.begin(), ranking.end(),
                     [](Hole* a, Hole* b) { return a->Points() > b->Points(); });
    return ranking;
}

std::vector<HudRankRow> RankingRows(const std::vector<Hole*>& ranking, int rows) {
    std::vector<HudRankRow> out;
    for (size_t i = 0; i < ranking.size(); ++i) {
        const Hole* h = ranking[i];
        const bool top = static_cast<int>(i) < rows;
        if (!top && !h->isLocalPlayer) {
            continue;
        }
        HudRankRow row;
        row.place = static_cast<int>(i) + 1;
        row.isPlayer = h->isLocalPlayer;
        row.name = h->isLocalPlayer && h->PlayerName().empty() ? kPlayerLabel : h->PlayerName();
        row.points = h->Points();
        out.push_back(std::move(row));
    }
    return out;
}

HudView::Phase PhaseOf(const UIManager* ui, const GameManager* gm) {
    if (!ui) {
        return HudView::Phase::Loading;
    }
    if (ui->endScreenShown) {
        return HudView::Phase::End;
    }
    if (ui->countdownShown) {
        return HudView::Phase::Countdown;
    }
    if (ui->inMatchShown) {
        return HudView::Phase::Match;
    }
    if (ui->loadingShown || !gm || !gm->HasGameLoaded()) {
        return HudView::Phase::Loading;
    }
    return HudView::Phase::Match;
}

void ReadEnd(const UIManager& ui, int ranked, float cleared, HudView& v) {
    v.endScreen = ui.endScreen;
    switch (ui.endScreen) {
        case UIManager::EndScreen::Timer:
            v.endTitle = T("TXT_GAME_OVER_TIME_OUT");
            v.endPlace = ui.endPosition;
            v.endOf = ranked;
            // The placing award comes with the end; score and kills are added on top of it.
            v.endXp = ui.endRewardedPoints + ui.endScoreXp + ui.endKillsXp;
            break;
        case UIManager::EndScreen::BattleRoyale:
            // A clearance run ends this way too, when its one hole reaches the largest size.
            if (ui.endDraw && v.mode != GameMode::BattleRoyale) {
                v.endTitle = "Largest size reached!";
            } else if (ui.endDraw) {
                v.endTitle = "Draw!";
            } else if (ui.endPosition == 1) {
                v.endTitle = T("TXT_GAME_OVER_VICTORY");
            } else {
                v.endTitle = T("TXT_GAME_OVER_EATEN");
            }
            v.endPlace = v.mode == GameMode::BattleRoyale ? ui.endPosition : 0;
            v.endXp = ui.endRewardedPoints;
            break;
        case UIManager::EndScreen::SpeedRun:
            v.endTitle = ui.endRatio >= 1.0f ? "City cleared!" : T("TXT_GAME_OVER_TIME_OUT");
            v.endXp = ui.endRewardedPoints;
            break;
        case UIManager::EndScreen::None:
            v.endTitle = "Match over";
            break;
    }
    v.endCleared = ui.endScreen == UIManager::EndScreen::SpeedRun ? ui.endRatio : cleared;
}

}  // namespace

HudView HudReader::Read(double now) {
    HudView v;
    v.mode = HoleLobbyManager::Instance().CurrentGameMode();
    UIManager* ui = UIManager::Instance();
    GameManager* gm = GameManager::Instance();
    Hole* me = gm ? gm->CurrentHole() : nullptr;
    v.phase = PhaseOf(ui, gm);
    if (v.phase != HudView::Phase::Countdown) {
        countdownSince_ = -1.0;
    }
    if (!ui) {
        return v;
    }

    v.loadingFill = std::clamp(ui->loadingPercent, 0.0f, 1.0f);
    v.loadingText = ui->loadingText;
    v.tip = ui->tipsText;

    if (v.phase == HudView::Phase::Countdown) {
        if (countdownSince_ < 0.0) {
            countdownSince_ = now;
        }
        const double left = static_cast<double>(ui->countdownSeconds) - (now - countdownSince_);
        const int first = std::max(1, static_cast<int>(std::ceil(ui->countdownSeconds)));
        v.countdown = std::clamp(static_cast<int>(std::ceil(left)), 1, first);
    }

    v.timeText = ui->timeText;
    v.playersText = ui->playersText;
    v.progressText = ui->progressText;
    v.progressFill = std::clamp(ui->progressFill, 0.0f, 1.0f);
    v.kills = ui->kills;
    if (me) {
        v.sizeLevel = me->Size();
        v.points = me->Points();
    }
    std::vector<Hole*> ranking;
    if (gm) {
        ranking = RankedHoles(*gm);
        v.ranking = RankingRows(ranking, kRankingRows);
        v.rankingTitle = T("TXT_GAME_RANKING");
    }

    v.dead = ui->respawnShown;
    v.eatenBy = ui->eatenByName;
    v.eatenByColor = ui->eatenByColor;
    if (me) {
        if (const engine::Text* timer = me->references.deathTimerText.Get()) {
            v.respawnText = timer->text;
        }
    }

    if (v.phase == HudView::Phase::End) {
        ReadEnd(*ui, static_cast<int>(ranking.size()), gm ? gm->ClearedShare() : 0.0f, v);
        v.endPoints = v.points;
    }
    return v;
}

}  // namespace sinkhole
