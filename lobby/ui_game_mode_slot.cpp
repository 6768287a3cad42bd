/*
 * Fills one card from a GameModeSlotDatas and recolours it as the chosen mode changes. Init or
 * InitAuthored has to run first, because the tap handler and SetState both read the copy kept in
 * _datas and do nothing to the card without it. A tap only passes the card's mode to
 * HoleLobbyMenu; the new look comes from a later SetState call.
 */
#include "lobby/ui_game_mode_slot.h"

#include "engine/object/game_object.h"
#include "engine/scene/field_visitor.h"
#include "records/color_utils.h"

namespace sinkhole {

void UIGameModeSlot::VisitFields(engine::FieldVisitor& v) {
    v.Ref("icon", icon);
    v.Ref("background", background);
    v.Ref("titleText", titleText);
    v.Ref("descText", descText);
    v.Ref("tick", tick);
    v.Field("mode", mode);
    v.Field("titleKey", titleKey);
    v.Field("descKey", descKey);
}

bool UIGameModeSlot::InvokeAction(std::string_view action) {
    if (action == "CALLBACK_BUTTON_OnClick") {
        CALLBACK_BUTTON_OnClick();
        return true;
    }
    return false;
}

void UIGameModeSlot::CALLBACK_BUTTON_OnClick() {
    if (_datas) {
        HoleLobbyMenu::Instance().SelectGameMode(_datas->GameMode);
    }
}

void UIGameModeSlot::Init(const HoleLobbyMenu::GameModeSlotDatas& datas) {
    _datas = datas;
    if (auto* t = titleText.Get()) {
        t->text = datas.Title;
    }
    if (auto* d = descText.Get()) {
        d->text = datas.Desc;
    }
    if (auto* i = icon.Get()) {
        i->sprite = datas.IconSprite;
    }
    if (auto* t = tick.Get()) {
        t->SetActive(false);
    }
}

bool UIGameModeSlot::InitAuthored(const HoleLobbyMenu& lobby) {
    // A mode name that does not resolve leaves the card untouched, with _datas as it was.
    const std::optional<GameMode> m = HoleLobbyManager::ModeFromName(mode);
    if (!m) {
        return false;
    }
    Init(lobby.SlotDatas(*m, titleKey, descKey));
    return true;
}

engine::Color UIGameModeSlot::SetState(GameMode gameMode) {
    if (!_datas) {
        return engine::Color::White();
    }
    const bool selected = _datas->GameMode == gameMode;
    const engine::Color white = engine::Color::White();
    if (auto* t = titleText.Get()) {
        t->color = selected ? white : ColorUtils::SetAlpha(white, 0.6f);
    }
    if (auto* d = descText.Get()) {
        d->color = selected ? white : _datas->Color;
    }
    if (auto* i = icon.Get()) {
        i->color = selected ? white : _datas->Color;
    }
    // The colours trade places: a selected card puts white content on the mode's colour, an
    // unselected one puts the icon and description in that colour on black.
    if (auto* b = background.Get()) {
        b->color = selected ? _datas->Color : engine::Color{0, 0, 0, 1};
    }
    const float s = selected ? 1.0f : 0.9f;
    transform().SetLocalScale({s, s, 0});
    return selected ? _datas->Color : white;
}

}  // namespace sinkhole
