// The rows of the match's rankings: UIRealTimeRankingElement, one row of the live ranking that
// slides sideways with the hole's share of the leader's points, and UIFinalRankingElement, one
// row of the timed match's final ranking.
#pragma once

#include <string>

#include "engine/math/color.h"
#include "engine/object/component.h"
#include "engine/scene/field_visitor.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace sinkhole {

class UIRealTimeRankingElement : public engine::Component {
  public:
    static constexpr engine::Color kLocalBackground{1.0f, 1.0f, 1.0f, 200.0f / 255.0f};
    static constexpr engine::Color kOtherBackground{0.0f, 0.0f, 0.0f, 150.0f / 255.0f};

    engine::ObjectRef<engine::RectTransform> contentTransform;
    engine::ObjectRef<engine::Text> scoreText;
    engine::ObjectRef<engine::Image> backgroundImage;

    void SetDisplay(bool s) { gameObject().SetActive(s); }
    void SetBattleRoyal(int size, const std::string& pseudo, engine::Color color,
                        float offsetPercent);
    void SetLocalPlayer(bool s);

    void VisitFields(engine::FieldVisitor& v) override {
        v.Ref("contentTransform", contentTransform);
        v.Ref("scoreText", scoreText);
        v.Ref("backgroundImage", backgroundImage);
    }
};

class UIFinalRankingElement : public engine::Component {
  public:
    engine::ObjectRef<engine::GameObject> localPlayerBar;
    engine::ObjectRef<engine::Text> scoreText;
    engine::ObjectRef<engine::Text> nameText;
    engine::ObjectRef<engine::Text> placeText;  // optional: the line's place number

    void SetDisplay(bool s) { gameObject().SetActive(s); }
    void Set(int score, const std::string& pseudo, engine::Color color);
    void SetPlace(int place);

    void VisitFields(engine::FieldVisitor& v) override {
        v.Ref("localPlayerBar", localPlayerBar);
        v.Ref("scoreText", scoreText);
        v.Ref("nameText", nameText);
        v.Ref("placeText", placeText);
    }
};

// " points" after more than one point, " point" otherwise, in the current language.
std::string PointsWord(int points);

}  // namespace sinkhole
