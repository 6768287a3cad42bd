// GameManager: the match controller of the match scene. Loads the map, places the holes, runs
// the countdown hand-over, keeps the registries of holes and swallowable objects with the map's
// point counters, checks for objects lost below the world, and ends the match by mode with its
// experience award. It owns the match's phase and, once the match has ended, its result: the
// one record every reader (display, report, headless loop, lobby) learns the match from.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/falling_object_listing.h"
#include "core/match_result.h"

#include "engine/math/color.h"
#include "engine/object/component.h"
#include "engine/scene/field_visitor.h"
#include "engine/scene/scene_instance.h"

namespace sinkhole {

class FallingObject;
class Map;
class Hole;

class GameManager : public engine::Component {
  public:
    struct EditorReferences {
        engine::PrefabRef botPrefab;    // every bot is made from this
        engine::PrefabRef otherPrefab;  // read by nothing
    };

    // The profile key counting the loading tips shown so far.
    static constexpr const char* TIPS_KEY = "TIPS";

    static GameManager* Instance() { return engine::SceneInstance<GameManager>::Get(); }

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void VisitFields(engine::FieldVisitor& v) override;

    bool HasGameLoaded() const { return _hasGameLoaded; }
    bool HasGameStarted() const { return _hasGameStarted; }
    bool HasGameEnded() const { return _hasGameEnded; }
    void SetHasGameEnded(bool v) { _hasGameEnded = v; }

    // Where the match is. Loading until StartGame, Countdown until OnCountdownComplete, Playing
    // until the first end, Ended until the display reports its end screen, then EndScreenShown.
    MatchPhase Phase() const;
    // How the match ended: set by the ends that have a result (EndGameTimeUp,
    // EndGameBattleRoyale, EndGameSpeedRun), frozen from then on; null before, after a
    // battle-royale reset, and after an end without a result (EndGame).
    const MatchResult* Result() const { return _result ? &*_result : nullptr; }
    // Called by the display when the end screen is up.
    void OnEndScreenShown() { _endScreenShown = _hasGameEnded; }
    // Holes() by points, most first, ties in registration order.
    std::vector<Hole*> RankedHoles();
    Hole* CurrentHole() const;
    void SetCurrentHole(Hole* h);
    int TotalAvailablePoints() const { return _totalAvailablePoints; }
    const std::vector<engine::ObjectRef<FallingObject>>& FallingObjects() const {
        return _fallingObjects;
    }
    // Drops every registration at once; the objects themselves stay as they are.
    void ClearFallingObjects() {
        _fallingObjects.clear();
        _listed.Clear();
    }
    // The same objects in the same order with what searches over all of them read first, so
    // that most are passed over without touching the objects themselves. An object is listed
    // from its registration until it unregisters, which it does before it can be destroyed.
    using ListedFallingObject = FallingObjectListing::Entry;
    const std::vector<ListedFallingObject>& ListedFallingObjects() const {
        return _listed.entries();
    }
    // Takes a listed object's changed values into its listing.
    void Relist(const FallingObject& fo);
    // Entries of the hole list, destroyed ones included.
    int PlayerCount() const { return static_cast<int>(_holes.size()); }
    // The hole list after dropping destroyed holes (the list itself, not a copy).
    std::vector<engine::ObjectRef<Hole>>& Holes();
    float NbPointsInMapMax() const { return nbPointsInMapMax; }
    float NbPointsInMapCurrent() const { return nbPointsInMapCurrent; }
    // 1 - current / maximum map points (0 while nothing has registered).
    float ClearedShare() const;
    float TimeStart() const { return _timeStart; }

    void LoadGame();
    void ReloadGame();
    void SpawnPLayersNet();
    void SpawnBots(int mapRot, int spawnPointIndex, const std::vector<int>& positionIndexes);
    void StartGame();
    void OnCountdownComplete();
    void SetRemainingHoles();
    void RegisterPlayer(Hole* h);
    void RegisterHole(Hole* h);
    void RegisterDynamicallyFallingObject(FallingObject* fo);
    void UnregisterDynamicallyFallingObject(FallingObject* fo);
    // Takes a listed object off the map for the whole match, as if it had never been there:
    // unlisted, and out of the map's points too (the clearance share does not count it).
    void WithdrawFallingObject(FallingObject* fo);
    float GetAggressivityRatio() const;
    void CheckGameEnd();
    void EndGame();
    // The timed match's end as the player's own hole reports it: its place by points, the best
    // score, the experience, and the MatchEnded event.
    void EndGameTimeUp(const Hole& player);
    void EndGameBattleRoyale(const std::string& killerName, engine::Color killerColor, int position,
                             bool draw);
    void ResetGameBattleRoyale();
    void EndGameSpeedRun();
    void BackToLobby();
    void TestBackMain(const std::string& nameScene);
    void TT(const std::string& nameScene);

    EditorReferences references;
    std::map<int, engine::ObjectRef<Hole>> currentHoles;
    float nbPointsInMapMax = 0.0f;
    float nbPointsInMapCurrent = 0.0f;

  private:
    // Takes the other groups' start meals off the map once the match's group is chosen.
    void TakeOffOtherStartPatches(const Map& map, int chosen);
    // Index of the object's entry, or the listing's size when it is not registered.
    size_t ListingOf(const FallingObject* fo) const;
    engine::Routine LoadingRoutine();
    engine::Routine FallingObjectCheck();
    // A result of the given end with what every end shares (mode, ranking, cleared share).
    MatchResult NewResult(MatchEnd end);

    bool _hasGameLoaded = false;
    bool _hasGameStarted = false;
    bool _hasGameEnded = false;
    bool _endScreenShown = false;
    std::optional<MatchResult> _result;
    bool _firstEnableDone = false;
    std::vector<engine::ObjectRef<Hole>> _holes;
    std::vector<engine::ObjectRef<FallingObject>> _fallingObjects;
    FallingObjectListing _listed;  // beside _fallingObjects, entry for entry
    float _timeStart = 0.0f;
    engine::ObjectRef<Hole> _currentHole;
    int _totalAvailablePoints = 1;
};

}  // namespace sinkhole
