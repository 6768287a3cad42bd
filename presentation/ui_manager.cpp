// The display's start-up, its references, the in-match pop-ups, counters and live ranking.
#include "presentation/ui_manager.h"

#include <algorithm>

#include "core/game_manager.h"
#include "core/hole.h"
#include "core/match_result.h"
#include "engine/object/game_object.h"
#include "engine/runtime.h"
#include "engine/time/time.h"
#include "engine/tween/tween_helpers.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/ui_tweens.h"
#include "presentation/bonus_video.h"
#include "presentation/display_format.h"
#include "presentation/display_helpers.h"
#include "presentation/leader_crown.h"
#include "presentation/ui_arrowhead.h"
#include "presentation/ui_ranking_elements.h"
#include "presentation/ui_remaining_time.h"
#include "records/hole_lobby_manager.h"
#include "records/localization_manager.h"
#include "world/object_pool.h"

namespace sinkhole {

using display::SetActive;
using display::SetText;
using display::T;

using engine::Color;
using engine::Ease;

namespace {
// Tidied, the size and streak messages start above the points, each on its own rise, so that
// one swallow's three pop-ups do not cover one another (canvas units).
constexpr float kSizeLane = 110.0f;
// With both lanes applied, points rise from 20 to 70, the streak from 60 to 150 and the size
// message from 130 to 200.
constexpr float kStreakLane = 40.0f;
float PopupLane(float lane) {
    return HoleLobbyManager::Instance().EnableTidyDisplay() ? lane : 0.0f;
}

// The fade, the scale and the anchored move are started on three different targets (text,
// transform, rect transform), so each target has to be cleared for a label to be reused.
void StopAnimations(engine::Text& t) {
    engine::TweenManager& m = engine::Runtime::Get().tweens();
    m.Kill(&t);
    m.Kill(&t.transform());
    if (auto* r = t.gameObject().GetComponent<engine::RectTransform>()) {
        m.Kill(r);
    }
}
// Gives a pop-up back to its pool once its fade is over.
void ReturnWhenFaded(const engine::TweenHandle& fade, engine::Text& t) {
    // The callback runs later, so it holds a reference it can test instead of a bare pointer: a
    // label destroyed during its fade is skipped. Deactivating the object is what makes it
    // available to the pool again.
    engine::ObjectRef<engine::GameObject> go(&t.gameObject());
    fade.OnComplete([go] {
        if (engine::GameObject* g = go.Get()) {
            g->SetActive(false);
        }
    });
}
}  // namespace

void UIManager::VisitFields(engine::FieldVisitor& v) {
    v.Field("countdownSeconds", countdownSeconds);
    v.Group("references", [this](engine::FieldVisitor& r) {
        EditorReferences& e = references;
        r.Ref("inMatchObject", e.inMatchObject);
        r.Ref("pointsTextPool", e.pointsTextPool);
        r.Ref("killText", e.killText);
        r.Ref("kill", e.kill);
        r.Ref("eatenNameText", e.eatenNameText);
        r.Ref("respawnObject", e.respawnObject);
        r.Ref("rankingElements", e.rankingElements);
        r.Ref("localPlayerRanking", e.localPlayerRanking);
        r.Ref("increaseSizeButton", e.increaseSizeButton);
        r.Ref("increaseSpeedButton", e.increaseSpeedButton);
        r.Ref("remainingTime", e.remainingTime);
        r.Ref("gameOverObject", e.gameOverObject);
        r.Ref("finalRankElements", e.finalRankElements);
        r.Ref("finalRankOwnElement", e.finalRankOwnElement);
        r.Ref("alternateGameOverRankText", e.alternateGameOverRankText);
        r.Ref("alternateGameOverScoreText", e.alternateGameOverScoreText);
        r.Ref("alternateGameOverKillsText", e.alternateGameOverKillsText);
        r.Ref("alternateGameOverTotalText", e.alternateGameOverTotalText);
        r.Ref("alternateGameOverPlayerRankText", e.alternateGameOverPlayerRankText);
        r.Ref("alternateGameOverPlayerScoreText", e.alternateGameOverPlayerScoreText);
        r.Ref("alternateGameOverPlayerKillsText", e.alternateGameOverPlayerKillsText);
        r.Ref("classicGameOverButton", e.classicGameOverButton);
        r.Ref("endGameRVGameOverButton", e.endGameRVGameOverButton);
        r.Ref("endGameRVGameOverCanvasGroup", e.endGameRVGameOverCanvasGroup);
        r.Ref("endGameRVRewardedText", e.endGameRVRewardedText);
        r.Ref("gameOverBRObject", e.gameOverBRObject);
        r.Ref("textBRTitle", e.textBRTitle);
        r.Ref("textEatenTitle", e.textEatenTitle);
        r.Ref("textEatenName", e.textEatenName);
        r.Ref("textReward", e.textReward);
        r.Ref("textPosition", e.textPosition);
        r.Ref("positionRectTransform", e.positionRectTransform);
        r.Ref("rewardRectTransform", e.rewardRectTransform);
        r.Ref("gameOverSpeedRun", e.gameOverSpeedRun);
        r.Ref("progressBarGameOver", e.progressBarGameOver);
        r.Ref("textScore", e.textScore);
        r.Ref("speedRunRewardText", e.speedRunRewardText);
        r.Ref("toScaleObject", e.toScaleObject);
        r.Ref("bonusVideo", e.bonusVideo);
        r.Ref("loadingObject", e.loadingObject);
        r.Ref("loadingImage", e.loadingImage);
        r.Ref("loadingText", e.loadingText);
        r.Ref("tipsText", e.tipsText);
        r.Ref("durationText", e.durationText);
        r.Ref("gameplayText", e.gameplayText);
        r.Ref("countdownObject", e.countdownObject);
        r.Ref("countdownText", e.countdownText);
        r.Ref("tutorialObject", e.tutorialObject);
        r.Ref("timer", e.timer);
        r.Ref("timeText", e.timeText);
        r.Ref("players", e.players);
        r.Ref("textPlayers", e.textPlayers);
        r.Ref("progress", e.progress);
        r.Ref("progressBar", e.progressBar);
        r.Ref("textProgress", e.textProgress);
        r.Ref("bestTextProgress", e.bestTextProgress);
        r.Ref("arrowhead", e.arrowhead);
        r.Field("arrowheadPrefab", e.arrowheadPrefab);
    });
}

void UIManager::Awake() {
    engine::SceneInstance<UIManager>::Set(this);
    // The handler captures a bare this, so the subscription held in _events must not outlast the
    // component.
    _events = MatchEvents::Current().Subscribe(MatchEvents::Role::Display,
                                               [this](const MatchEvent& e) { OnMatchEvent(e); });
    for (const auto* o :
         {&references.loadingObject, &references.inMatchObject, &references.countdownObject,
          &references.gameOverObject, &references.gameOverBRObject, &references.gameOverSpeedRun}) {
        SetActive(*o, false);
    }
}

// Names must match exactly, and a new button callback needs its own branch here. An unknown name
// returns false and does nothing.
bool UIManager::InvokeAction(std::string_view a) {
    if (a == "CALLBACK_BUTTON_IncreaseSize") {
        CALLBACK_BUTTON_IncreaseSize();
    } else if (a == "CALLBACK_BUTTON_IncreaseSpeed") {
        CALLBACK_BUTTON_IncreaseSpeed();
    } else if (a == "CALLBACK_BUTTON_EndGameContinue") {
        CALLBACK_BUTTON_EndGameContinue();
    } else if (a == "CALLBACK_BUTTON_EndGameQuit") {
        CALLBACK_BUTTON_EndGameQuit();
    } else if (a == "CALLBACK_BUTTON_OnRefuseEndGameRV") {
        CALLBACK_BUTTON_OnRefuseEndGameRV();
    } else if (a == "CALLBACK_BUTTON_OnTakeEndGameRV") {
        CALLBACK_BUTTON_OnTakeEndGameRV();
    } else {
        return false;
    }
    return true;
}

// Returns null when the pool is not set, gives no object, or gives one without a Text, so callers
// must test the result. A label comes back with its earlier animations stopped but with its old
// text, size, colour and position, which the caller has to set.
engine::Text* UIManager::TakePopup() {
    ObjectPool* pool = references.pointsTextPool.Get();
    engine::GameObject* go = pool ? pool->GetNext() : nullptr;
    engine::Text* t = go ? go->GetComponent<engine::Text>() : nullptr;
    if (t) {
        StopAnimations(*t);
    }
    // The pool hands out only labels that went back to it: the points shown there are over.
    if (t && t == _pointsLabel.Get()) {
        // Without this, the next AddPoints could write its total into a label that now shows a
        // size or streak message.
        _pointsLabel.Reset();
    }
    return t;
}

// With the tidy display, 5 points followed by 3 while the label is still active show "+5" and then
// "+8" in the same label, whose rise and fade start over. Otherwise each call takes its own label,
// "+5" and "+3".
void UIManager::AddPoints(int pts) {
    // Tidied, points in quick succession add up in the label still on screen.
    const bool tidy = HoleLobbyManager::Instance().EnableTidyDisplay();
    engine::Text* t = nullptr;
    // activeSelf tells whether the label is still in use, since ReturnWhenFaded deactivates it at
    // the end of its fade.
    if (engine::Text* running = _pointsLabel.Get();
        tidy && running && running->gameObject().activeSelf()) {
        t = running;
        // The earlier fade would otherwise run on beside the new one and could hide the label
        // before its time.
        StopAnimations(*t);
        _pointsTotal += pts;
    } else {
        t = TakePopup();
        _pointsTotal = pts;
    }
    auto* r = t ? t->gameObject().GetComponent<engine::RectTransform>() : nullptr;
    if (!r) {
        return;
    }
    if (tidy) {
        _pointsLabel.Reset(t);
    }
    t->fontSize = 20;
    t->text = FormatText("+{0}", {_pointsTotal});
    r->anchoredPosition = {0.0f, 20.0f};
    t->color = Color::White();
    // The 0.5 s delay and 0.5 s fade together last as long as the 1 s rise, so the label goes back
    // to the pool as it reaches the top.
    ReturnWhenFaded(engine::DOFade(*t, 0.0f, 0.5f).SetDelay(0.5f), *t);
    engine::DOAnchorPosY(*r, 70.0f, 1.0f).SetEase(Ease::Linear);
}

// The message rises for 1 s and fades only after that, so it occupies its pooled label for 1.3 s.
void UIManager::LevelUp(Color c, bool sizeMax) {
    engine::Text* t = TakePopup();
    auto* r = t ? t->gameObject().GetComponent<engine::RectTransform>() : nullptr;
    if (!r) {
        return;
    }
    t->fontSize = 30;
    t->text = T(sizeMax ? "TXT_GAME_SIZE_MAX" : "TXT_GAME_SIZE_UP");
    const float lane = PopupLane(kSizeLane);
    r->anchoredPosition = {0.0f, 20.0f + lane};
    t->color = c;
    ReturnWhenFaded(engine::DOFade(*t, 0.0f, 0.3f).SetDelay(1.0f), *t);
    engine::DOAnchorPosY(*r, 90.0f + lane, 1.0f).SetEase(Ease::OutBack);
}

// Keys are numbered from zero: a streak of 1 gives TXT_GAME_KILL_0 and one of 6 gives
// TXT_GAME_KILL_5. From 7 on the serial kill message is used.
std::string UIManager::KillKey(int cumulated) {
    return cumulated <= 6 ? FormatText("TXT_GAME_KILL_{0}", {cumulated - 1})
                          : std::string("TXT_GAME_SERIAL_KILL");
}

// Shows the kill's points as an ordinary pop-up, then updates the streak message. One label serves
// the whole streak: the first kill takes it from the pool, later ones restart its animations, and
// Update gives it back once the streak has run out.
void UIManager::AddKill(Color c, int pts) {
    AddPoints(pts);
    int n = 0;
    if (!currentKillText) {
        engine::Text* t = TakePopup();
        if (!t) {
            return;
        }
        currentKillText.Reset(t);
        t->fontSize = 20;
        if (auto* r = t->gameObject().GetComponent<engine::RectTransform>()) {
            // Only the first kill sets the starting position; later kills in the streak animate
            // the label from wherever it stands.
            r->anchoredPosition = {0.0f, 20.0f + PopupLane(kStreakLane)};
        }
        cumulatedKill = 0;
        n = 1;
    } else {
        n = cumulatedKill + 1;
    }
    // The count stops at 7 because all longer streaks share one message.
    cumulatedKill = std::clamp(n, 1, 7);
    // Each kill restarts the 5 s window: kills at 10 s and 13 s keep the streak going until 18 s.
    currentKillTimer = engine::Time::time() + 5.0f;
    engine::Text* t = currentKillText.Get();
    // The previous kill's fade and scale must be gone before colour and scale are set again, or
    // they would keep changing the values written below.
    StopAnimations(*t);
    t->text = FormatText("{0} +{1}", {T(KillKey(cumulatedKill)), pts});
    t->color = c;
    t->transform().SetLocalScale({0.9f, 0.9f, 0.9f});
    engine::DOScale(t->transform(), {1.2f, 1.2f, 1.2f}, 0.2f).SetEase(Ease::OutBack);
    if (auto* r = t->gameObject().GetComponent<engine::RectTransform>()) {
        engine::DOAnchorPosY(*r, 110.0f + PopupLane(kStreakLane), 0.5f).SetEase(Ease::OutBack);
    }
    // This fade deliberately has no ReturnWhenFaded. The label turns invisible after 1.5 s but
    // stays active and reserved until the streak ends, so that the next kill can light it up
    // again.
    engine::DOFade(*t, 0.0f, 0.5f).SetDelay(1.0f);
}

void UIManager::Update() {
    ShowCountdownFigure();
    LayOutArrows();
    engine::Text* t = currentKillText.Get();
    // The streak is still running while the game time has not passed currentKillTimer.
    if (!t || engine::Time::time() - currentKillTimer <= 0.0f) {
        return;
    }
    cumulatedKill = 0;
    // The reference is dropped before the fade starts, so a kill during that half second begins a
    // new streak with another label instead of reusing one on its way back to the pool.
    currentKillText.Reset();
    ReturnWhenFaded(engine::DOFade(*t, 0.0f, 0.5f), *t);
}

void UIManager::UpdatePoints() {
    GameManager* gm = GameManager::Instance();
    if (!gm) {
        return;
    }
    std::vector<Hole*> holes;
    for (auto& h : gm->Holes()) {
        holes.push_back(h.Get());
    }
    if (holes.empty()) {
        return;
    }
    std::vector<Hole*> sorted = RankByPoints(holes);
    // The crown is given from the ranking as sorted, before the local player may be moved to the
    // front below.
    CrownTheLeader(sorted);
    float divisor = static_cast<float>(sorted.front()->Points());
    if (sorted.front()->Points() < 1) {
        // Nobody has scored: the player's own row leads.
        auto local = std::find_if(sorted.begin(), sorted.end(),
                                  [](const Hole* h) { return h->isLocalPlayer; });
        if (local != sorted.end()) {
            // The pointer is copied out first because erase invalidates the iterator.
            Hole* h = *local;
            sorted.erase(local);
            sorted.insert(sorted.begin(), h);
        }
        // Replaces the leader's zero, which the rows would otherwise divide by.
        divisor = 1.0f;
    }
    const auto& rows = references.rankingElements;
    bool localShown = false;
    for (size_t i = 0; i < rows.size() && i < sorted.size(); ++i) {
        Hole* h = sorted[i];
        if (UIRealTimeRankingElement* row = rows[i].Get()) {
            row->SetDisplay(true);
            row->SetBattleRoyal(
                h->Size(), h->PlayerName(), h->HoleShadowColor,
                static_cast<float>(h->Points()) / divisor - 0.1f * static_cast<float>(i));
            row->SetLocalPlayer(h->isLocalPlayer);
        }
        localShown = localShown || h->isLocalPlayer;
    }
    // With fewer holes than rows, the spare rows are hidden so that they don't keep an earlier
    // update's entries.
    for (size_t i = sorted.size(); i < rows.size(); ++i) {
        if (UIRealTimeRankingElement* row = rows[i].Get()) {
            row->SetDisplay(false);
        }
    }
    UIRealTimeRankingElement* extra = references.localPlayerRanking.Get();
    if (localShown) {
        if (extra) {
            extra->SetDisplay(false);
        }
        return;
    }
    // The extra row counts as the one after the last listed row: with five rows, a leader on 100
    // points and the player on 60, its value is 0.6 - 0.5 = 0.1.
    for (Hole* h : sorted) {
        if (h->isLocalPlayer && extra) {
            extra->SetDisplay(true);
            extra->SetBattleRoyal(
                h->Size(), h->PlayerName(), h->HoleShadowColor,
                static_cast<float>(h->Points()) / divisor - 0.1f * static_cast<float>(rows.size()));
            break;
        }
    }
}

// The localized text is itself the pattern, and the count fills its {0}.
void UIManager::SetKills(int k) {
    SetText(references.killText, FormatText(T("TXT_GAME_KILLS"), {k}));
}

// The name is wrapped in its colour tag before it goes into the localized sentence, so the rest of
// the sentence keeps the label's own colour.
void UIManager::SetEatenBy(const std::string& n, Color c) {
    const std::string name = FormatText("<color=#{0}>{1}</color>", {engine::HexRgb(c), n});
    SetText(references.eatenNameText, FormatText(T("TXT_GAME_EATEN_BY"), {name}));
}

void UIManager::ToggleRespawnUI(bool s) {
    SetActive(references.respawnObject, s);
}

// The press is passed on to the current hole, which does the work; without a game manager or a
// current hole it has no effect.
void UIManager::CALLBACK_BUTTON_IncreaseSize() {
    GameManager* gm = GameManager::Instance();
    if (Hole* h = gm ? gm->CurrentHole() : nullptr) {
        h->CallCmdIncreaseSize();
    }
}

void UIManager::CALLBACK_BUTTON_IncreaseSpeed() {
    GameManager* gm = GameManager::Instance();
    if (Hole* h = gm ? gm->CurrentHole() : nullptr) {
        h->CallCmdIncreaseSpeed();
    }
}

// Needs both references: the template supplies the parent to attach to, the prefab the content to
// build from. Returns null if either is missing, if the copy can't be made, or if it carries no
// UIArrowhead, so callers must check.
UIArrowhead* UIManager::AddArrowhead() {
    UIArrowhead* tpl = references.arrowhead.Get();
    if (!tpl) {
        return nullptr;
    }
    // A copy of the template beside it, from the template's content description.
    if (!references.arrowheadPrefab) {
        return nullptr;
    }
    engine::GameObject* copy = engine::Runtime::Get().Instantiate(
        *references.arrowheadPrefab, tpl->gameObject().transform().parent());
    if (!copy) {
        return nullptr;
    }
    copy->SetActive(true);
    return copy->GetComponent<UIArrowhead>();
}

}  // namespace sinkhole
