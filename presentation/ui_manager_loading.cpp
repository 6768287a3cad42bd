// The display's loading screen, countdown, clock, remaining holes and clearance bar.
#include <algorithm>
#include <cmath>

#include "core/game_manager.h"
#include "core/hole.h"
#include "core/player_data.h"
#include "engine/object/game_object.h"
#include "engine/time/time.h"
#include "engine/tween/tween_helpers.h"
#include "presentation/display_format.h"
#include "presentation/display_helpers.h"
#include "presentation/mode_readouts.h"
#include "presentation/ui_manager.h"
#include "presentation/ui_remaining_time.h"
#include "records/localization_manager.h"

namespace sinkhole {

using display::SetActive;
using display::SetText;
using display::T;

namespace {
// Takes the display from the loading screen into play and keeps its readouts current. InitGame
// chooses the boxes and texts for the mode, PlayCountdown swaps the loading screen for the
// countdown, and when the Countdown coroutine has waited its time it tells the GameManager;
// StartGame then brings up the in-match display. Countdown and ShowCountdownFigure share
// _countdownStart, which is negative while no countdown is running.
constexpr float kTutorialSeconds = 2.0f;  // of play the steering hint stays for
}  // namespace

void UIManager::InitGame() {
    // Without the mode's readouts every mode shows the battle royale's boxes and texts.
    const ModeReadouts* own = ModeReadouts::Current();
    SetActive(references.loadingObject, true);
    SetActive(references.players, own ? own->remainingHoles : true);
    SetActive(references.timer, own && own->clock);
    SetActive(references.kill, own ? own->kills : true);
    SetActive(references.progress, own && own->clearance);
    if (engine::Text* t = references.durationText.Get()) {
        t->fontSize = 62;
        t->text = T(own ? own->loadingTitleKey : "TXT_LOADING_BR_TITLE");
    }
    SetText(references.gameplayText, T(own ? own->loadingDescKey : "TXT_LOADING_BR_DESC"));
}

void UIManager::SetTips(const std::string& tips) {
    SetText(references.tipsText, T(tips));
}

// percent is a share despite its name: 0.5 fills half the image and prints 50%.
void UIManager::UpdateLoading(float percent) {
    if (engine::Image* i = references.loadingImage.Get()) {
        i->fillAmount = percent;
    }
    SetText(references.loadingText,
            FormatText("{0}... {1:0}%", {T("TXT_LOADING"), static_cast<double>(percent) * 100.0}));
}

void UIManager::PlayCountdown() {
    SetActive(references.loadingObject, false);
    SetActive(references.countdownObject, true);
    SetActive(references.tutorialObject, true);
    StartCoroutine(Countdown());
}

engine::Routine UIManager::Countdown() {
    // The start time must be set before the first figure is drawn, since ShowCountdownFigure
    // returns at once while it is negative.
    _countdownStart = engine::Time::time();
    ShowCountdownFigure();
    co_await engine::WaitForSeconds{countdownSeconds};
    // Cleared before the manager hears of it, so that no further figure is drawn once the
    // countdown is complete.
    _countdownStart = -1.0;
    if (GameManager* gm = GameManager::Instance()) {
        gm->OnCountdownComplete();
    }
}

void UIManager::ShowCountdownFigure() {
    if (_countdownStart < 0.0) {
        return;
    }
    // The countdown panel's own animation: the seconds left, each figure popping in.
    const double left = countdownSeconds - (engine::Time::time() - _countdownStart);
    // Rounding up shows each figure for its whole second: 1.2 s into a 3 s countdown, 1.8 s are
    // left and the figure is 2. The floor of 1 keeps a 0 from appearing at the very end.
    const int figure = std::max(1, static_cast<int>(std::ceil(left)));
    engine::Text* t = references.countdownText.Get();
    // An unchanged figure returns here, so the method can be called repeatedly and the pop still
    // starts once per figure.
    if (!t || t->text == std::to_string(figure)) {
        return;
    }
    t->text = std::to_string(figure);
    // Shrunk first so that the tween has something to grow from.
    t->transform().SetLocalScale({0.4f, 0.4f, 0.4f});
    engine::DOScale(t->transform(), {1, 1, 1}, 0.3f).SetEase(engine::Ease::OutBack);
}

void UIManager::StartGame() {
    SetActive(references.countdownObject, false);
    SetActive(references.loadingObject, false);
    SetActive(references.inMatchObject, true);
    // The steering hint has been seen through the countdown; it leaves once play is under way.
    Invoke("HideTutorial", kTutorialSeconds,
           [this] { SetActive(references.tutorialObject, false); });
}

void UIManager::SetRemainingTime(int sec) {
    // Minutes and seconds both wrap at 60, so 75 reads 01:15 and a full hour reads 00:00.
    SetText(references.timeText, FormatText("{0:00}:{1:00}", {(sec / 60) % 60, sec % 60}));
}

void UIManager::ShowRemainingTime(int sec) {
    if (UIRemainingTime* r = references.remainingTime.Get()) {
        r->Show(sec);
    }
}

void UIManager::SetRemainingHoles(int nbPlayers) {
    SetText(references.textPlayers, FormatText(T("TXT_GAME_PLAYERS"), {nbPlayers}));
}

void UIManager::SetSpeedRunProgress(float ratio) {
    if (engine::Image* i = references.progressBar.Get()) {
        i->fillAmount = ratio;
    }
    SetText(references.textProgress, FormatText("{0:0.00}%", {PercentDown(ratio)}));
}

// Needs the current hole only for the bar's colour; the best score is written even without one.
// That score is printed as it is stored, already in percent, unlike the 0 to 1 share
// SetSpeedRunProgress takes.
void UIManager::InitializeSpeedRunUI() {
    GameManager* gm = GameManager::Instance();
    Hole* h = gm ? gm->CurrentHole() : nullptr;
    if (engine::Image* i = references.progressBar.Get(); i && h) {
        i->color = h->HoleColor;
    }
    // "Best: 12.50%", with the language's own colon.
    const std::string best =
        FormatText("{0:0.00}%", {static_cast<double>(PlayerData::Instance().BestScoreSpeedRun())});
    SetText(references.bestTextProgress,
            FormatText(T("TXT_GAME_LABEL_VALUE"), {T("TXT_GAME_BEST"), best}));
}

}  // namespace sinkhole
