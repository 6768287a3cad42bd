/*
 * Gathers the state a match is in into one JSON object and writes it to disk. BuildMatchReport
 * takes the figures counted beforehand from its context and reads the rest live from GameManager,
 * its holes and the stored preferences, so it has to run before the match is unloaded. Without a
 * GameManager it still gives a report, with no holes and a place, size and points of 0.
 */
#include "app/match_report.h"

#include <fstream>

#include "core/game_manager.h"
#include "core/hole.h"
#include "core/player_data.h"
#include "engine/object/game_object.h"
#include "engine/platform/prefs.h"
#include "engine/runtime.h"
#include "records/hole_lobby_manager.h"
#include "world/bot_hole.h"

namespace sinkhole {

using nlohmann::json;

namespace {

std::string ControllerName(const Hole& h) {
    const BotHole* bot = h.gameObject().GetComponent<BotHole>();
    return bot ? bot->ControllerName() : "";
}

// Place by points over every hole of the match, for ends without a result of their own.
int PlaceByPoints(GameManager& gm, const Hole* player) {
    std::vector<Hole*> holes;
    for (auto& [id, ref] : gm.currentHoles) {
        if (ref) {
            holes.push_back(ref.Get());
        }
    }
    return PlaceIn(RankByPoints(std::move(holes)), player);
}

}  // namespace

json BuildMatchReport(engine::Runtime& rt, const ReportContext& ctx) {
    json r;
    r["mode"] = ctx.mode;
    r["seed"] = ctx.seed;
    r["language"] = ctx.language;
    GameManager* gm = GameManager::Instance();
    // Only a negative mapPoints falls back to the match's count: 0 is reported as 0, while -1 asks
    // GameManager, or gives 0 when there is none.
    r["map"] = {{"spawn_points", ctx.mapSpawnPoints},
                {"objects", ctx.mapObjects},
                {"grades", ctx.mapGrades},
                {"total_available_points",
                 ctx.mapPoints >= 0 ? ctx.mapPoints : (gm ? gm->TotalAvailablePoints() : 0)}};
    r["end"] = {{"game_time", rt.clock().time},
                {"ended", gm && gm->HasGameEnded()},
                {"screen", gm && gm->Phase() == MatchPhase::EndScreenShown}};

    const auto& prefs = rt.prefs();
    // Read once so that the award and the profile below agree. The award counts from the program's
    // start: 100 then and 160 now gives 60.
    const int xpAfter = prefs.GetInt(PlayerData::PLAYER_PREFS_XP, 0);
    Hole* player = gm ? gm->CurrentHole() : nullptr;
    const MatchResult* result = gm ? gm->Result() : nullptr;
    int place = 0;
    // The match's own result wins over a ranking by points, which serves a match stopped before it
    // had one.
    if (result) {
        place = result->place;
    } else if (gm) {
        place = PlaceByPoints(*gm, player);
    }
    const bool draw = result && result->draw;
    r["player"] = {{"place", place},
                   {"xp_awarded", xpAfter - ctx.xpBefore},
                   {"draw", draw},
                   // The map as the run leaves it, objects that fell in after the end included.
                   // The share when the match ended, not what fell in while its end screen came up.
                   {"cleared", result ? result->cleared : (gm ? gm->ClearedShare() : 0.0f)},
                   {"size", player ? player->Size() : 0},
                   {"points", player ? player->Points() : 0}};
    // Has to follow the assignment of "player" above, which would replace the whole object and
    // drop this key.
    if (!ctx.firstMinute.is_null()) {
        r["player"]["first_minute"] = ctx.firstMinute;
    }

    // Made an array at once, so that a report without holes shows [] and not null.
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
                             {"swallowed", h->Swallowed()},
                             {"traffic_swallowed", h->TrafficSwallowed()},
                             {"dead", h->IsDead()}});
        }
    }
    r["holes"] = holes;
    if (!ctx.anomalies.is_null()) {
        r["anomalies"] = ctx.anomalies;
    }
    // The defaults stand in for preferences never stored, so a new profile still lists every key.
    r["profile"] = {
        {PlayerData::PLAYER_PREFS_NAME, prefs.GetString(PlayerData::PLAYER_PREFS_NAME, "Player")},
        {PlayerData::PLAYER_PREFS_SKIN, prefs.GetInt(PlayerData::PLAYER_PREFS_SKIN, 0)},
        {PlayerData::PLAYER_PREFS_XP, xpAfter},
        {PlayerData::PLAYER_PREFS_BEST_SCORE_SPEED_RUN,
         prefs.GetFloat(PlayerData::PLAYER_PREFS_BEST_SCORE_SPEED_RUN, 0.0f)},
        {PlayerData::PLAYER_PREFS_LAST_MODE,
         prefs.GetString(PlayerData::PLAYER_PREFS_LAST_MODE, "Timer")},
        {PlayerData::PLAYER_PREFS_BEST_SCORE_TIMER,
         prefs.GetInt(PlayerData::PLAYER_PREFS_BEST_SCORE_TIMER, 0)},
        {GameManager::TIPS_KEY, prefs.GetInt(GameManager::TIPS_KEY, 0)},
        // Whether the file holds these values: a failed save leaves the old ones there.
        {"saved", prefs.saved()}};
    return r;
}

bool WriteReport(const json& report, const std::string& path, std::string& error) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        error = "cannot write " + path;
        return false;
    }
    // With the replace handler, a name holding invalid UTF-8 gets a substitute character; the
    // default handler would throw and lose the report.
    out << report.dump(2, ' ', false, json::error_handler_t::replace) << '\n';
    // Buffered text may reach the disk only here, so the stream is tested after the flush; left to
    // the destructor, a failed write would go unreported.
    out.flush();
    if (!out) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace sinkhole
