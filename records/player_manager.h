// PlayerManager: the rank table (ordered by the experience total that leaves each rank) and
// the lookup of a rank from an experience total. Placed in every scene that shows ranks.
#pragma once

#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/object/component.h"
#include "engine/scene/field_visitor.h"
#include "engine/scene/scene_instance.h"

namespace sinkhole {

class PlayerManager : public engine::Component {
  public:
    struct PlayerRankInfos {
        std::string medal;  // sprite name
        int requiredXp = 0;
        engine::Color barColor = engine::Color::White();
    };

    static PlayerManager* Instance() { return engine::SceneInstance<PlayerManager>::Get(); }
    void Awake() override { engine::SceneInstance<PlayerManager>::Set(this); }
    void VisitFields(engine::FieldVisitor& v) override;

    // Index of the first rank whose requiredXp exceeds the total; the last index when none
    // does; -1 for an empty table.
    int GetRank(int totalXp) const;
    // The entry at `rank`, entry 0 at or beyond the end (an empty entry for an empty table).
    PlayerRankInfos GetRankInfos(int rank) const;

    std::vector<PlayerRankInfos> RankInfos;
};

}  // namespace sinkhole
