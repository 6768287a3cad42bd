// UIArrowhead: the off-screen arrow of one hole, with the hole's name and colour. Holds the
// state the display draws from; the arrow's placement on the screen edge comes with the display.
#pragma once

#include <string>

#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/object/component.h"

namespace sinkhole {

class UIArrowhead : public engine::Component {
  public:
    void SetPlayerName(const std::string& n) { playerName = n; }
    void SetColor(engine::Color c) { color = c; }
    void SetWorldPosition(engine::Vector3 p) { worldPosition = p; }
    void Show() { gameObject().SetActive(true); }
    void Hide() { gameObject().SetActive(false); }

    std::string playerName;
    engine::Color color = engine::Color::White();
    engine::Vector3 worldPosition;
};

}  // namespace sinkhole
