/*
 * Runs the popup's opening and closing tweens and keeps its buttons off while the panel moves.
 * ShowRV turns them on when its pop completes, and HideRV turns them off before it starts to
 * shrink the panel.
 */
#include "presentation/ui_rewarded_video.h"

#include "engine/object/game_object.h"
#include "engine/tween/tween_helpers.h"
#include "engine/ui/ui_tweens.h"

namespace sinkhole {

void UIRewardedVideo::Awake() {
    if (engine::Image* f = fadeImage.Get()) {
        // Read before the first ShowRV, which sets the alpha to zero and then needs this value as
        // the target of its fade.
        _fadeAlpha = f->color.a;
    }
}

void UIRewardedVideo::SetButtons(bool interactable) {
    for (const auto* b : {&yesButton, &noButton}) {
        if (engine::Button* button = b->Get()) {
            button->interactable = interactable;
        }
    }
}

void UIRewardedVideo::ShowRV() {
    if (engine::GameObject* o = rvObject.Get()) {
        o->SetActive(true);
    }
    SetButtons(false);
    if (engine::Image* f = fadeImage.Get()) {
        f->color.a = 0.0f;
        engine::DOFade(*f, _fadeAlpha, 0.3f);
    }
    if (engine::RectTransform* p = rvPopup.Get()) {
        p->transform().SetLocalScale({0, 0, 0});
        engine::ObjectRef<UIRewardedVideo> self(this);
        engine::DOScale(p->transform(), {1, 1, 1}, 0.3f)
            .SetEase(engine::Ease::OutBack)
            .OnComplete([self] {
                // The popup may be gone by the time the tween ends, so it is looked up again.
                if (UIRewardedVideo* me = self.Get()) {
                    me->SetButtons(true);
                }
            });
    }
}

void UIRewardedVideo::HideRV() {
    SetButtons(false);
    if (engine::Image* f = fadeImage.Get()) {
        engine::DOFade(*f, 0.0f, 0.3f);
    }
    if (engine::RectTransform* p = rvPopup.Get()) {
        // The root goes off when the shrink ends. The fade also takes 0.3 s, so neither is cut
        // short.
        engine::ObjectRef<engine::GameObject> root(rvObject.Get());
        engine::DOScale(p->transform(), {0, 0, 0}, 0.3f)
            .SetEase(engine::Ease::InBack)
            .OnComplete([root] {
                if (engine::GameObject* o = root.Get()) {
                    o->SetActive(false);
                }
            });
    }
}

}  // namespace sinkhole
