// The display's three end screens, the video offer of the timed match's screen and its buttons.
#include <algorithm>

#include "core/game_manager.h"
#include "core/hole.h"
#include "core/match_result.h"
#include "core/player_data.h"
#include "engine/log/logger.h"
#include "engine/object/game_object.h"
#include "engine/platform/device.h"
#include "engine/runtime.h"
#include "engine/time/time.h"
#include "engine/tween/tween_helpers.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/ui_tweens.h"
#include "presentation/bonus_video.h"
#include "presentation/display_format.h"
#include "presentation/display_helpers.h"
#include "presentation/ui_manager.h"
#include "presentation/ui_ranking_elements.h"
#include "presentation/ui_remaining_time.h"
#include "records/color_utils.h"
#include "records/localization_manager.h"

namespace sinkhole {

using display::SetActive;
using display::SetText;
using display::T;

using engine::Color;
using engine::Ease;

namespace {
// Turns a finished match into one of three end screens. Each starts with a banner and a vibration
// at once, and its panel follows after kEndScreenDelay: EndGame goes through Invoke, the other two
// through AfterEndDelay. The panels all finish in EndScreenShown, which sets the time
// EndScreenSettled waits for and tells the GameManager. The buttons lead back to the lobby, and
// the video offer first adds the bonus kept in _rewardedPoint when the video was watched.
constexpr float kEndScreenDelay = 1.5f;
Hole* CurrentHole() {
    GameManager* gm = GameManager::Instance();
    return gm ? gm->CurrentHole() : nullptr;
}
// A phrase that is also a format elsewhere ("Kills: {0}"), as a plain label: its placeholders and
// the separator they leave at the end go, since the label is followed by its own value.
std::string PlainLabel(const std::string& phrase) {
    std::string s;
    for (size_t i = 0; i < phrase.size(); ++i) {
        // A brace that is never closed finds no partner and stays in the label as ordinary text.
        const size_t close = phrase[i] == '{' ? phrase.find('}', i) : std::string::npos;
        if (close != std::string::npos) {
            // Moves to the closing brace, and the loop's own step then passes it, so "Kills: {0}"
            // leaves "Kills: " for the trimming below.
            i = close;
        } else {
            s += phrase[i];
        }
    }
    while (!s.empty() && (s.back() == ' ' || s.back() == ':')) {
        s.pop_back();
    }
    // A full-width colon (three bytes) ends Chinese labels.
    if (s.size() >= 3 && s.compare(s.size() - 3, 3, "\xEF\xBC\x9A") == 0) {
        s.resize(s.size() - 3);
    }
    // A phrase made of nothing but placeholders and separators would leave an empty label, so it
    // is given back whole.
    return s.empty() ? phrase : s;
}
// A label and its value in the language's own colon style ("Kills: 2", "击杀：2").
std::string LabelAndValue(const std::string& label, const std::string& value) {
    return FormatText(T("TXT_GAME_LABEL_VALUE"), {label, value});
}
// The one way out shared by the buttons and the video's outcome; without a GameManager it does
// nothing.
void BackToLobby() {
    if (GameManager* gm = GameManager::Instance()) {
        gm->BackToLobby();
    }
}
}  // namespace

// The digits come without a leading # because the rich text callers write their own, and
// ShowEndGameBattleRoyale parses them as a base 16 number. Anything returned here must suit both
// uses.
const char* UIManager::PlaceColor(int place) {
    switch (place) {
        case 1:
            return "FCE864";
        case 2:
            return "E1EDE6";
        case 3:
            return "EEA66A";
        default:
            return "CBCBCB";
    }
}

// Maps the experience earned for the placing to the bonus offered for the video. Up to 9 it fills
// the amount up to 10, so 3 gives 7 and 0 gives 10; from 10 to 19 it is a flat 10, and from 20 on
// it is 20.
int UIManager::EndGameBonus(int r) {
    if (r <= 9) {
        return 10 - r;
    }
    return r <= 19 ? 10 : 20;
}

int UIManager::MarkerFor(float old, float x) {
    static constexpr float kSteps[] = {0.0f, 0.2f, 0.5f, 0.7f, 0.8f, 0.9f, 0.95f};
    for (int i = 0; i < 7; ++i) {
        if (x > kSteps[i] && old <= kSteps[i]) {
            return i;
        }
    }
    // The last marker is tested apart from the table because the count can end at exactly 1, which
    // a strict comparison would never pass.
    return x >= 1.0f && old < 1.0f ? 7 : -1;
}

// The display is held through an ObjectRef and looked up again when the interval ends, and the
// sequence is linked to Life(), so show is not called on a display that has gone in the meantime.
void UIManager::AfterEndDelay(std::function<void(UIManager&)> show) {
    // A timed sequence's interval, on game time like the rest of the match.
    engine::ObjectRef<UIManager> self(this);
    engine::Runtime::Get()
        .tweens()
        .CreateSequence()
        .AppendInterval(kEndScreenDelay)
        .AppendCallback([self, show = std::move(show)] {
            if (UIManager* me = self.Get()) {
                show(*me);
            }
        })
        .SetLink(Life());
}

// animationSeconds is how long the panel goes on moving after it appears: 0 for the timed match,
// 0.6 for the battle royale and 1.8 for the speed run. Call it once the panel is up, since the
// settling time counts from now.
void UIManager::EndScreenShown(double animationSeconds) {
    _settledAt = engine::Time::time() + animationSeconds;
    // The end message over the match has said its piece; the panel now says it all.
    if (UIRemainingTime* r = references.remainingTime.Get()) {
        r->ClearEndMessage();
    }
    if (GameManager* gm = GameManager::Instance()) {
        gm->OnEndScreenShown();
    }
}

bool UIManager::EndScreenSettled() const {
    // A negative _settledAt means there is no time to wait for, so the screen does not count as
    // settled however late it is.
    return _settledAt >= 0.0 && engine::Time::time() >= _settledAt;
}

// Fills in the ranking, the experience and the video offer straight away, while the panel is still
// hidden, so that ShowEndGame has only to swap the objects. rewardedPoints is the experience for
// the placing and serves only to work out the bonus.
void UIManager::EndGame(int rewardedPoints) {
    engine::Log::Info("EndGame");
    GameManager* gm = GameManager::Instance();
    const MatchResult* result = gm ? gm->Result() : nullptr;
    const auto& rows = references.finalRankElements;
    std::vector<Hole*> holes;
    if (gm) {
        for (auto& h : gm->Holes()) {
            holes.push_back(h.Get());
        }
    }
    const std::vector<Hole*> ranked = RankByPoints(holes);
    // Shared by the table rows and the player's own line, so both show a hole in the same way. The
    // bar is set both ways, on and off, so a row does not keep a highlight from an earlier use.
    const auto show = [](UIFinalRankingElement& row, const Hole& h) {
        row.SetDisplay(true);
        row.Set(h.Points(), h.PlayerName(), h.HoleColor);
        if (engine::GameObject* bar = row.localPlayerBar.Get()) {
            bar->SetActive(h.isLocalPlayer);
        }
    };
    for (size_t i = 0; i < rows.size(); ++i) {
        if (UIFinalRankingElement* row = rows[i].Get()) {
            if (i < ranked.size()) {
                show(*row, *ranked[i]);
            } else {
                // With 6 holes and 10 rows, the last 4 rows are hidden rather than left with old
                // contents.
                row->SetDisplay(false);
            }
        }
    }
    const auto own =
        std::find_if(ranked.begin(), ranked.end(), [](const Hole* h) { return h->isLocalPlayer; });
    // With no local player in the list, own is its end and place is one past the last hole, so the
    // code below tests own before it uses either.
    const size_t place = static_cast<size_t>(own - ranked.begin()) + 1;
    // Placed below the rows, the player still finds a line of their own under them.
    if (UIFinalRankingElement* row = references.finalRankOwnElement.Get()) {
        // With 10 rows, a player placed 10th is already in the table and one placed 11th gets the
        // extra line.
        const bool below = own != ranked.end() && place > rows.size();
        row->SetDisplay(below);
        if (below) {
            show(*row, **own);
            row->SetPlace(static_cast<int>(place));
        }
    }
    if (own != ranked.end()) {
        // The match controller has worked out and granted the experience; this shows it.
        const Hole& h = **own;
        // Without a match result the three amounts read +0 and the total 0, while the placing,
        // points and kills still come from the hole itself.
        const MatchXp xp = result ? result->xp : MatchXp{};
        SetText(references.alternateGameOverRankText, FormatText("+{0}", {xp.place}));
        SetText(references.alternateGameOverScoreText, FormatText("+{0}", {xp.score}));
        SetText(references.alternateGameOverKillsText, FormatText("+{0}", {xp.kills}));
        const std::string hex = engine::HexRgb(h.HoleColor);
        // The number is put into the phrase before T looks it up, so each placing is a key of its
        // own: third place asks for 第3. The colour tag goes round the translated text and never
        // becomes part of the key.
        SetText(references.alternateGameOverPlayerRankText,
                LabelAndValue(T("TXT_GAME_RANKING"),
                              FormatText("<color=#{0}>{1}</color>",
                                         {PlaceColor(static_cast<int>(place)),
                                          T(FormatText("第{0}", {static_cast<int>(place)}))})));
        // The points word brings its own space where its language wants one.
        SetText(references.alternateGameOverPlayerScoreText,
                LabelAndValue(T("TXT_GAME_SCORE"),
                              FormatText("<color=#{0}>{1}{2}</color>",
                                         {hex, h.Points(), PointsWord(h.Points())})));
        SetText(references.alternateGameOverPlayerKillsText,
                LabelAndValue(PlainLabel(T("TXT_GAME_KILLS")),
                              FormatText("<color=#{0}>{1}</color>", {hex, h.KillCount()})));
        // The total is added up from the same three amounts written above, so the lines on the
        // panel agree with it.
        SetText(references.alternateGameOverTotalText,
                std::to_string(xp.place + xp.score + xp.kills));
    }
    if (UIRemainingTime* r = references.remainingTime.Get()) {
        r->TimeOut();
    }
    // End screens vibrate the device directly, not through the game's throttled helpers.
    engine::Device::Vibrate(engine::Device::Vibration::Medium);
    Invoke("ShowEndGame", kEndScreenDelay, [this] { ShowEndGame(); });
    // This screen closes through the video offer's own buttons, so the classic button makes way
    // for them.
    SetActive(references.classicGameOverButton, false);
    SetActive(references.endGameRVGameOverButton, true);
    // Kept in the field because OnTakeEndGameRV grants it later; the text below shows that same
    // number, so what is promised is what is added.
    _rewardedPoint = EndGameBonus(rewardedPoints);
    SetText(references.endGameRVRewardedText, FormatText("+{0}", {_rewardedPoint}));
    if (engine::CanvasGroup* g = references.endGameRVGameOverCanvasGroup.Get()) {
        // Both offer buttons switch the group off when pressed, so it has to be switched on again
        // for each new end screen.
        g->interactable = true;
    }
}

void UIManager::ShowEndGame() {
    SetActive(references.gameOverObject, true);
    SetActive(references.inMatchObject, false);
    // This panel appears without any animation, so it is settled at once.
    EndScreenShown(0.0);
}

void UIManager::CALLBACK_BUTTON_EndGameContinue() {
    BackToLobby();
}

void UIManager::CALLBACK_BUTTON_EndGameQuit() {
    BackToLobby();
}

// The group goes dead before the way back starts, so neither offer button can be pressed a second
// time while the lobby is on its way.
void UIManager::CALLBACK_BUTTON_OnRefuseEndGameRV() {
    if (engine::CanvasGroup* g = references.endGameRVGameOverCanvasGroup.Get()) {
        g->interactable = false;
    }
    BackToLobby();
}

// Only starts the video and leaves the grant and the way back to OnTakeEndGameRV. The buttons are
// disabled first so that the offer cannot be taken or refused again during playback.
void UIManager::CALLBACK_BUTTON_OnTakeEndGameRV() {
    engine::CanvasGroup* g = references.endGameRVGameOverCanvasGroup.Get();
    if (g) {
        g->interactable = false;
    }
    // The video is the stand-in's; its outcome comes back to OnTakeEndGameRV.
    if (BonusVideo* video = references.bonusVideo.Get()) {
        // The video may outlast the display, so its callback holds a reference it can test instead
        // of a bare this.
        engine::ObjectRef<UIManager> self(this);
        video->Play([self](bool watched) {
            if (UIManager* me = self.Get()) {
                me->OnTakeEndGameRV(watched);
            }
        });
    }
}

// state tells whether the video was watched. The bonus is added to the player's current experience
// and saved before the lobby is asked for; an unwatched video adds nothing but leads back all the
// same.
void UIManager::OnTakeEndGameRV(bool state) {
    if (state) {
        PlayerData& pd = PlayerData::Instance();
        pd.SetXp(pd.Xp() + _rewardedPoint);
        pd.SaveData();
    }
    BackToLobby();
}

// points is the match's total experience and position the final placing, where 1 means victory and
// any other value means the player was eaten. n and c are the name and colour of the one who ate
// the player.
void UIManager::BattleRoyalEndGame(const std::string& n, Color c, int points, int position,
                                   bool draw) {
    if (UIRemainingTime* r = references.remainingTime.Get()) {
        if (position == 1) {
            r->Victory();
        } else {
            r->Eaten();
        }
    }
    // End screens vibrate the device directly, not through the game's throttled helpers.
    engine::Device::Vibrate(engine::Device::Vibration::Medium);
    // The values are captured by copy because n is a reference, and the string behind it need not
    // last until the delay is over.
    AfterEndDelay([n, c, points, position, draw](UIManager& me) {
        me.ShowEndGameBattleRoyale(n, c, points, position, draw);
    });
}

void UIManager::ShowEndGameBattleRoyale(const std::string& n, Color c, int points, int position,
                                        bool /*draw*/) {
    SetActive(references.gameOverBRObject, true);
    SetActive(references.inMatchObject, false);
    SetText(references.textBRTitle,
            T(position == 1 ? "TXT_GAME_OVER_VICTORY" : "TXT_GAME_OVER_EATEN"));
    // An empty name means there is nobody to blame, as can happen for a winner, so both lines
    // about being eaten are hidden instead of showing a sentence with a gap in it.
    if (n.empty()) {
        for (const auto* l : {&references.textEatenName, &references.textEatenTitle}) {
            if (engine::Text* t = l->Get()) {
                t->gameObject().SetActive(false);
            }
        }
    } else {
        SetText(references.textEatenTitle,
                FormatText(T("TXT_GAME_EATEN_BY"),
                           {FormatText("<color=#{0}>{1}</color>", {engine::HexRgb(c), n})}));
    }
    SetText(references.textReward, std::to_string(points));
    if (engine::Text* t = references.textPosition.Get()) {
        t->text = T(FormatText("第 {0}", {position}));
        const char* hex = PlaceColor(position);
        // Reads the bare digits as one number, FCE864 as 0xFCE864, and a full alpha of 1 is added.
        // std::stoul throws on text that is not a number, so PlaceColor has to keep returning hex
        // digits.
        t->color =
            ColorUtils::HexToColor(static_cast<uint32_t>(std::stoul(hex, nullptr, 16)), 1.0f);
        // The text shrinks with the placing: 50, 45 and 40 for the first three, then 35 for
        // everyone else.
        t->fontSize = position == 1 ? 50 : (position == 2 ? 45 : (position == 3 ? 40 : 35));
    }
    if (engine::RectTransform* r = references.positionRectTransform.Get()) {
        // The block is moved out to 400 before the tween is made, so that it has a distance to
        // slide back to 0. It starts 0.1 s ahead of the reward, which makes the two arrive one
        // after the other.
        r->anchoredPosition = {400.0f, 0.0f};
        engine::DOAnchorPosX(*r, 0.0f, 0.3f).SetEase(Ease::OutBack).SetDelay(0.2f);
    }
    if (engine::RectTransform* r = references.rewardRectTransform.Get()) {
        // Only the placing block is put on the centre line; the reward keeps its own height.
        r->anchoredPosition.x = 400.0f;
        engine::DOAnchorPosX(*r, 0.0f, 0.3f).SetEase(Ease::OutBack).SetDelay(0.3f);
    }
    // The reward block lands last, after its 0.3 s delay and 0.3 s slide, which makes the 0.6 s.
    EndScreenShown(0.6);
}

// ratio is the share cleared, from 0 to 1, and points is the match's total experience.
void UIManager::EndGameSpeedRun(float ratio, int points) {
    if (UIRemainingTime* r = references.remainingTime.Get()) {
        r->TimeOut();
    }
    // End screens vibrate the device directly, not through the game's throttled helpers.
    engine::Device::Vibrate(engine::Device::Vibration::Medium);
    AfterEndDelay([ratio, points](UIManager& me) { me.ShowEndGameSpeedRun(ratio, points); });
}

void UIManager::ShowEndGameSpeedRun(float ratio, int points) {
    SetActive(references.gameOverSpeedRun, true);
    SetActive(references.inMatchObject, false);
    engine::Image* bar = references.progressBarGameOver.Get();
    if (bar) {
        // Emptied by hand because the fill waits 0.3 s before it starts, and the bar would show
        // its old level until then.
        bar->fillAmount = 0.0f;
    }
    SetText(references.speedRunRewardText, std::to_string(points));
    if (Hole* h = CurrentHole()) {
        if (bar) {
            bar->color = h->HoleColor;
        }
        if (engine::Text* t = references.textScore.Get()) {
            t->color = h->HoleColor;
        }
    }
    // The count and the bar run side by side; each step of the count may light a marker.
    auto v = std::make_shared<float>(0.0f);
    engine::ObjectRef<UIManager> self(this);
    // Both lambdas outlive this method, so they share the running value through v: the getter
    // reads where the count stands and the setter moves it on.
    engine::DOFloat(
        *this, "speedRunCount", [v] { return *v; },
        [self, v](float x) {
            UIManager* me = self.Get();
            if (!me) {
                return;
            }
            // *v still holds the previous value here. Were x stored first, MarkerFor would compare
            // x with itself and no marker would ever light.
            const int marker = MarkerFor(*v, x);
            if (marker >= 0) {
                me->SetSelectedRewardSpeedRun(marker);
            }
            *v = x;
            // Uses the same format and PercentDown as SetSpeedRunProgress, so the count ends on
            // the figure the match showed for the same share.
            SetText(me->references.textScore, FormatText("{0:0.00}%", {PercentDown(x)}));
        },
        ratio, 1.0f)
        .SetEase(Ease::Linear)
        .SetDelay(0.3f);
    if (bar) {
        // Target, length, easing and delay match the count's, which keeps the bar and the figure
        // in step.
        engine::DOFillAmount(*bar, ratio, 1.0f).SetEase(Ease::Linear).SetDelay(0.3f);
    }
    // The last marker's pulse ends 0.4 s after the count.
    EndScreenShown(1.8);
}

// Takes an index from MarkerFor, 0 to 7. An index past the list is ignored, so a display with
// fewer markers still works.
void UIManager::SetSelectedRewardSpeedRun(int index) {
    const auto& markers = references.toScaleObject;
    if (index < 0 || static_cast<size_t>(index) >= markers.size()) {
        return;
    }
    engine::RectTransform* m = markers[static_cast<size_t>(index)].Get();
    Hole* h = CurrentHole();
    if (!m || !h) {
        return;
    }
    engine::GameObject& go = m->gameObject();
    if (engine::Text* t = go.GetComponentInChildren<engine::Text>(true)) {
        engine::DOColor(*t, h->HoleColor, 0.3f);
    }
    for (engine::Image* i : go.GetComponentsInChildren<engine::Image>(true)) {
        engine::DOColor(*i, h->HoleColor, 0.3f);
    }
    // Later markers swell more, from 1.1 for index 0 to 1.8 for index 7. The two Yoyo loops go up
    // and back in 0.2 s each, so the marker ends at the size it started with.
    const float s = 1.0f + 0.1f * static_cast<float>(index + 1);
    engine::DOScale(m->transform(), {s, s, s}, 0.2f)
        .SetEase(Ease::InOutSine)
        .SetLoops(2, engine::LoopType::Yoyo);
}

}  // namespace sinkhole
