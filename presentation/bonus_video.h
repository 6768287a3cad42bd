// BonusVideo: the stand-in for the advertising service's rewarded video, saying what it is: a
// full-screen "Bonus video" panel that counts 5 s down and has a close button. Its completion
// action hears true only when the countdown ran to its end, false when the panel was closed.
#pragma once

#include <functional>

#include "engine/object/component.h"
#include "engine/scene/field_visitor.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace sinkhole {

class BonusVideo : public engine::Component {
  public:
    static constexpr float kLength = 5.0f;  // seconds

    struct EditorReferences {
        engine::ObjectRef<engine::GameObject> panel;
        engine::ObjectRef<engine::Text> countdownText;
        engine::ObjectRef<engine::Button> closeButton;
    };
    EditorReferences references;

    void Awake() override;
    void Update() override;
    void Play(std::function<void(bool)> onDone);
    bool playing() const { return _playing; }

    void VisitFields(engine::FieldVisitor& v) override;

  private:
    void Finish(bool watched);
    std::function<void(bool)> _onDone;
    bool _playing = false;
    double _endsAt = 0.0;
};

}  // namespace sinkhole
