/*
 * Builds a fresh HudView from the live match on each call to Read. UIManager supplies the texts
 * and fills, GameManager the phase, ranking and result, and the player's Hole its size and points.
 * Any of the three may be absent, and what it supplies is then left at the view's defaults. Two
 * steps depend on order: the mode and the points must be in the view before the end screen is
 * filled in from them. countdownSince_ is the one value kept between frames.
 */
#include "app/hud_view.h"

#include <algorithm>
#include <cmath>

#include "core/game_manager.h"
#include "core/hole.h"
#include "engine/ui/text.h"
#include "lobby/localization_manager.h"
#include "presentation/ui_manager.h"

namespace sinkhole {

namespace {

// The player's own hole has no name of its own.
constexpr const char* kPlayerLabel = "You";

std::string T(const char* key) {
    return LocalizationManager::GetTranslation(key);
}

// Keeps the given order, from which the places are numbered. With rows = 5 and the player seventh
// of eight, the result is places 1 to 5 and then 7.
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

void ReadEnd(const MatchResult* r, float cleared, HudView& v) {
    // The end stays empty and endPlace 0, which makes DrawEnd leave out the place.
    if (!r) {
        v.endTitle = "Match over";
        v.endCleared = cleared;
        return;
    }
    v.end = r->end;
    v.endXp = r->xp.Total();
    v.endCleared = r->cleared;
    switch (r->end) {
        case MatchEnd::TimeUp:
            v.endTitle = T("TXT_GAME_OVER_TIME_OUT");
            v.endPlace = r->place;
            v.endOf = static_cast<int>(r->ranking.size());
            break;
        case MatchEnd::BattleRoyale:
            // A clearance run ends this way too, when its one hole reaches the largest size.
            if (r->draw && v.mode != GameMode::BattleRoyale) {
                v.endTitle = "Largest size reached!";
            } else if (r->draw) {
                v.endTitle = "Draw!";
            } else if (r->place == 1) {
                v.endTitle = T("TXT_GAME_OVER_VICTORY");
            } else {
                v.endTitle = T("TXT_GAME_OVER_EATEN");
            }
            v.endPlace = v.mode == GameMode::BattleRoyale ? r->place : 0;
            break;
        case MatchEnd::SpeedRun:
            v.endTitle = r->cleared >= 1.0f ? "City cleared!" : T("TXT_GAME_OVER_TIME_OUT");
            break;
    }
}

}  // namespace

HudView HudReader::Read(double now) {
    HudView v;
    v.mode = HoleLobbyManager::Instance().CurrentGameMode();
    UIManager* ui = UIManager::Instance();
    GameManager* gm = GameManager::Instance();
    Hole* me = gm ? gm->CurrentHole() : nullptr;
    v.phase = gm ? gm->Phase() : MatchPhase::Loading;
    // Cleared in every other phase so that the next countdown starts from its own first frame.
    if (v.phase != MatchPhase::Countdown) {
        countdownSince_ = -1.0;
    }
    if (!ui) {
        return v;
    }

    v.loadingFill = std::clamp(ui->loadingPercent, 0.0f, 1.0f);
    v.loadingText = ui->loadingText;
    v.tip = ui->tipsText;

    if (v.phase == MatchPhase::Countdown) {
        if (countdownSince_ < 0.0) {
            countdownSince_ = now;
        }
        const double left = static_cast<double>(ui->countdownSeconds) - (now - countdownSince_);
        // At least 1, since std::clamp needs its lower bound not above the upper one. With 3
        // seconds, 1.2 s in leaves 1.8 and shows 2; at 3.4 s the -0.4 left is still shown as 1.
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
    if (gm) {
        v.ranking = RankingRows(gm->RankedHoles(), kRankingRows);
        v.rankingTitle = T("TXT_GAME_RANKING");
    }

    v.dead = ui->respawnShown;
    v.eatenBy = ui->eatenByName;
    v.eatenByColor = ui->eatenByColor;
    if (me) {
        // Without the timer text respawnText stays empty, and DrawRespawn leaves out its second
        // line.
        if (const engine::Text* timer = me->references.deathTimerText.Get()) {
            v.respawnText = timer->text;
        }
    }

    if (v.phase == MatchPhase::EndScreenShown) {
        ReadEnd(gm ? gm->Result() : nullptr, gm ? gm->ClearedShare() : 0.0f, v);
        v.endPoints = v.points;
    }
    return v;
}

}  // namespace sinkhole
