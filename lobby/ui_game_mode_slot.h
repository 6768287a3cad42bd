// UIGameModeSlot: one card of the lobby's game-mode menu: icon, title, description and
// background in the mode's colour when it is the selected one. Tapping a card picks its mode
// when the lobby's mode choice is on, and does nothing otherwise.
#pragma once

#include <string>

#include "engine/object/component.h"
#include "engine/object/object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "lobby/hole_lobby_menu.h"

namespace sinkhole {

class UIGameModeSlot : public engine::Component, public engine::ActionTarget {
  public:
    engine::ObjectRef<engine::Image> icon;
    engine::ObjectRef<engine::Image> background;
    engine::ObjectRef<engine::Text> titleText;
    engine::ObjectRef<engine::Text> descText;
    engine::ObjectRef<engine::GameObject> tick;
    // What the scene shows on the card until the switches build the menu: the mode's name and
    // the phrase keys of its title and description (no mode: a card left blank).
    std::string mode;
    std::string titleKey;
    std::string descKey;

    void VisitFields(engine::FieldVisitor& v) override;
    bool InvokeAction(std::string_view action) override;

    void Init(const HoleLobbyMenu::GameModeSlotDatas& datas);
    // Init with the card's authored content; false when it names no mode.
    bool InitAuthored(const HoleLobbyMenu& lobby);
    // Shows the card selected or not; answers with the card's colour when selected, else white.
    engine::Color SetState(GameMode gameMode);
    void CALLBACK_BUTTON_OnClick();

  private:
    std::optional<HoleLobbyMenu::GameModeSlotDatas> _datas;
};

}  // namespace sinkhole
