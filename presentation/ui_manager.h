// UIManager: the in-match display. Holds what the match shows (loading and tips, countdown,
// points, kills, clock, remaining holes, clearance, respawn panel, end screens) and runs the
// countdown and the end-screen timing. The widgets that draw this state come with the display.
// What happened in the match is GameManager's (Phase(), Result()); the fields below are only
// what the display shows of it, and it tells GameManager when its end screen is up.
#pragma once

#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/object/component.h"
#include "engine/scene/scene_instance.h"

namespace sinkhole {

class UIArrowhead;

class UIManager : public engine::Component {
  public:
    enum class EndScreen { None, Timer, BattleRoyale, SpeedRun };

    static UIManager* Instance() { return engine::SceneInstance<UIManager>::Get(); }
    void Awake() override { engine::SceneInstance<UIManager>::Set(this); }

    // Loading and countdown.
    void InitGame();
    void SetTips(const std::string& tipsKey);
    void UpdateLoading(float percent);
    void PlayCountdown();
    void StartGame();

    // In-match figures.
    void UpdatePoints();
    void AddPoints(int pts);
    void LevelUp(engine::Color c, bool sizeMax);
    void SetKills(int k);
    void AddKill(engine::Color c, int pts);
    UIArrowhead* AddArrowhead();
    void SetRemainingHoles(int nbPlayers);
    void SetSpeedRunProgress(float ratio);
    void SetRemainingTime(int sec);
    void ShowRemainingTime(int sec);
    void SetEatenBy(const std::string& n, engine::Color c);
    void ToggleRespawnUI(bool s);

    // Ends of match: each opens its screen 1.5 s later.
    void EndGame(int rewardedPoints);
    void BattleRoyalEndGame(const std::string& n, engine::Color c, int points, int position,
                            bool draw);
    void EndGameSpeedRun(float ratio, int points);

    // Seconds the countdown presentation runs before the match starts.
    float countdownSeconds = 3.0f;

    // Display state.
    bool loadingShown = false;
    bool countdownShown = false;
    bool inMatchShown = false;
    bool respawnShown = false;
    std::string tipsKey;
    std::string tipsText;
    float loadingPercent = 0.0f;
    std::string loadingText;
    std::string pointsText;
    std::string timeText;
    std::string playersText;
    std::string progressText;
    float progressFill = 0.0f;
    int kills = 0;
    int levelUps = 0;
    bool sizeMaxShown = false;
    int lastAddedPoints = 0;
    std::vector<int> announcements;  // seconds announced by ShowRemainingTime, in order
    std::string eatenByName;
    engine::Color eatenByColor = engine::Color::White();
    EndScreen endScreen = EndScreen::None;  // set when an end of match reaches the display
    bool endScreenShown = false;            // the end screen is up (1.5 s after the end)
    int endPosition = 0;
    bool endDraw = false;
    int endRewardedPoints = 0;
    int endScoreXp = 0;
    int endKillsXp = 0;
    float endRatio = 0.0f;

  private:
    engine::Routine Countdown();
    void ShowEndScreen();
};

}  // namespace sinkhole
