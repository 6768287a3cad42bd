// UIManager: the match scene's display. It listens to the match's events (core/match_events.h)
// and turns each into what the player sees on the display canvas: the loading screen
// with its tip, the countdown, pop-ups of points, sizes and kill streaks, the counters, the live
// ranking, the time banners, the arrows to holes out of view, and the end screen of the mode.
// What happened is GameManager's (Phase(), Result()); the display only shows it, and tells
// GameManager when its end screen is up.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/match_events.h"
#include "engine/math/color.h"
#include "engine/object/component.h"
#include "engine/scene/field_visitor.h"
#include "engine/scene/scene_instance.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace sinkhole {

class ObjectPool;
class UIArrowhead;
class UIFinalRankingElement;
class UIRealTimeRankingElement;
class UIRemainingTime;
class BonusVideo;
class Hole;

class UIManager : public engine::Component, public engine::ActionTarget {
  public:
    template <class T>
    using Ref = engine::ObjectRef<T>;
    using Object = Ref<engine::GameObject>;
    using Label = Ref<engine::Text>;

    struct EditorReferences {
        // In-match display.
        Object inMatchObject;
        Ref<ObjectPool> pointsTextPool;
        Label killText;
        Object kill;
        Label eatenNameText;
        Object respawnObject;
        std::vector<Ref<UIRealTimeRankingElement>> rankingElements;
        Ref<UIRealTimeRankingElement> localPlayerRanking;
        Object increaseSizeButton;
        Object increaseSpeedButton;
        // End screens.
        Ref<UIRemainingTime> remainingTime;
        Object gameOverObject;
        std::vector<Ref<UIFinalRankingElement>> finalRankElements;
        Ref<UIFinalRankingElement> finalRankOwnElement;  // the player's line below the top ten
        Label alternateGameOverRankText, alternateGameOverScoreText, alternateGameOverKillsText;
        Label alternateGameOverTotalText;
        Label alternateGameOverPlayerRankText, alternateGameOverPlayerScoreText,
            alternateGameOverPlayerKillsText;
        Object classicGameOverButton;
        Object endGameRVGameOverButton;
        Ref<engine::CanvasGroup> endGameRVGameOverCanvasGroup;
        Label endGameRVRewardedText;
        Object gameOverBRObject;
        Label textBRTitle, textEatenTitle, textEatenName, textReward, textPosition;
        Ref<engine::RectTransform> positionRectTransform, rewardRectTransform;
        Object gameOverSpeedRun;
        Ref<engine::Image> progressBarGameOver;
        Label textScore;
        Label speedRunRewardText;
        std::vector<Ref<engine::RectTransform>> toScaleObject;
        Ref<BonusVideo> bonusVideo;
        // Loading, countdown and timers.
        Object loadingObject;
        Ref<engine::Image> loadingImage;
        Label loadingText, tipsText, durationText, gameplayText;
        Object countdownObject;
        Label countdownText;
        Object tutorialObject;
        Object timer;
        Label timeText;
        Object players;
        Label textPlayers;
        Object progress;
        Ref<engine::Image> progressBar;
        Label textProgress, bestTextProgress;
        // Off-screen arrows: the template in the canvas, and the content it was made from, which
        // every hole's copy is built from beside it.
        Ref<UIArrowhead> arrowhead;
        engine::PrefabRef arrowheadPrefab;
    };

    static UIManager* Instance() { return engine::SceneInstance<UIManager>::Get(); }

    EditorReferences references;
    Ref<engine::Text> currentKillText;
    float currentKillTimer = 0.0f;  // game time at which the running streak ends
    int cumulatedKill = 0;
    int _rewardedPoint = 0;
    // Seconds the countdown runs before it tells the match controller.
    float countdownSeconds = 3.0f;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void VisitFields(engine::FieldVisitor& v) override;
    bool InvokeAction(std::string_view action) override;

    // In-match display.
    void AddPoints(int pts);
    void LevelUp(engine::Color c, bool sizeMax);
    void AddKill(engine::Color c, int pts);
    void UpdatePoints();
    void SetKills(int k);
    void SetEatenBy(const std::string& n, engine::Color c);
    void ToggleRespawnUI(bool s);
    void CALLBACK_BUTTON_IncreaseSize();
    void CALLBACK_BUTTON_IncreaseSpeed();
    // The key of a streak's message for its length (1 to 7).
    static std::string KillKey(int cumulated);

    // Loading, countdown and timers.
    void InitGame();
    void SetTips(const std::string& tips);
    void UpdateLoading(float percent);
    void PlayCountdown();
    void StartGame();
    void SetRemainingTime(int sec);
    void ShowRemainingTime(int sec);
    void SetRemainingHoles(int nbPlayers);
    void SetSpeedRunProgress(float ratio);
    void InitializeSpeedRunUI();

    // End screens.
    void EndGame(int rewardedPoints);
    void ShowEndGame();
    void BattleRoyalEndGame(const std::string& n, engine::Color c, int points, int position,
                            bool draw);
    void ShowEndGameBattleRoyale(const std::string& n, engine::Color c, int points, int position,
                                 bool draw);
    void EndGameSpeedRun(float ratio, int points);
    void ShowEndGameSpeedRun(float ratio, int points);
    void SetSelectedRewardSpeedRun(int index);
    void CALLBACK_BUTTON_EndGameContinue();
    void CALLBACK_BUTTON_EndGameQuit();
    void CALLBACK_BUTTON_OnRefuseEndGameRV();
    void CALLBACK_BUTTON_OnTakeEndGameRV();
    void OnTakeEndGameRV(bool state);
    // The bonus offered for the video after a timed match that granted `rewardedPoints`.
    static int EndGameBonus(int rewardedPoints);
    // The marker a step of the clearance count lights, or -1.
    static int MarkerFor(float old, float x);
    // The colour of a place (1 = first), as six hexadecimal digits.
    static const char* PlaceColor(int place);

    // Off-screen arrows: a new one, and the one made for a hole (null before it joined).
    UIArrowhead* AddArrowhead();
    UIArrowhead* ArrowheadOf(const Hole& hole) const;
    // Places the tidied arrows together (the game's own tidy display).
    void LayOutArrows();
    // The display's boxes as the last layout placed them (screen pixels, y down): the counters
    // and the live ranking's rows, which arrows and names in the world keep clear of.
    std::vector<engine::ScreenRect> DisplayBoxes() const;

    // The end screen is up and its animations have run.
    bool EndScreenSettled() const;

  private:
    void OnMatchEvent(const MatchEvent& event);
    void OnMatchEnded(const MatchResult& result);
    engine::Text* TakePopup();
    engine::Routine Countdown();
    void ShowCountdownFigure();
    // Runs `show` 1.5 s after an end of match.
    void AfterEndDelay(std::function<void(UIManager&)> show);
    // The end screen is up; its animations take this long.
    void EndScreenShown(double animationSeconds);

    Ref<engine::Text> _pointsLabel;  // tidied: the points pop-up later points add to
    int _pointsTotal = 0;            // what it shows
    double _countdownStart = -1.0;   // game time the countdown began; -1 when none runs
    double _settledAt = -1.0;        // game time the end screen's animations end; -1 before
    MatchEvents::Subscription _events;
    std::vector<std::pair<Ref<Hole>, Ref<UIArrowhead>>> _arrows;  // in the order holes joined
};

}  // namespace sinkhole
