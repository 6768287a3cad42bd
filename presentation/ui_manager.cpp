#include "presentation/ui_manager.h"

#include <cmath>

#include <fmt/format.h>

#include "core/game_manager.h"
#include "core/hole.h"
#include "engine/log/logger.h"
#include "engine/platform/device.h"
#include "engine/runtime.h"
#include "lobby/localization_manager.h"
#include "presentation/ui_arrowhead.h"

namespace sinkhole {

using engine::Color;

namespace {
constexpr float kEndScreenDelay = 1.5f;
std::string T(const std::string& key) {
    return LocalizationManager::GetTranslation(key);
}
std::string Format(const std::string& format, auto&&... args) {
    try {
        return fmt::format(fmt::runtime(format), args...);
    } catch (const fmt::format_error&) {
        return format;
    }
}
}  // namespace

void UIManager::InitGame() {
    loadingShown = true;
    countdownShown = false;
    inMatchShown = false;
}

void UIManager::SetTips(const std::string& key) {
    tipsKey = key;
    tipsText = T(key);
}

void UIManager::UpdateLoading(float percent) {
    loadingPercent = percent;
    loadingText = fmt::format("{}... {:.0f}%", T("TXT_LOADING"), percent * 100.0f);
}

void UIManager::PlayCountdown() {
    loadingShown = false;
    countdownShown = true;
    StartCoroutine(Countdown());
}

engine::Routine UIManager::Countdown() {
    co_await engine::WaitForSeconds{countdownSeconds};
    if (GameManager* gm = GameManager::Instance()) {
        gm->OnCountdownComplete();
    }
}

void UIManager::StartGame() {
    countdownShown = false;
    loadingShown = false;
    inMatchShown = true;
}

void UIManager::UpdatePoints() {
    GameManager* gm = GameManager::Instance();
    Hole* h = gm ? gm->CurrentHole() : nullptr;
    pointsText = h ? std::to_string(h->Points()) : "0";
}

void UIManager::AddPoints(int pts) {
    lastAddedPoints = pts;
}

void UIManager::LevelUp(Color /*c*/, bool sizeMax) {
    ++levelUps;
    sizeMaxShown = sizeMax;
}

void UIManager::SetKills(int k) {
    kills = k;
}

void UIManager::AddKill(Color /*c*/, int pts) {
    lastAddedPoints = pts;
}

UIArrowhead* UIManager::AddArrowhead() {
    engine::GameObject* go = engine::Runtime::Get().CreateObject("Arrowhead", gameObject().scene());
    go->transform().SetParent(&transform(), false);
    return go->AddComponent<UIArrowhead>();
}

void UIManager::SetRemainingHoles(int nbPlayers) {
    playersText = Format(T("TXT_GAME_PLAYERS"), nbPlayers);
}

void UIManager::SetSpeedRunProgress(float ratio) {
    progressFill = ratio;
    progressText = fmt::format("{:.2f}%", std::floor(ratio * 10000.0f) / 100.0f);
}

void UIManager::SetRemainingTime(int sec) {
    timeText = fmt::format("{:02}:{:02}", (sec / 60) % 60, sec % 60);
}

void UIManager::ShowRemainingTime(int sec) {
    announcements.push_back(sec);
}

void UIManager::SetEatenBy(const std::string& n, Color c) {
    eatenByName = n;
    eatenByColor = c;
}

void UIManager::ToggleRespawnUI(bool s) {
    respawnShown = s;
}

void UIManager::EndGame(int rewardedPoints) {
    engine::Log::Info("EndGame");
    endScreen = EndScreen::Timer;
    endRewardedPoints = rewardedPoints;
    // The match controller has ranked the holes and added the experience; the screen shows it.
    const GameManager* gm = GameManager::Instance();
    if (const MatchResult* r = gm ? gm->Result() : nullptr) {
        endPosition = r->place;
        endScoreXp = r->xp.score;
        endKillsXp = r->xp.kills;
    }
    // End screens vibrate the device directly, not through the game's throttled helpers.
    engine::Device::Vibrate(engine::Device::Vibration::Medium);
    Invoke("ShowEndGame", kEndScreenDelay, [this] { ShowEndScreen(); });
}

void UIManager::BattleRoyalEndGame(const std::string& n, Color c, int points, int position,
                                   bool draw) {
    endScreen = EndScreen::BattleRoyale;
    eatenByName = n;
    eatenByColor = c;
    endRewardedPoints = points;
    endPosition = position;
    endDraw = draw;
    Invoke("ShowEndGameBattleRoyale", kEndScreenDelay, [this] { ShowEndScreen(); });
}

void UIManager::EndGameSpeedRun(float ratio, int points) {
    endScreen = EndScreen::SpeedRun;
    endRatio = ratio;
    endRewardedPoints = points;
    Invoke("ShowEndGameSpeedRun", kEndScreenDelay, [this] { ShowEndScreen(); });
}

void UIManager::ShowEndScreen() {
    endScreenShown = true;
    inMatchShown = false;
    if (GameManager* gm = GameManager::Instance()) {
        gm->OnEndScreenShown();
    }
}

}  // namespace sinkhole
