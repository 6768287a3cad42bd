/*
 * Plays a timed panel and reports once how it ended. Play stores the callback and the end time,
 * Update counts down to it, and both the close button and the expired countdown end in Finish,
 * where `_playing` lets only the first of them through.
 */
#include "presentation/bonus_video.h"

#include <cmath>

#include "engine/object/game_object.h"
#include "engine/time/time.h"
#include "presentation/display_format.h"

namespace sinkhole {

void BonusVideo::VisitFields(engine::FieldVisitor& v) {
    v.Group("references", [this](engine::FieldVisitor& r) {
        r.Ref("panel", references.panel);
        r.Ref("countdownText", references.countdownText);
        r.Ref("closeButton", references.closeButton);
    });
}

void BonusVideo::Awake() {
    if (engine::Button* b = references.closeButton.Get()) {
        engine::ObjectRef<BonusVideo> self(this);
        b->AddListener([self] {
            if (BonusVideo* me = self.Get()) {
                me->Finish(false);
            }
        });
    }
    if (engine::GameObject* p = references.panel.Get()) {
        p->SetActive(false);
    }
}

void BonusVideo::Play(std::function<void(bool)> onDone) {
    _onDone = std::move(onDone);
    _playing = true;
    _endsAt = engine::Time::time() + kLength;
    if (engine::GameObject* p = references.panel.Get()) {
        p->SetActive(true);
    }
    // Fills in the countdown at once, so the panel does not show an old text until the next frame.
    Update();
}

void BonusVideo::Update() {
    if (!_playing) {
        return;
    }
    const double left = _endsAt - engine::Time::time();
    if (engine::Text* t = references.countdownText.Get()) {
        // Rounding up shows 5 for 4.2 s left and reaches 0 only when the time is up.
        t->text = FormatText("{0}", {static_cast<int>(std::ceil(std::max(0.0, left)))});
    }
    if (left <= 0.0) {
        Finish(true);
    }
}

void BonusVideo::Finish(bool watched) {
    if (!_playing) {
        return;
    }
    _playing = false;
    if (engine::GameObject* p = references.panel.Get()) {
        p->SetActive(false);
    }
    // The callback is taken out and the state cleared before the call, so it may start another
    // Play without having its new callback erased.
    auto done = std::move(_onDone);
    _onDone = nullptr;
    if (done) {
        done(watched);
    }
}

}  // namespace sinkhole
