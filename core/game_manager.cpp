/*
 * Takes a match from loading the map to the end of the countdown, and keeps the lists of holes and
 * falling objects. OnEnable opens the match and starts LoadingRoutine, which adds the map scene,
 * sums its points and then places the holes through SpawnPLayersNet. StartGame and, after it,
 * OnCountdownComplete raise the flags that Phase reads. Falling objects sit in two parallel lists
 * that must change together, and their points feed two totals from which Update announces the
 * cleared share.
 */
#include "core/game_manager.h"

#include <algorithm>
#include <cstddef>

#include "core/current_mode_rules.h"
#include "core/formulas.h"
#include "core/hole.h"
#include "core/match_events.h"
#include "engine/log/logger.h"
#include "engine/math/random.h"
#include "engine/platform/prefs.h"
#include "engine/runtime.h"
#include "engine/scene/scene.h"
#include "records/fisher_yates_random.h"
#include "records/hole_lobby_manager.h"
#include "records/string_database.h"
#include "world/falling_object.h"
#include "world/map.h"
#include "world/map_spawn_point.h"

namespace sinkhole {

using engine::Color;
using engine::Log;

namespace {
constexpr const char* kMapScene = "ArenaTown";
// World height, tested by FallingObjectCheck: an object at -200 stays, one at -200.5 is destroyed.
constexpr float kLostBelowY = -200.0f;
constexpr float kAggressivitySeconds = 90.0f;
}  // namespace

void GameManager::Awake() {
    // Holes look the manager up through Instance() in their StartSequence and skip registering
    // when it is null, so it is published here, ahead of OnEnable.
    engine::SceneInstance<GameManager>::Set(this);
}

void GameManager::VisitFields(engine::FieldVisitor& v) {
    v.Group("references", [this](engine::FieldVisitor& r) {
        r.Field("botPrefab", references.botPrefab);
        r.Field("otherPrefab", references.otherPrefab);
    });
}

void GameManager::OnEnable() {
    // A later disable and enable must not load the map a second time or use up another tip.
    if (_firstEnableDone) {
        return;
    }
    _firstEnableDone = true;
    MatchEvents::Send(match_event::MatchOpened{});
    const HoleLobbyManager& record = HoleLobbyManager::Instance();
    const auto& tips = record.EnableModeReadouts()
                           ? StringDatabase::ModeTips(record.CurrentGameMode())
                           : StringDatabase::LIST_TIPS();
    const int count = static_cast<int>(tips.size());
    const int t = engine::PlayerPrefs::GetInt(TIPS_KEY, 0);
    std::string tip;
    // The stored counter walks the list once in order, then tips are drawn at random. With 12
    // tips, a counter of 3 shows tips[3] and stores 4; at 12 the else branch takes over. Both tip
    // lists share the one counter, so switching between them carries the position along.
    if (t >= 0 && t < count) {
        tip = tips[static_cast<size_t>(t)];
        engine::PlayerPrefs::SetInt(TIPS_KEY, t + 1);
        engine::PlayerPrefs::Save();
    } else {
        tip = tips[static_cast<size_t>(engine::PresentationRandom::Range(0, count))];
    }
    MatchEvents::Send(match_event::LoadingTip{tip});
    StartCoroutine(LoadingRoutine());
}

void GameManager::Update() {
    MatchEvents::Send(match_event::ClearedShare{ClearedShare()});
}

float GameManager::ClearedShare() const {
    // Before anything registers the share is taken as 0 rather than 1 - 0/0.
    if (nbPointsInMapMax <= 0.0f) {
        return 0.0f;
    }
    // With 200 points registered and 50 still on the map, this gives 1 - 50/200 = 0.75.
    return 1.0f - nbPointsInMapCurrent / nbPointsInMapMax;
}

Hole* GameManager::CurrentHole() const {
    return _currentHole.Get();
}
void GameManager::SetCurrentHole(Hole* h) {
    _currentHole.Reset(h);
}

std::vector<engine::ObjectRef<Hole>>& GameManager::Holes() {
    // Erasing keeps the survivors in registration order, which RankedHoles relies on for ties. It
    // also shifts or shortens the vector, so iterators taken from an earlier call do not survive
    // another one.
    _holes.erase(std::remove_if(_holes.begin(), _holes.end(), [](const auto& h) { return !h; }),
                 _holes.end());
    return _holes;
}

engine::Routine GameManager::LoadingRoutine() {
    auto& scenes = engine::Runtime::Get().scenes();
    auto op = scenes.LoadSceneAsync(kMapScene, engine::LoadSceneMode::Additive);
    while (!op->isDone()) {
        // Scene loading fills the first 90 percent of the bar, so a progress of 0.5 is sent as
        // 0.45; the full 1.0 waits until the points are summed.
        MatchEvents::Send(match_event::LoadingProgress{op->progress() * 0.9f});
        co_await engine::WaitForSeconds{0.5f};
    }
    int total = 0;
    // The map's objects can be found only once its scene is in, hence the sum after the wait loop.
    for (FallingObject* fo : engine::Runtime::Get().FindObjectsOfType<FallingObject>()) {
        total = Formulas::AddSaturating(total, fo->Points());
    }
    _totalAvailablePoints = total;
    co_await engine::WaitForSeconds{1.0f};
    MatchEvents::Send(match_event::LoadingProgress{1.0f});
    co_await engine::WaitForSeconds{0.5f};
    // The player's hole is told to get ready before SpawnPLayersNet hands out positions; without a
    // current hole the step is skipped.
    if (Hole* h = _currentHole.Get()) {
        h->CallCmdSetReady();
    }
    SpawnPLayersNet();
    Log::Info("SpawnPLayersNet");
}

void GameManager::LoadGame() {
    StartCoroutine(LoadingRoutine());
}

void GameManager::ReloadGame() {
    engine::Runtime::Get().scenes().LoadScene("Game");
}

void GameManager::SpawnPLayersNet() {
    Map* map = engine::Runtime::Get().FindObjectOfType<Map>();
    if (!map || map->references.spawnPoints.empty()) {
        Log::Info("SpawnPLayersNet: the map has no spawn points");
        return;
    }
    // The upper bound is exclusive, so s is a valid index into the groups. One group is drawn for
    // the whole match.
    const int s = engine::Random::Range(0, static_cast<int>(map->references.spawnPoints.size()));
    const MapSpawnPoint* point = map->references.spawnPoints[static_cast<size_t>(s)].Get();
    // A group reference that is gone counts as having no positions, which leaves the list empty
    // and the loop below without work.
    const size_t n = point ? point->references.spawnPosition.size() : 0;
    std::vector<int> list(n);
    for (size_t i = 0; i < n; ++i) {
        list[i] = static_cast<int>(i);
    }
    // Shuffling the indexes gives holes distinct positions in random order. If the list becomes 2,
    // 0, 1, the first hole starts at position 2 and the second at 0. Holes beyond the number of
    // positions get no RpcGameStart.
    FisherYatesRandom::Fisher_Yates_CardDeck_Shuffle(list);
    TakeOffOtherStartPatches(*map, s);
    // One quarter turn, 0, 90, 180 or 270, is shared by the holes and the bots so that they agree
    // on the map's orientation.
    const int rotation = engine::Random::Range(0, 4) * 90;
    auto holes = Holes();  // a copy: placing may start routines that touch the list
    for (size_t i = 0; i < holes.size() && i < list.size(); ++i) {
        if (Hole* h = holes[i].Get()) {
            h->RpcGameStart(rotation, s, list[i]);
        }
    }
    if (CurrentModeRules().bots) {
        SpawnBots(rotation, s, list);
    }
}

void GameManager::TakeOffOtherStartPatches(const Map& map, int chosen) {
    // Each group of start positions may hold the small things set round its positions (its
    // "StartPatch"); only the chosen group's are met in this match.
    const auto& groups = map.references.spawnPoints;
    for (size_t i = 0; i < groups.size(); ++i) {
        const MapSpawnPoint* group = groups[i].Get();
        engine::Transform* patch = group && static_cast<int>(i) != chosen
                                       ? group->transform().Find("StartPatch")
                                       : nullptr;
        if (!patch) {
            continue;
        }
        for (FallingObject* fo : patch->gameObject().GetComponentsInChildren<FallingObject>()) {
            // Withdrawing lowers both point totals, so the share stays at 0. Taking 20 of 500
            // points off the current total alone would start the match at 1 - 480/500 = 0.04.
            WithdrawFallingObject(fo);
        }
        patch->gameObject().SetActive(false);
    }
}

void GameManager::StartGame() {
    // Raised before the event goes out, so a listener asking Phase() gets Countdown.
    _hasGameLoaded = true;
    MatchEvents::Send(match_event::CountdownStarted{});
    StartCoroutine(FallingObjectCheck());
    // The clock starts with the countdown, not with play, so the countdown's seconds already count
    // in GetAggressivityRatio.
    _timeStart = engine::Time::time();
}

void GameManager::OnCountdownComplete() {
    _hasGameStarted = true;
    MatchEvents::Send(match_event::MatchStarted{});
    if (CurrentModeRules().countsRemainingHoles) {
        SetRemainingHoles();
    }
}

void GameManager::SetRemainingHoles() {
    MatchEvents::Send(match_event::HolesLeft{static_cast<int>(Holes().size())});
}

void GameManager::RegisterPlayer(Hole* h) {
    Log::Info("RegisterPlayer");
    if (!h) {
        return;
    }
    // Ids follow the map's size: 0 for the first player, 1 for the second. They stay unique as
    // long as no entry is taken out of currentHoles.
    const int id = static_cast<int>(currentHoles.size());
    h->SetPlayerId(id);
    currentHoles.emplace(id, engine::ObjectRef<Hole>(h));
    // Sends the known holes' current sizes round again after a player joins. The loop walks the
    // registered list, so a hole that has not yet passed through RegisterHole is not refreshed.
    for (auto& other : Holes()) {
        if (Hole* o = other.Get()) {
            o->CallRpcSyncVars(o->PlayerId(), o->Size());
            o->OnSizeChangeHandler(o->Size());
        }
    }
}

void GameManager::RegisterHole(Hole* h) {
    if (h) {
        _holes.emplace_back(h);
    }
}

size_t GameManager::ListingOf(const FallingObject* fo) const {
    // The listing's plain pointers rule out the other entries without touching them.
    const auto& listed = _listed.entries();
    for (size_t i = 0; i < listed.size(); ++i) {
        // One index serves both lists, so the entry must match in both before it is used.
        if (listed[i].object == fo && _fallingObjects[i] == fo) {
            return i;
        }
    }
    return listed.size();
}

void GameManager::RegisterDynamicallyFallingObject(FallingObject* fo) {
    // Null and already listed objects are ignored, otherwise a repeated call would count the
    // points twice.
    if (!fo || ListingOf(fo) != _listed.entries().size()) {
        return;
    }
    _fallingObjects.emplace_back(fo);
    _listed.Add(*fo);
    nbPointsInMapCurrent += static_cast<float>(fo->Points());
    nbPointsInMapMax += static_cast<float>(fo->Points());
}

void GameManager::UnregisterDynamicallyFallingObject(FallingObject* fo) {
    const size_t i = ListingOf(fo);
    if (i == _listed.entries().size()) {
        return;
    }
    _listed.Remove(i);
    _fallingObjects.erase(_fallingObjects.begin() + static_cast<std::ptrdiff_t>(i));
    // The maximum stays as it was, which is what makes the cleared share rise when an object goes.
    // Points are read afresh here, so they must equal those added at registration or the totals
    // drift apart.
    nbPointsInMapCurrent -= static_cast<float>(fo->Points());
}

void GameManager::WithdrawFallingObject(FallingObject* fo) {
    if (!fo || ListingOf(fo) == _listed.entries().size()) {
        return;
    }
    // The maximum drops here and the current total in the call below. The check above must come
    // first, since an unlisted object has no points in either total.
    nbPointsInMapMax -= static_cast<float>(fo->Points());
    UnregisterDynamicallyFallingObject(fo);
}

void GameManager::Relist(const FallingObject& fo) {
    if (const size_t i = ListingOf(&fo); i != _listed.entries().size()) {
        _listed.Refresh(i);
    }
}

float GameManager::GetAggressivityRatio() const {
    // Rises evenly to 1 over 90 seconds and stays there: 45 seconds give 0.5, 200 seconds give 1.
    return std::min(1.0f, (engine::Time::time() - _timeStart) / kAggressivitySeconds);
}

engine::Routine GameManager::FallingObjectCheck() {
    while (!_hasGameEnded) {
        // Destroying unregisters, so walk a snapshot.
        const auto snapshot = _fallingObjects;
        for (const auto& r : snapshot) {
            FallingObject* fo = r.Get();
            // An entry of the snapshot may have gone since the copy was made, so the reference and
            // the destroyed state are both tested before the position is read.
            if (fo && !fo->IsDestroyed() && fo->transform().position().y < kLostBelowY) {
                fo->DestroyObject();
            }
        }
        co_await engine::WaitForSeconds{1.0f};
    }
}

void GameManager::BackToLobby() {
    Log::Info("返回大厅");
    engine::Runtime::Get().scenes().LoadScene("Lobby");
}

void GameManager::TestBackMain(const std::string& nameScene) {
    engine::Runtime::Get().scenes().LoadScene(nameScene);
}

void GameManager::TT(const std::string& nameScene) {
    engine::Runtime::Get().scenes().LoadSceneAsync(nameScene);
}

}  // namespace sinkhole
