/*
 * Ties the display's component classes to the names content uses for them, through one call that
 * fills the given registry.
 */
#include "presentation/display_registration.h"

#include "engine/scene/content.h"
#include "presentation/bonus_video.h"
#include "presentation/first_match_hint.h"
#include "presentation/match_pause.h"
#include "presentation/ui_arrowhead.h"
#include "presentation/ui_manager.h"
#include "presentation/ui_ranking_elements.h"
#include "presentation/ui_remaining_time.h"
#include "presentation/ui_rewarded_video.h"

namespace sinkhole {

void RegisterDisplayComponents(engine::ContentRegistry& registry) {
    // Each string is the type's name as content spells it, so a renamed class keeps its string
    // unless the content that uses it changes too.
    registry.Register<UIManager>("UIManager");
    registry.Register<UIRealTimeRankingElement>("UIRealTimeRankingElement");
    registry.Register<UIFinalRankingElement>("UIFinalRankingElement");
    registry.Register<UIRemainingTime>("UIRemainingTime");
    registry.Register<UIArrowhead>("UIArrowhead");
    registry.Register<UIRewardedVideo>("UIRewardedVideo");
    registry.Register<BonusVideo>("BonusVideo");
    registry.Register<MatchPause>("MatchPause");
    registry.Register<FirstMatchHint>("FirstMatchHint");
}

}  // namespace sinkhole
