// Hole: a participant of a match (the player's own hole or a bot's): identity, colours, points,
// experience, size level and speed, the start sequence, growth and its effects, death, respawn
// and kills, and the command layer through which every state change is issued. Movement of the
// player's hole and the capture of objects live beside it (hole_movement.cpp).
#pragma once

#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/object/component.h"
#include "engine/physics/raycast_hit.h"
#include "engine/scene/field_visitor.h"

namespace engine {
class Canvas;
class Collider;
class Image;
class SpriteRenderer;
class Text;
}  // namespace engine

namespace sinkhole {

class ChangeObjectLayer;

class Hole : public engine::Component {
  public:
    struct EditorReferences {
        float sensitivity = 8.0f;
        engine::ObjectRef<ChangeObjectLayer> changeObjectLayer;
        std::vector<engine::ObjectRef<engine::GameObject>> pipeColliders;
        engine::ObjectRef<engine::SpriteRenderer> skinSprite;
        engine::ObjectRef<engine::Image> xpImage;
        int wallLayer = 0;  // layer mask
        engine::ObjectRef<engine::Transform> holeTransform;
        engine::ObjectRef<engine::Transform> contentTransform;
        engine::ObjectRef<engine::Text> pseudoText;
        engine::ObjectRef<engine::SpriteRenderer> medalSprite;
        engine::ObjectRef<engine::Transform> deathTimerTransform;
        engine::ObjectRef<engine::Image> deathTimerImage;
        engine::ObjectRef<engine::Text> deathTimerText;
        engine::ObjectRef<engine::SpriteRenderer> directionIndicator;
        engine::ObjectRef<engine::Canvas> xpCanvas;
        engine::ObjectRef<engine::Transform> crown;
    };

    // Lifecycle.
    void Awake() override;
    void OnEnable() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnDestroy() override;
    void VisitFields(engine::FieldVisitor& v) override;

    // State (read-only views).
    int Rank() const { return _rank; }
    bool IsReady() const { return _isReady; }
    const std::string& PlayerName() const { return _playerName; }
    int PlayerId() const { return _playerId; }
    void SetPlayerId(int id) { _playerId = id; }
    int Points() const { return _points; }
    int Experience() const { return _experience; }
    int Size() const { return _size; }
    float Speed() const { return _speed; }
    bool IsDead() const { return _isDead; }
    int KillCount() const { return _killCount; }
    // Times this hole was eaten this match; kept for the match report only.
    int TimesEaten() const { return _timesEaten; }
    // Objects this hole swallowed this match (pedestrians and cars included) and how many of
    // them were traffic; kept for the match report only.
    int Swallowed() const { return _swallowed; }
    int TrafficSwallowed() const { return _trafficSwallowed; }
    void CountSwallowed(bool traffic) {
        ++_swallowed;
        _trafficSwallowed += traffic ? 1 : 0;
    }
    int PlayerSkin() const { return _playerSkin; }
    int XpRequired() const { return _xpRequired; }
    int RemainingTime() const { return _remainingTime; }
    engine::Vector3 StartPosition() const { return startPosition; }
    void SetPlayerName(const std::string& n) { _playerName = n; }
    void SetPlayerSkin(int s) { _playerSkin = s; }
    void SetRank(int r) { _rank = r; }

    // Scoring and growth.
    void AddPoints(int pts);
    void AddXp(int xp);
    void CmdAddPoints(int pts);
    void CmdAddXp(int xp);
    void CmdIncreaseSize();
    void CmdSetSize(int s);
    void CmdIncreaseSpeed();
    void OnSizeChangeHandler(int s);
    void OnPointsChangeHandler(int p);
    void OnExperienceChangeHandler(int xp);
    void SetSkinSortingOrder(int l);
    void SetFirst(bool state);

    // Layers (movement and capture).
    void SetLocalHoleLayer();
    void SetNetworkHoleLayer(int layer);

    // Death, respawn and kills.
    void SetEatenBy(Hole& other);
    void AddKill(int k, Hole& target);
    void CmdSetDie(const std::string& killerName, engine::Color killerColor);
    void RpcDie(const std::string& killerName, engine::Color killerColor);
    void RpcUpdateDeathTimer(float timer);
    void RpcRespawn();
    void CheckBattleRoyaleMaxSize();

    // Command layer: effects (Cmd), issuing operations (CallCmd) and dispatchers (InvokeCmdCmd).
    void CmdRegisterPlayer();
    void CmdSetReady();
    void CmdLevelUp();
    void CallCmdRegisterPlayer();
    void CallCmdSetReady();
    void CallCmdIncreaseSize();
    void CallCmdSetSize(int s);
    void CallCmdIncreaseSpeed();
    void CallCmdAddPoints(int pts);
    void CallCmdAddXp(int xp);
    void CallCmdLevelUp();
    void CallCmdSetDie(const std::string& killerName, engine::Color killerColor);
    // Dispatchers act on an object that must be a Hole; anything else is refused.
    static bool InvokeCmdCmdRegisterPlayer(engine::Component* obj);
    static bool InvokeCmdCmdSetReady(engine::Component* obj);
    static bool InvokeCmdCmdIncreaseSize(engine::Component* obj);
    static bool InvokeCmdCmdSetSize(engine::Component* obj);
    static bool InvokeCmdCmdIncreaseSpeed(engine::Component* obj);
    static bool InvokeCmdCmdAddPoints(engine::Component* obj);
    static bool InvokeCmdCmdAddXp(engine::Component* obj);
    static bool InvokeCmdCmdLevelUp(engine::Component* obj);
    static bool InvokeCmdCmdSetDie(engine::Component* obj);

    // Remote calls: effects (Rpc), issuing operations (CallRpc, log only) and dispatchers.
    void RpcGameStart(int mapRot, int spawnPoint, int spawnPos);
    void RpcSyncVars(int pId, int size);
    void RpcRemainingTime(int sec);
    void RpcGameEnd();
    void CallRpcGameStart(int mapRot, int spawnPoint, int spawnPos);
    void CallRpcSyncVars(int pId, int size);
    void CallRpcRemainingTime(int sec);
    void CallRpcDie(const std::string& killerName, engine::Color killerColor);
    void CallRpcUpdateDeathTimer(float timer);
    void CallRpcRespawn();
    void CallRpcGameEnd();
    static bool InvokeRpcRpcGameStart(engine::Component* obj);
    static bool InvokeRpcRpcSyncVars(engine::Component* obj);
    static bool InvokeRpcRpcRemainingTime(engine::Component* obj);
    static bool InvokeRpcRpcDie(engine::Component* obj);
    static bool InvokeRpcRpcUpdateDeathTimer(engine::Component* obj);
    static bool InvokeRpcRpcRespawn(engine::Component* obj);
    static bool InvokeRpcRpcGameEnd(engine::Component* obj);

    // Field views without side effects.
    int Network_rank() const { return _rank; }
    void SetNetwork_rank(int v) { _rank = v; }
    bool Network_isReady() const { return _isReady; }
    void SetNetwork_isReady(bool v) { _isReady = v; }
    int Network_playerSkin() const { return _playerSkin; }
    void SetNetwork_playerSkin(int v) { _playerSkin = v; }
    const std::string& Network_playerName() const { return _playerName; }
    void SetNetwork_playerName(const std::string& v) { _playerName = v; }
    int Network_playerId() const { return _playerId; }
    void SetNetwork_playerId(int v) { _playerId = v; }
    int Network_points() const { return _points; }
    void SetNetwork_points(int v) { _points = v; }
    int Network_experience() const { return _experience; }
    void SetNetwork_experience(int v) { _experience = v; }
    int Network_size() const { return _size; }
    void SetNetwork_size(int v) { _size = v; }
    bool Network_isDead() const { return _isDead; }
    void SetNetwork_isDead(bool v) { _isDead = v; }

    // Arguments of the dispatchers. Static on purpose: the command layer keeps them for the
    // whole program, across matches, like the fields of the remote interface they stand for.
    static inline int addSize = 0;
    static inline int addPoints = 0;
    static inline int addXp = 0;

    bool isLocalPlayer = false;
    bool IsBot = false;
    EditorReferences references;
    engine::Color HoleColor = engine::Color::White();
    engine::Color HoleShadowColor = engine::Color::White();
    std::vector<engine::RaycastHit> translationRaycasts;
    engine::Vector3 startPosition;

    // Level-dependent quantities for a size level (1..20).
    static float LevelParameter(int size) { return static_cast<float>(size - 1) / 19.0f; }
    static float OpeningScale(int size);
    static float SpeedFactor(int size);

  private:
    engine::Routine RespawnRoutine();
    void StartSequence();

    engine::Transform* _cachedTransform = nullptr;
    int _rank = 0;
    bool _isReady = false;
    int _playerSkin = 0;
    std::string _playerName;
    int _playerId = 0;
    int _points = 0;
    int _experience = 0;
    int _size = 0;
    float _speed = 1.0f;
    int _xpRequired = 1;
    int _remainingTime = 0;
    bool _isDead = false;
    bool _started = false;
    std::vector<engine::ObjectRef<engine::Collider>> _allColliders;
    int _killCount = 0;
    int _timesEaten = 0;
    int _swallowed = 0;
    int _trafficSwallowed = 0;
};

}  // namespace sinkhole
