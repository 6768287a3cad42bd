/*
 * Fills ranking rows with formatted text, colour, position and background through scene
 * references. Setters skip a reference that yields no object, so a row prefab may leave some of
 * them unset.
 */
#include "presentation/ui_ranking_elements.h"

#include <algorithm>

#include "presentation/display_format.h"
#include "records/localization_manager.h"

namespace sinkhole {

std::string PointsWord(int points) {
    // Zero and negative counts take the singular key along with 1; 2 is the first plural.
    return LocalizationManager::GetTranslation(points > 1 ? "TXT_GAME_POINTS" : "TXT_GAME_POINT");
}

void UIRealTimeRankingElement::SetBattleRoyal(int size, const std::string& pseudo,
                                              engine::Color color, float offsetPercent) {
    if (engine::Text* t = scoreText.Get()) {
        t->text = FormatText("{0} {1} - {2}",
                             {LocalizationManager::GetTranslation("TXT_GAME_LEVEL"), size, pseudo});
        t->color = color;
    }
    if (engine::RectTransform* r = contentTransform.Get()) {
        // Clamping keeps the row between x = -30 (share 0) and x = -60 (share 1); 0.5 gives -45,
        // and 1.4 still gives -60.
        const float p = std::clamp(offsetPercent, 0.0f, 1.0f);
        r->anchoredPosition = {-30.0f + (-60.0f + 30.0f) * p, 0.0f};
    }
}

void UIRealTimeRankingElement::SetLocalPlayer(bool s) {
    if (engine::Image* i = backgroundImage.Get()) {
        i->color = s ? kLocalBackground : kOtherBackground;
    }
}

void UIFinalRankingElement::Set(int score, const std::string& pseudo, engine::Color color) {
    if (engine::Text* t = scoreText.Get()) {
        // No space in the format, as the translated word brings its own.
        t->text = FormatText("{0}{1}", {score, PointsWord(score)});
        t->color = color;
    }
    if (engine::Text* t = nameText.Get()) {
        t->text = pseudo;
        t->color = color;
    }
}

void UIFinalRankingElement::SetPlace(int place) {
    if (engine::Text* t = placeText.Get()) {
        t->text = std::to_string(place);
    }
}

}  // namespace sinkhole
