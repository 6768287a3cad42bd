/*
 * Turns an experience total into a medal, a label and a bar fill through PlayerManager's rank
 * table, and shows them at once or with animation. SetXp and UpdateXp both go through Lookup and
 * ShowBracket; UpdateXp also compares the new rank with _shownRank to choose between a plain bar
 * move and the rank-up popup. The animated path is a chain of tween callbacks that reach the
 * widget through an ObjectRef and check it before use. _shownRank is -1 until a total is shown, so
 * the first total never opens the popup.
 */
#include "lobby/ui_player_rank.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/object/game_object.h"
#include "engine/scene/field_visitor.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_helpers.h"
#include "engine/ui/ui_tweens.h"
#include "records/localized_text.h"

namespace sinkhole {

namespace {
constexpr float kFillSeconds = 0.3f;
// What the bar says in the top rank, where there is no next threshold to count toward.
constexpr const char* kTopRankPhrase = "TXT_LOBBY_RANK_MAX";

std::string Label(const UIPlayerRank::Bracket& b) {
    return b.top ? T(kTopRankPhrase) : fmt::format("{0} / {1}", b.progress, b.span);
}

float Fill(const UIPlayerRank::Bracket& b) {
    // The top rank is handled first because Lookup leaves its span at 0, which would otherwise
    // give an empty bar.
    if (b.top) {
        return 1.0f;
    }
    // An empty span (a table out of order) shows an empty bar.
    if (b.span <= 0) {
        return 0.0f;
    }
    // The casts come before the division, as integers would give 0 for anything short of full: 50
    // of 200 must be 0.25.
    return std::clamp(static_cast<float>(b.progress) / static_cast<float>(b.span), 0.0f, 1.0f);
}
}  // namespace

// Finds the first entry whose threshold lies above the total; the entry before it marks where the
// rank starts. With thresholds 100, 300 and 600, a total of 150 stops at entry 1 and gives
// progress 50 of span 200. A total of 300 stops at entry 2, the last, and is the top rank.
UIPlayerRank::Bracket UIPlayerRank::Lookup(const PlayerManager& table, int totalXp) {
    Bracket b;
    const auto& ranks = table.RankInfos;
    const int n = static_cast<int>(ranks.size());
    int k = -1;
    for (int i = 0; i < n; ++i) {
        if (ranks[static_cast<size_t>(i)].requiredXp > totalXp) {
            k = i;
            break;
        }
    }
    // The last entry is the top rank whether or not its own threshold has been passed. An empty
    // table also ends here with rank 0, which is no valid index then, so SetXp and UpdateXp return
    // on an empty table before they call this.
    if (k < 0 || k == n - 1) {
        b.top = true;
        b.rank = std::max(n - 1, 0);
        return b;
    }
    // A total below its rank's lower threshold (a stored total can be anything) is at its start.
    const long long lower = k == 0 ? 0 : ranks[static_cast<size_t>(k - 1)].requiredXp;
    b.rank = k;
    // The span is settled first because std::clamp needs an upper bound that is not below the
    // lower one. Thresholds of 300 followed by 200 would give -100, which becomes 0.
    b.span = std::max(0LL, ranks[static_cast<size_t>(k)].requiredXp - lower);
    b.progress = std::clamp(totalXp - lower, 0LL, b.span);
    return b;
}

void UIPlayerRank::VisitFields(engine::FieldVisitor& v) {
    v.Group("references", [this](engine::FieldVisitor& r) {
        r.Ref("medalImage", references.medalImage);
        r.Ref("xpBar", references.xpBar);
        r.Ref("xpText", references.xpText);
        r.Ref("rankUpObject", references.rankUpObject);
        r.Ref("rankUpPopup", references.rankUpPopup);
        r.Ref("fadeImage", references.fadeImage);
        r.Ref("rankUpMedal", references.rankUpMedal);
        r.Ref("rankUpNextMedal", references.rankUpNextMedal);
        r.Ref("rankUpButton", references.rankUpButton);
    });
}

void UIPlayerRank::OnEnable() {
    LocalizationManager::Instance().Register(this);
}

void UIPlayerRank::OnDisable() {
    LocalizationManager::Instance().Unregister(this);
}

const std::string& UIPlayerRank::LocalizedPhrase() const {
    static const std::string phrase = kTopRankPhrase;
    return phrase;
}

void UIPlayerRank::OnTranslationUpdate(const Phrase* /*translation*/) {
    // Only the top rank's label holds a translated word; "50 / 200" reads the same in any
    // language.
    if (auto* text = references.xpText.Get(); text && _topShown) {
        text->text = T(kTopRankPhrase);
    }
}

void UIPlayerRank::Start() {
    // Read before ShowRankUp first sets the alpha to 0, since this value is what the background
    // fades back to at each opening.
    if (auto* fade = references.fadeImage.Get()) {
        _fadeAlpha = fade->color.a;
    }
    if (auto* popup = references.rankUpObject.Get()) {
        popup->SetActive(false);
    }
}

bool UIPlayerRank::InvokeAction(std::string_view action) {
    if (action == "CALLBACK_BUTTON_HideRankUp") {
        CALLBACK_BUTTON_HideRankUp();
        return true;
    }
    return false;
}

// Indexes the table without a check, so the caller must make sure that b.rank is a valid entry. It
// also records what is on show, which later rank-up and language checks depend on.
void UIPlayerRank::ShowBracket(const Bracket& b, const PlayerManager& table) {
    const auto& info = table.RankInfos[static_cast<size_t>(b.rank)];
    if (auto* bar = references.xpBar.Get()) {
        bar->color = info.barColor;
    }
    if (auto* medal = references.medalImage.Get()) {
        medal->sprite = info.medal;
    }
    _shownRank = b.rank;
    _topShown = b.top;
}

void UIPlayerRank::SetXp(int totalXp) {
    const PlayerManager* table = PlayerManager::Instance();
    if (!table || table->RankInfos.empty()) {
        return;
    }
    const Bracket b = Lookup(*table, totalXp);
    ShowBracket(b, *table);
    if (auto* text = references.xpText.Get()) {
        text->text = Label(b);
    }
    if (auto* bar = references.xpBar.Get()) {
        bar->fillAmount = Fill(b);
    }
}

void UIPlayerRank::UpdateXp(int totalXp) {
    const PlayerManager* table = PlayerManager::Instance();
    engine::Image* bar = references.xpBar.Get();
    if (!table || table->RankInfos.empty() || !bar) {
        return;
    }
    const Bracket b = Lookup(*table, totalXp);
    // The rank, not the fill, tells a rank-up: a gain from an empty bar across a threshold
    // leaves the new rank's bar fuller than the old one's.
    const bool rankUp = _shownRank >= 0 && b.rank > _shownRank;
    const engine::Image* medal = references.medalImage.Get();
    // Copied before ShowBracket replaces the sprite, because the popup starts from the medal the
    // player was looking at.
    const std::string shownMedal = medal ? medal->sprite : std::string();
    const std::string nextMedal = table->RankInfos[static_cast<size_t>(b.rank)].medal;
    const float next = Fill(b);
    engine::ObjectRef<UIPlayerRank> self(this);
    // An equal or lower rank and the very first total take this path too.
    if (!rankUp) {
        // The label follows the bar once it is there; medal and colour are the rank's at once.
        const std::string label = Label(b);
        ShowBracket(b, *table);
        engine::DOFillAmount(*bar, next, kFillSeconds, true).OnComplete([self, label] {
            if (UIPlayerRank* me = self.Get()) {
                if (auto* text = me->references.xpText.Get()) {
                    text->text = label;
                }
            }
        });
        return;
    }
    // Recorded before the animation ends, so that another UpdateXp during the fill compares with
    // the new rank and does not open the popup again for the same rise.
    _shownRank = b.rank;
    // The old bar fills up, the popup opens, then the new rank's bar grows from empty.
    engine::DOFillAmount(*bar, 1.0f, kFillSeconds, true)
        .OnComplete([self, shownMedal, nextMedal, b, next] {
            UIPlayerRank* me = self.Get();
            if (!me) {
                return;
            }
            me->ShowRankUp(shownMedal, nextMedal);
            // The callback runs later, so the table is fetched again and the rank checked against
            // its present size.
            if (const PlayerManager* t = PlayerManager::Instance();
                t && static_cast<size_t>(b.rank) < t->RankInfos.size()) {
                me->ShowBracket(b, *t);
            }
            if (auto* text = me->references.xpText.Get()) {
                text->text = Label(b);
            }
            if (engine::Image* fill = me->references.xpBar.Get()) {
                fill->fillAmount = 0.0f;
                engine::DOFillAmount(*fill, next, kFillSeconds, true);
            }
            if (engine::Image* m = me->references.medalImage.Get()) {
                // Two Yoyo loops make one pulse: 0.2 seconds up to 1.2 and 0.2 seconds back.
                engine::DOScale(m->transform(), engine::Vector3::One() * 1.2f, 0.2f, true)
                    .SetLoops(2, engine::LoopType::Yoyo);
            }
        });
}

// Sets every start value before the first tween, so a second opening does not begin from the end
// state of the last one. The button comes back after about 1.1 seconds: 0.3 for the popup to grow,
// 0.3 of delay and 0.5 for the new medal to fade in.
void UIPlayerRank::ShowRankUp(const std::string& currentRankMedal,
                              const std::string& nextRankMedal) {
    engine::GameObject* root = references.rankUpObject.Get();
    engine::Transform* popup = references.rankUpPopup.Get();
    engine::Image* oldMedal = references.rankUpMedal.Get();
    engine::Image* newMedal = references.rankUpNextMedal.Get();
    if (!root || !popup || !oldMedal || !newMedal) {
        return;
    }
    oldMedal->sprite = currentRankMedal;
    newMedal->sprite = nextRankMedal;
    root->SetActive(true);
    popup->SetLocalScale(engine::Vector3::Zero());
    oldMedal->color = engine::Color::White();
    oldMedal->transform().SetLocalScale(engine::Vector3::One());
    newMedal->color = engine::Color{1, 1, 1, 0};
    if (auto* button = references.rankUpButton.Get()) {
        button->interactable = false;
    }
    if (auto* fade = references.fadeImage.Get()) {
        fade->color.a = 0.0f;
        engine::DOFade(*fade, _fadeAlpha, 0.3f, true);
    }
    engine::ObjectRef<UIPlayerRank> self(this);
    engine::DOScale(*popup, engine::Vector3::One(), 0.3f, true)
        .SetEase(engine::Ease::OutBack)
        .OnComplete([self] {
            UIPlayerRank* me = self.Get();
            if (!me) {
                return;
            }
            // Both medals use the same delay and duration, so the old one grows and fades out
            // exactly while the new one fades in.
            if (engine::Image* was = me->references.rankUpMedal.Get()) {
                engine::DOFade(*was, 0.0f, 0.5f, true).SetDelay(0.3f);
                engine::DOScale(was->transform(), engine::Vector3::One() * 2.0f, 0.5f, true)
                    .SetDelay(0.3f);
            }
            if (engine::Image* is = me->references.rankUpNextMedal.Get()) {
                engine::DOFade(*is, 1.0f, 0.5f, true).SetDelay(0.3f).OnComplete([self] {
                    if (UIPlayerRank* again = self.Get()) {
                        if (auto* button = again->references.rankUpButton.Get()) {
                            button->interactable = true;
                        }
                    }
                });
            }
        });
}

void UIPlayerRank::CALLBACK_BUTTON_HideRankUp() {
    // Disabled first, so a second tap during the closing animation does not start it again.
    if (auto* button = references.rankUpButton.Get()) {
        button->interactable = false;
    }
    if (auto* fade = references.fadeImage.Get()) {
        engine::DOFade(*fade, 0.0f, 0.3f, true);
    }
    engine::Transform* popup = references.rankUpPopup.Get();
    if (!popup) {
        return;
    }
    engine::ObjectRef<UIPlayerRank> self(this);
    engine::DOScale(*popup, engine::Vector3::Zero(), 0.3f, true)
        .SetEase(engine::Ease::InBack)
        .OnComplete([self] {
            if (UIPlayerRank* me = self.Get()) {
                // The root stays active until the popup has shrunk, or the closing would not be
                // seen.
                if (auto* root = me->references.rankUpObject.Get()) {
                    root->SetActive(false);
                }
            }
        });
}

}  // namespace sinkhole
