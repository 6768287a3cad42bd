/*
 * Runs two banner objects, a normal one for announcements and a danger one for the last seconds,
 * both switched off in Awake. Show picks between them by the seconds left: the normal banner
 * schedules its own Hide, while the danger banner stays up until ClearEndMessage. End messages
 * reuse the danger object and its text and add the tint, so a message simply replaces the last
 * countdown figure.
 */
#include "presentation/ui_remaining_time.h"

#include "engine/object/game_object.h"
#include "engine/runtime.h"
#include "engine/tween/tween_helpers.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tweens.h"
#include "presentation/display_format.h"
#include "records/localization_manager.h"

namespace sinkhole {

using engine::Ease;

void UIRemainingTime::VisitFields(engine::FieldVisitor& v) {
    v.Group("references", [this](engine::FieldVisitor& r) {
        r.Ref("normalObject", references.normalObject);
        r.Ref("normalText", references.normalText);
        r.Ref("dangerObject", references.dangerObject);
        r.Ref("dangerText", references.dangerText);
        r.Ref("dangerFade", references.dangerFade);
    });
}

void UIRemainingTime::Awake() {
    for (engine::GameObject* go : {references.normalObject.Get(), references.dangerObject.Get()}) {
        if (go) {
            go->SetActive(false);
        }
    }
    if (engine::Image* fade = references.dangerFade.Get()) {
        fade->gameObject().SetActive(false);
    }
}

void UIRemainingTime::Show(int sec) {
    // From 5 down the danger banner takes over. The fixed "00:0" prefix relies on a single digit
    // here: 5 becomes "00:05".
    if (sec < 6) {
        engine::GameObject* danger = references.dangerObject.Get();
        if (danger && !danger->activeSelf()) {
            // Only the first warning pops in; later ones change the figure alone.
            danger->SetActive(true);
            danger->transform().SetLocalScale({0, 0, 0});
            engine::DOScale(danger->transform(), {1, 1, 1}, 0.3f).SetEase(Ease::OutBack);
        }
        if (engine::Text* t = references.dangerText.Get()) {
            t->text = FormatText("00:0{0}", {sec});
        }
        // Leaves the normal banner alone; if one is still up, its pending Hide takes it away.
        return;
    }
    engine::GameObject* normal = references.normalObject.Get();
    if (!normal) {
        return;
    }
    normal->SetActive(true);
    // A shrink still running from Hide would fight the new pop-in over the same scale, so it is
    // stopped before the scale is reset below.
    engine::Runtime::Get().tweens().Kill(&normal->transform());
    // Drops the Hide scheduled by an earlier announcement, which would otherwise cut this one
    // short. The name must match the one given to Invoke below.
    CancelInvoke("Hide");
    if (engine::Text* t = references.normalText.Get()) {
        t->text =
            FormatText("{0}{1}", {sec, LocalizationManager::GetTranslation("TXT_GAME_SECOND")});
    }
    normal->transform().SetLocalScale({0, 0, 0});
    engine::DOScale(normal->transform(), {1, 1, 1}, 0.3f).SetEase(Ease::OutBack);
    Invoke("Hide", 3.0f, [this] { Hide(); });
}

void UIRemainingTime::Hide() {
    engine::GameObject* normal = references.normalObject.Get();
    if (!normal) {
        return;
    }
    // The completion runs 0.2 s later, when the object may be gone, so the callback holds a
    // reference and resolves it again instead of keeping the raw pointer.
    engine::ObjectRef<engine::GameObject> ref(normal);
    engine::DOScale(normal->transform(), {0, 0, 0}, 0.2f).SetEase(Ease::InBack).OnComplete([ref] {
        if (engine::GameObject* g = ref.Get()) {
            // Switched off only once the shrink has finished; doing it at once would hide the
            // animation.
            g->SetActive(false);
        }
    });
}

void UIRemainingTime::ShowEndMessage(const std::string& msg) {
    if (engine::GameObject* danger = references.dangerObject.Get()) {
        danger->SetActive(true);
        // A message that comes before any warning still shows at full size.
        if (danger->transform().localScale().x <= 0.0f) {
            danger->transform().SetLocalScale({1, 1, 1});
        }
    }
    if (engine::Image* fade = references.dangerFade.Get()) {
        fade->gameObject().SetActive(true);
    }
    if (engine::Text* t = references.dangerText.Get()) {
        // msg is a phrase key, not display text; a key without a phrase is shown as it stands.
        t->text = LocalizationManager::GetTranslation(msg);
        if (auto* r = t->gameObject().GetComponent<engine::RectTransform>()) {
            // The message holds its place for 1 s, then slides to an anchored y of 50 in 0.2 s.
            engine::DOAnchorPosY(*r, 50.0f, 0.2f).SetDelay(1.0f);
        }
    }
}

void UIRemainingTime::ClearEndMessage() {
    if (engine::GameObject* danger = references.dangerObject.Get()) {
        danger->SetActive(false);
    }
    if (engine::Image* fade = references.dangerFade.Get()) {
        fade->gameObject().SetActive(false);
    }
}

}  // namespace sinkhole
