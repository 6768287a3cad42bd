// The hole's command layer: every state change has its effect (Cmd / Rpc), its issuing
// operation (CallCmd / CallRpc) and a dispatcher (InvokeCmdCmd / InvokeRpcRpc). All matches are
// local, so a command is carried out at once and a remote call issue only writes its log line.
#include <algorithm>

#include "core/game_manager.h"
#include "core/hole.h"
#include "core/match_events.h"
#include "engine/log/logger.h"
#include "engine/object/game_object.h"
#include "engine/runtime.h"
#include "world/map.h"
#include "world/map_spawn_point.h"

namespace sinkhole {

using engine::Color;
using engine::Log;

namespace {
// Stands in as the killer's name in the two die dispatchers, which receive no killer of their own;
// both pair it with black as the colour.
const char* const kUnknownKiller = "敌人";

// Runs `effect` on `obj` when it is a hole; anything else is refused and changes nothing.
template <class F>
bool Dispatch(engine::Component* obj, F&& effect) {
    // The cast to Hole also yields null for a null component, so a missing object is refused like
    // one of another type. The caller learns from false that the effect did not run.
    Hole* h = dynamic_cast<Hole*>(obj);
    if (h) {
        effect(*h);
    }
    return h != nullptr;
}
}  // namespace

// --- commands ---------------------------------------------------------------------------------

void Hole::CmdRegisterPlayer() {
    // The size is written straight to the field, without OnSizeChangeHandler, and before
    // registration, so the game manager receives a hole that is already at level 1.
    _size = 1;
    if (GameManager* gm = GameManager::Instance()) {
        gm->RegisterPlayer(this);
    }
}

// Only the InvokeCmdCmdSetReady dispatcher comes through here; CallCmdSetReady writes the flag
// itself, so a step added to one of them must be added to the other.
void Hole::CmdSetReady() {
    _isReady = true;
}

// Pays for one level and then grows. Nothing here checks that the experience covers the cost, so
// the caller must, or _experience goes negative.
void Hole::CmdLevelUp() {
    // The cost is taken before the growth is issued, so the growth starts with only the surplus:
    // 130 experience with 100 required leaves 30 towards the next level.
    _experience -= _xpRequired;
    CallCmdIncreaseSize();
}

void Hole::CallCmdRegisterPlayer() {
    CmdRegisterPlayer();
    Log::Info("CallCmdRegisterPlayer noServer");
}

void Hole::CallCmdSetReady() {
    _isReady = true;
    Log::Info("CallCmdSetReady4");
}

void Hole::CallCmdIncreaseSize() {
    // Logged before the effect runs, so any lines the effect writes follow this one; registration
    // and readiness log after theirs.
    Log::Info("CallCmdIncreaseSize");
    CmdIncreaseSize();
}

void Hole::CallCmdSetSize(int s) {
    Log::Info("CallCmdSetSize");
    CmdSetSize(s);
}

void Hole::CallCmdIncreaseSpeed() {
    Log::Info("CallCmdIncreaseSpeed");
    CmdIncreaseSpeed();
}

// Points, experience, level-up and death are passed on without a log line of their own.
void Hole::CallCmdAddPoints(int pts) {
    CmdAddPoints(pts);
}
void Hole::CallCmdAddXp(int xp) {
    CmdAddXp(xp);
}
void Hole::CallCmdLevelUp() {
    CmdLevelUp();
}
void Hole::CallCmdSetDie(const std::string& killerName, Color killerColor) {
    CmdSetDie(killerName, killerColor);
}

bool Hole::InvokeCmdCmdRegisterPlayer(engine::Component* obj) {
    return Dispatch(obj, [](Hole& h) { h.CmdRegisterPlayer(); });
}
bool Hole::InvokeCmdCmdSetReady(engine::Component* obj) {
    return Dispatch(obj, [](Hole& h) { h.CmdSetReady(); });
}
bool Hole::InvokeCmdCmdIncreaseSize(engine::Component* obj) {
    return Dispatch(obj, [](Hole& h) { h.CmdIncreaseSize(); });
}
// The size comes from the static addSize, which must be set before the call. Being static, it can
// be read by a lambda that captures nothing.
bool Hole::InvokeCmdCmdSetSize(engine::Component* obj) {
    return Dispatch(obj, [](Hole& h) { h.CmdSetSize(addSize); });
}
bool Hole::InvokeCmdCmdIncreaseSpeed(engine::Component* obj) {
    return Dispatch(obj, [](Hole& h) { h.CmdIncreaseSpeed(); });
}
bool Hole::InvokeCmdCmdAddPoints(engine::Component* obj) {
    // addPoints is not reset afterwards, so a second dispatch without a new value passes the same
    // amount again. The same holds for addSize and addXp.
    return Dispatch(obj, [](Hole& h) { h.CmdAddPoints(addPoints); });
}
bool Hole::InvokeCmdCmdAddXp(engine::Component* obj) {
    return Dispatch(obj, [](Hole& h) { h.CmdAddXp(addXp); });
}
bool Hole::InvokeCmdCmdLevelUp(engine::Component* obj) {
    return Dispatch(obj, [](Hole& h) { h.CmdLevelUp(); });
}
bool Hole::InvokeCmdCmdSetDie(engine::Component* obj) {
    return Dispatch(obj, [](Hole& h) {
        Log::Info("InvokeCmdCmdSetDie1");
        Log::Info("InvokeCmdCmdSetDie2");
        h.CmdSetDie(kUnknownKiller, Color::Black());
    });
}

// --- remote calls -----------------------------------------------------------------------------

void Hole::RpcGameStart(int mapRot, int spawnPoint, int spawnPos) {
    Log::Info("RpcGameStart1");
    // Only the player's own hole places itself and starts the match; on a bot the call ends here,
    // with startPosition unchanged.
    if (!isLocalPlayer) {
        return;
    }
    Log::Info("RpcGameStart2");
    engine::Runtime& rt = engine::Runtime::Get();
    Map* map = rt.FindObjectOfType<Map>();
    if (map) {
        // The rotation comes before the marker is read, so a marker that turns with the map gives
        // its turned position.
        map->SetRotation(static_cast<float>(mapRot));
        const auto& points = map->references.spawnPoints;
        // The index is tested for a negative value and against the list's size before the element
        // is touched, and the element itself may be empty. A failed test leaves the hole where it
        // stands.
        if (spawnPoint >= 0 && static_cast<size_t>(spawnPoint) < points.size() &&
            points[static_cast<size_t>(spawnPoint)]) {
            const auto& markers = points[static_cast<size_t>(spawnPoint)]->references.spawnPosition;
            if (spawnPos >= 0 && static_cast<size_t>(spawnPos) < markers.size() &&
                markers[static_cast<size_t>(spawnPos)]) {
                transform().SetPosition(markers[static_cast<size_t>(spawnPos)]->position());
            }
        }
    }
    // Taken after the move, so it holds the marker's position, or the hole's current one when no
    // marker was found. The match starts in both cases, even without a map.
    startPosition = transform().position();
    if (GameManager* gm = GameManager::Instance()) {
        gm->StartGame();
    }
}

void Hole::RpcSyncVars(int pId, int size) {
    _playerId = pId;
    _size = size;
    // The field is written directly above, so the handler has to be called here for the effects of
    // the new level to follow.
    OnSizeChangeHandler(size);
}

void Hole::RpcRemainingTime(int sec) {
    _remainingTime = sec;
    // Sent whichever hole receives the call, so the time must be given to one hole per second, as
    // MatchClock does with the player's, or listeners get the same tick several times.
    MatchEvents::Send(match_event::ClockTick{sec});
}

// The parameters are unnamed because only the log line is written. Whoever wants the effect must
// also call the matching Rpc method, as MatchClock does for the remaining time and the end.
void Hole::CallRpcGameStart(int, int, int) {
    Log::Info("写入CallRpcGameStart数据");
}
void Hole::CallRpcSyncVars(int, int) {
    Log::Info("写入CallRpcSyncVars数据");
}
void Hole::CallRpcRemainingTime(int) {
    Log::Info("写入CallRpcRemainingTime数据");
}
void Hole::CallRpcDie(const std::string&, Color) {
    Log::Info("写入CallRpcDie数据");
}
void Hole::CallRpcUpdateDeathTimer(float) {
    Log::Info("写入CallRpcUpdateDeathTimer数据");
}
void Hole::CallRpcRespawn() {
    Log::Info("写入CallRpcRespawn数据");
}
void Hole::CallRpcGameEnd() {
    Log::Info("CallRpcGameEnd1");
}

bool Hole::InvokeRpcRpcGameStart(engine::Component* obj) {
    return Dispatch(obj, [](Hole& h) {
        Log::Info("InvokeRpcRpcGameStart");
        // The dispatcher uses fixed arguments: index 1 is the second entry, so the hole moves only
        // if the map has at least two spawn points and the second has at least two markers.
        h.RpcGameStart(1, 1, 1);
    });
}
bool Hole::InvokeRpcRpcSyncVars(engine::Component* obj) {
    // Fixed arguments again: player id 1 and size 20, the top level, for which LevelParameter
    // gives 19 / 19 = 1.
    return Dispatch(obj, [](Hole& h) { h.RpcSyncVars(1, 20); });
}
bool Hole::InvokeRpcRpcRemainingTime(engine::Component* obj) {
    return Dispatch(obj, [](Hole& h) { h.RpcRemainingTime(20); });
}
bool Hole::InvokeRpcRpcDie(engine::Component* obj) {
    return Dispatch(obj, [](Hole& h) { h.RpcDie(kUnknownKiller, Color::Black()); });
}
bool Hole::InvokeRpcRpcUpdateDeathTimer(engine::Component* obj) {
    // With 2 seconds left of 5, the ring is filled to 1 - 2 / 5 = 0.6 and the text reads 3.
    return Dispatch(obj, [](Hole& h) { h.RpcUpdateDeathTimer(2.0f); });
}
bool Hole::InvokeRpcRpcRespawn(engine::Component* obj) {
    return Dispatch(obj, [](Hole& h) { h.RpcRespawn(); });
}
bool Hole::InvokeRpcRpcGameEnd(engine::Component* obj) {
    return Dispatch(obj, [](Hole& h) { h.RpcGameEnd(); });
}

}  // namespace sinkhole
