#include "app/match_report.h"

#include <algorithm>
#include <fstream>

#include "core/game_manager.h"
#include "core/hole.h"
#include "engine/object/game_object.h"
#include "engine/platform/prefs.h"
#include "engine/runtime.h"
#include "lobby/hole_lobby_manager.h"
#include "presentation/ui_manager.h"
#include "world/bot_hole.h"

namespace sinkhole {

using nlohmann::json;

namespace {

std::string ControllerName(const Hole& h) {
    const BotHole* bot = h.gameObject().GetComponent<BotHole>();
    return bot ? bot->ControllerName() : "";
}

int PlaceByPoints(GameManager& gm, const Hole* player) {
    std::vector<Hole*> ranking;
    for (auto& [id, ref] : gm.currentHoles) {
        if (ref) {
            ranking.push_back(ref.Get());
        }
    }
    std::stable_sort(ranking.begin(), ranking.end(),
                     [](Hole* a, Hole* b) { return a->Points() > b->Points(); });
    auto it = std::find(ranking.begin(), ranking.end(), player);
    return it == ranking.end() ? 0 : static_cast<int>(it - ranking.begin()) + 1;
}

}  // namespace

json BuildMatchReport(engine::Runtime& rt, const ReportContext& ctx) {
    json r;
    r["mode"] = ctx.mode;
    r["seed"] = ctx.seed;
    r["language"] = ctx.language;
    GameManager* gm = GameManager::Instance();
    UIManager* ui = UIManager::Instance();
    r["map"] = {{"spawn_points", ctx.mapSpawnPoints},
                {"objects", ctx.mapObjects},
                {"total_available_points", gm ? gm->TotalAvailablePoints() : 0}};
    r["end"] = {{"game_time", rt.clock().time},
                {"ended", gm && gm->HasGameEnded()},
                {"screen", ui && ui->endScreenShown}};

    const auto& prefs = rt.prefs();
    const int xpAfter = prefs.GetInt("c", 0);
    Hole* player = gm ? gm->CurrentHole() : nullptr;
    int place = 0;
    bool draw = false;
    if (ui && (ui->endScreen == UIManager::EndScreen::Timer ||
               ui->endScreen == UIManager::EndScreen::BattleRoyale)) {
        place = ui->endPosition;
        draw = ui->endDraw;
    } else if (gm) {
        place = PlaceByPoints(*gm, player);
    }
    r["player"] = {{"place", place},
                   {"xp_awarded", xpAfter - ctx.xpBefore},
                   {"draw", draw},
                   {"cleared", gm ? gm->ClearedShare() : 0.0f},
                   {"size", player ? player->Size() : 0},
                   {"points", player ? player->Points() : 0}};

    json holes = json::array();
    if (gm) {
        for (auto& [id, ref] : gm->currentHoles) {
            Hole* h = ref.Get();
            if (!h) {
                continue;
            }
            holes.push_back({{"id", id},
                             {"name", h->PlayerName()},
                             {"local", h->isLocalPlayer},
                             {"skin", h->PlayerSkin()},
                             {"rank", h->Rank()},
                             {"controller", ControllerName(*h)},
                             {"size", h->Size()},
                             {"points", h->Points()},
                             {"kills", h->KillCount()},
                             {"eaten", h->TimesEaten()},
                             {"dead", h->IsDead()}});
        }
    }
    r["holes"] = holes;
    r["profile"] = {{"a", prefs.GetString("a", "Player")},
                    {"b", prefs.GetInt("b", 0)},
                    {"c", xpAfter},
                    {"d", prefs.GetFloat("d", 0.0f)},
                    {"e", prefs.GetString("e", "Timer")},
                    {"f", prefs.GetInt("f", 0)},
                    {"TIPS", prefs.GetInt("TIPS", 0)}};
    return r;
}

bool WriteReport(const json& report, const std::string& path, std::string& error) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        error = "cannot write " + path;
        return false;
    }
    out << report.dump(2, ' ', false, json::error_handler_t::replace) << '\n';
    out.flush();
    if (!out) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace sinkhole
