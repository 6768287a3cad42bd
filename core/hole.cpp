/*
 * Gives a hole its identity, looks, score and growth. StartSequence runs once, registers the hole
 * with the GameManager, dresses it in its skin's colours and announces it. Afterwards AddPoints
 * and AddXp let gains through for the local player and bots; enough experience asks for a larger
 * size, and OnSizeChangeHandler spreads a new size to opening, speed, drawing order and the next
 * level's requirement. Other parts of the game learn of changes through MatchEvents.
 */
#include "core/hole.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/change_object_layer.h"
#include "core/current_mode_rules.h"
#include "core/formulas.h"
#include "core/game_manager.h"
#include "core/hole_tweens.h"
#include "core/match_events.h"
#include "core/player_data.h"
#include "engine/log/logger.h"
#include "engine/math/mathf.h"
#include "engine/object/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "records/hole_lobby_manager.h"
#include "records/player_manager.h"
#include "records/player_name.h"
#include "records/skin_manager.h"

namespace sinkhole {

using engine::Color;
using engine::Log;
using engine::Vector3;
using engine::mathf::LerpUnclamped;

namespace {
// The player's skin picture fills the opening at this scale.
constexpr float kPlayerSkinScale = 1.6129032f;
}  // namespace

// The level parameter blends between widths 2 and 40: 0 gives 2, 0.5 gives 21 and 1 gives 40. The
// blend is not clamped, so a parameter above 1 would pass 40.
float Hole::OpeningScale(int size) {
    return LerpUnclamped(2.0f, 40.0f, LevelParameter(size));
}
// Uses the same level parameter as the opening, so width and speed grow together: 0 gives 0.65,
// 0.5 gives 1.575 and 1 gives 2.5.
float Hole::SpeedFactor(int size) {
    return LerpUnclamped(0.65f, 2.5f, LevelParameter(size));
}

void Hole::VisitFields(engine::FieldVisitor& v) {
    v.Field("isLocalPlayer", isLocalPlayer);
    v.Field("playerName", _playerName);
    v.Field("playerSkin", _playerSkin);
    v.Field("rank", _rank);
    v.Group("references", [this](engine::FieldVisitor& r) {
        r.Field("sensitivity", references.sensitivity);
        r.Ref("changeObjectLayer", references.changeObjectLayer);
        r.Ref("pipeColliders", references.pipeColliders);
        r.Ref("skinSprite", references.skinSprite);
        r.Ref("xpImage", references.xpImage);
        r.LayerMask("wallLayer", references.wallLayer);
        r.Ref("holeTransform", references.holeTransform);
        r.Ref("contentTransform", references.contentTransform);
        r.Ref("pseudoText", references.pseudoText);
        r.Ref("medalSprite", references.medalSprite);
        r.Ref("deathTimerTransform", references.deathTimerTransform);
        r.Ref("deathTimerImage", references.deathTimerImage);
        r.Ref("deathTimerText", references.deathTimerText);
        r.Ref("directionIndicator", references.directionIndicator);
        r.Ref("xpCanvas", references.xpCanvas);
        r.Ref("crown", references.crown);
    });
}

void Hole::Awake() {
    _cachedTransform = &transform();
    _allColliders.clear();
    for (engine::Collider* c : gameObject().GetComponentsInChildren<engine::Collider>(true)) {
        _allColliders.emplace_back(c);
    }
    if (auto* t = references.deathTimerTransform.Get()) {
        t->gameObject().SetActive(false);
    }
}

void Hole::OnEnable() {
    // Enabling the hole again must not register it twice or reset its size.
    if (!_started) {
        _started = true;
        StartSequence();
    }
}

void Hole::StartSequence() {
    GameManager* gm = GameManager::Instance();
    if (isLocalPlayer) {
        Log::Info("isLocalPlayer");
        // Goes out before the name, colours and registration are set, so listeners must not rely
        // on those yet.
        MatchEvents::Send(match_event::PlayerHoleStarting{*this});
        gameObject().SetName("LocalPlayer");
        // Nothing hands the player's own hole a name, so it carries the profile's as the lobby
        // shows it (an unset one as the language's placeholder) into the rankings and the arrows.
        if (_playerName.empty()) {
            _playerName = ShownPlayerName(PlayerData::Instance().Pseudo());
        }
        // The name is settled above, before the hole registers as a player.
        CallCmdRegisterPlayer();
        CmdAddXp(0);
        if (gm) {
            // LoadingRoutine readies this hole and EndGameSpeedRun looks up its place, both
            // through CurrentHole().
            gm->SetCurrentHole(this);
        }
    } else {
        Log::Info("noLocalPlayer");
        gameObject().SetName(fmt::format("`NetworkPlayer_{}", _playerId));
        for (engine::Transform* t :
             {references.skinSprite ? &references.skinSprite->transform() : nullptr,
              references.xpImage ? &references.xpImage->transform() : nullptr}) {
            if (t) {
                // Lifts the skin and the experience bar of other holes by 0.1 above their authored
                // height. The null entries in the list stand for references that are not set.
                t->SetLocalPosition(t->localPosition() + Vector3{0, 0.1f, 0});
            }
        }
    }
    if (gm) {
        // Must precede the layer choice below, which takes its number from PlayerCount() with this
        // hole included.
        gm->RegisterHole(this);
    }
    if (isLocalPlayer) {
        SetLocalHoleLayer();
    } else {
        SetNetworkHoleLayer(gm ? gm->PlayerCount() : 0);
    }
    if (auto* col = references.changeObjectLayer.Get()) {
        col->CurrentSize = _size;
    }
    if (SkinManager* skins = SkinManager::Instance()) {
        if (!skins->Colors.empty()) {
            const int n = static_cast<int>(skins->Colors.size());
            // The double remainder keeps the index in range even for a negative skin: with 5
            // colours, 7 gives 2 and -3 gives -3 + 5 = 2. The shadow colour wraps by its own
            // list's length.
            HoleColor = skins->Colors[static_cast<size_t>(((_playerSkin % n) + n) % n)];
        }
        if (!skins->ShadowColors.empty()) {
            const int n = static_cast<int>(skins->ShadowColors.size());
            HoleShadowColor = skins->ShadowColors[static_cast<size_t>(((_playerSkin % n) + n) % n)];
        }
    }
    // The opening's rim wears the skin's colour, so every hole is told apart at a glance.
    if (auto* opening = gameObject().GetComponentInChildren<engine::GroundOpening>(true)) {
        // HoleColor has to be chosen by now; the sprite, bar and marker below take it too.
        opening->rimColor = HoleColor;
    }
    if (auto* sprite = references.skinSprite.Get()) {
        sprite->color = HoleColor;
        if (isLocalPlayer) {
            SkinManager* skins = SkinManager::Instance();
            const int skin = PlayerData::Instance().Skin();
            // An index outside the sprite list keeps the sprite already set, while the scale,
            // colour and position below still apply.
            if (skins && skin >= 0 && static_cast<size_t>(skin) < skins->sprites.size()) {
                sprite->sprite = skins->sprites[static_cast<size_t>(skin)];
            }
            sprite->transform().SetLocalScale(Vector3::One() * kPlayerSkinScale);
            // White leaves the skin picture's own colours untinted, replacing the hole colour set
            // just above.
            sprite->color = Color::White();
            sprite->transform().SetLocalPosition({0, 0.04f, 0});
        }
    }
    MatchEvents::Send(match_event::PointsChanged{});
    if (auto* bar = references.xpImage.Get()) {
        bar->fillAmount = 0.0f;
        bar->color = HoleColor;
    }
    startPosition = transform().position();
    if (auto* label = references.pseudoText.Get()) {
        label->text = _playerName;
        label->color = HoleShadowColor;
    }
    MatchEvents::Send(match_event::HoleJoined{*this});
    if (auto* medal = references.medalSprite.Get()) {
        if (PlayerManager* pm = PlayerManager::Instance()) {
            medal->sprite = pm->GetRankInfos(_rank).medal;
        }
    }
    if (auto* marker = references.directionIndicator.Get()) {
        marker->gameObject().SetActive(isLocalPlayer);
        if (isLocalPlayer) {
            marker->color = HoleColor;
        }
    }
    MatchEvents::Send(match_event::KillCountSet{_killCount});
    // A starting order for skin and canvas; OnSizeChangeHandler later replaces it with 100 minus
    // the size.
    SetSkinSortingOrder(100);
    MatchEvents::Send(match_event::HoleStarted{*this});
    _isReady = true;
    // Writes the size field alone. RpcRespawn comes after it, so it finds the hole at size 1.
    CmdSetSize(1);
    RpcRespawn();
}

void Hole::OnDestroy() {
    Log::Info("被销毁看了");
    StopAllCoroutines();
}

// --- scoring and growth ---------------------------------------------------------------------

void Hole::AddPoints(int pts) {
    // Holes that are neither the local player nor a bot do not score by themselves here.
    if (!isLocalPlayer && !IsBot) {
        return;
    }
    CmdAddPoints(pts);
    if (isLocalPlayer) {
        MatchEvents::Send(match_event::PlayerScored{pts});
    }
}

void Hole::AddXp(int xp) {
    if (!isLocalPlayer && !IsBot) {
        return;
    }
    CmdAddXp(xp);
}

void Hole::CmdAddPoints(int pts) {
    GameManager* gm = GameManager::Instance();
    // Points are frozen once the hole is dead or the match has ended, so late swallows cannot
    // change the ranking. Without a manager only death blocks them.
    if (_isDead || (gm && gm->HasGameEnded())) {
        return;
    }
    _points = Formulas::AddSaturating(_points, pts);
    OnPointsChangeHandler(_points);
}

void Hole::OnPointsChangeHandler(int p) {
    _points = p;
    MatchEvents::Send(match_event::PointsChanged{});
}

void Hole::CmdAddXp(int xp) {
    // Unlike points, experience is not stopped by the end of the match, only by death.
    if (_isDead) {
        return;
    }
    _experience += xp;
    // Called before the level check on purpose: at size 20 it sets the experience back to 0, so a
    // full-grown hole does not go on gathering levels.
    OnExperienceChangeHandler(_experience);
    if (_experience >= _xpRequired) {
        // One level per gain; the rest counts toward the next level at the next gain.
        _experience -= _xpRequired;
        // The old requirement is subtracted first because a size change replaces _xpRequired. With
        // 8 of 10 gathered, a gain of 15 makes 23, and 13 is carried over while one level is asked
        // for.
        CallCmdIncreaseSize();
    }
}

void Hole::OnExperienceChangeHandler(int /*xp*/) {
    engine::Image* bar = references.xpImage.Get();
    // Below the top size the bar moves to the gathered share in 0.2 seconds: 5 of 20 fills a
    // quarter. This runs before a level's cost is subtracted, so the share passed on can exceed 1.
    if (_size < 20) {
        if (bar) {
            const float fill = static_cast<float>(_experience) / static_cast<float>(_xpRequired);
            HoleTweens::Fill(*bar, fill, 0.2f);
        }
    } else {
        if (bar) {
            // A running fill would otherwise overwrite the empty bar set on the next line.
            HoleTweens::StopFill(*bar);
            bar->fillAmount = 0.0f;
        }
        _experience = 0;
    }
}

void Hole::CmdIncreaseSize() {
    // Sizes stay within 1 to 20, so a further step at 20 changes nothing but still runs the
    // handler.
    _size = std::clamp(_size + 1, 1, 20);
    OnSizeChangeHandler(_size);
}

void Hole::CmdSetSize(int s) {
    // Does not call OnSizeChangeHandler, so opening, speed and requirement keep their old values
    // until that runs.
    _size = std::clamp(s, 1, 20);
}

void Hole::CmdIncreaseSpeed() {
    // Lasts until the next size change, when OnSizeChangeHandler sets the speed afresh from
    // SpeedFactor.
    _speed = std::clamp(_speed + 1.0f, 1.0f, 20.0f);
}

void Hole::OnSizeChangeHandler(int s) {
    if (isLocalPlayer && s != _size) {
        MatchEvents::Send(match_event::LevelUp{*this, s == 20});
    }
    _size = s;
    const float L = OpeningScale(_size);
    // What only shows the level (the camera's distance, the crown) follows the new level before
    // the opening, which swallows, takes it.
    MatchEvents::Send(match_event::HoleResized{*this});
    if (engine::Transform* content = references.contentTransform.Get()) {
        if (isLocalPlayer) {
            // The local player's opening grows over half a second, while other holes take the new
            // width at once. Height stays 1 in both cases, as only the width follows the level.
            HoleTweens::ScaleTo(*content, {L, 1.0f, L}, 0.5f, HoleTweens::Curve::OutBack);
        } else {
            // A scale still in motion would go on writing over the value set below.
            HoleTweens::StopScale(*content);
            content->SetLocalScale({L, 1.0f, L});
        }
    }
    if (engine::Transform* disc = references.deathTimerTransform.Get()) {
        disc->SetLocalScale({L, 1.0f, L});
    }
    if (auto* col = references.changeObjectLayer.Get()) {
        col->CurrentSize = _size;
    }
    // The requirement must match the new size before the next gain is compared with it in
    // CmdAddXp.
    _xpRequired = Formulas::GetXpRequiredToLevelUp(_size);
    // Larger holes get a lower order, 99 at size 1 and 80 at size 20, so a small hole's skin and
    // canvas are drawn over those of a big one.
    SetSkinSortingOrder(100 - _size);
    _speed = SpeedFactor(_size);
    CheckBattleRoyaleMaxSize();
}

void Hole::SetSkinSortingOrder(int l) {
    if (auto* sprite = references.skinSprite.Get()) {
        sprite->sortingOrder = l;
    }
    if (auto* canvas = references.xpCanvas.Get()) {
        canvas->sortingOrder = l;
    }
}

void Hole::SetFirst(bool state) {
    if (auto* crown = references.crown.Get()) {
        // Passing false hides the crown in every mode; passing true shows it only where the mode's
        // rules crown the leader.
        crown->gameObject().SetActive(state && CurrentModeRules().crownsLeader);
    }
}

// --- layers ------------------------------------------------------------------------------------

void Hole::SetLocalHoleLayer() {
    if (auto* col = references.changeObjectLayer.Get()) {
        // Layer 11 is kept for the local hole: SetNetworkHoleLayer hands out 1 to 10.
        col->LayerOnEnter = engine::LayerTable::Lookup("InHole11");
    }
    const int pipe = engine::LayerTable::Lookup("Hole11");
    for (auto& p : references.pipeColliders) {
        // A layer name that is not found gives a negative number, and the pipe colliders then keep
        // the layer they have.
        if (p && pipe >= 0) {
            p->SetLayer(pipe);
        }
    }
}

void Hole::SetNetworkHoleLayer(int layer) {
    // Wraps the hole count into 1 to 10: a count of 2 gives InHole3 and Hole3, 9 gives 10, and 10
    // starts again at 1. Past ten holes, layers are therefore shared.
    const int k = (layer % 10) + 1;
    if (auto* col = references.changeObjectLayer.Get()) {
        col->LayerOnEnter = engine::LayerTable::Lookup(fmt::format("InHole{}", k));
    }
    const int pipe = engine::LayerTable::Lookup(fmt::format("Hole{}", k));
    for (auto& p : references.pipeColliders) {
        if (p && pipe >= 0) {
            p->SetLayer(pipe);
        }
    }
}

void Hole::LateUpdate() {
    // A dead hole stops reporting its position. Reporting in LateUpdate means the frame's Update
    // calls have already run.
    if (!_isDead) {
        MatchEvents::Send(match_event::HoleAt{*this});
    }
}

}  // namespace sinkhole
