/*
 * Ties the type names used by scene content to the component classes of the lobby, after handing
 * the registry to the shared utilities for theirs.
 */
#include "lobby/lobby_components.h"

#include "engine/scene/content.h"
#include "lobby/hole_lobby_screen.h"
#include "lobby/lobby_movables.h"
#include "lobby/lobby_quit_question.h"
#include "lobby/lobby_seats.h"
#include "lobby/localized_label.h"
#include "lobby/random_character.h"
#include "lobby/ui_game_mode_slot.h"
#include "lobby/ui_player_rank.h"
#include "lobby/ui_settings_panel.h"
#include "lobby/ui_skin_list.h"
#include "lobby/ui_sound_settings.h"
#include "lobby/utility_components.h"

namespace sinkhole {

// A component class added to the lobby needs a line here before content can name it. The string is
// the name content uses and is independent of the C++ class name.
void RegisterLobbyComponents(engine::ContentRegistry& registry) {
    RegisterUtilityComponents(registry);
    // The two names differ here: the content name HoleLobbyManager creates the screen component,
    // not the record class that is also called HoleLobbyManager.
    registry.Register<HoleLobbyScreen>("HoleLobbyManager");
    registry.Register<UIPlayerRank>("UIPlayerRank");
    registry.Register<UISkinList>("UISkinList");
    registry.Register<UISkinListElement>("UISkinListElement");
    registry.Register<UIGameModeSlot>("UIGameModeSlot");
    registry.Register<HoleLobbyPlayer>("HoleLobbyPlayer");
    registry.Register<UILobbyPlayerList>("UILobbyPlayerList");
    registry.Register<UILobbyLocalPlayer>("UILobbyLocalPlayer");
    registry.Register<LocalizedLabel>("LocalizedLabel");
    registry.Register<UISettingsPanel>("UISettingsPanel");
    registry.Register<UISoundSettings>("UISoundSettings");
    registry.Register<LobbyQuitQuestion>("LobbyQuitQuestion");
    registry.Register<LobbyMovables>("LobbyMovables");
    registry.Register<RandomSkinCharacter>("RandomSkinCharacter");
    registry.Register<RandomAnimationCharacter>("RandomAnimationCharacter");
}

}  // namespace sinkhole
