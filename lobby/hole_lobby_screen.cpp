/*
 * Joins the lobby's record and menu to the widgets the scene refers to. Start replaces both
 * objects, fills them from the scene's fields and then lets the feature switches act on them.
 * After that, button actions arrive by name in InvokeAction and go to the menu or to the panel
 * handlers, while LateUpdate copies the menu's shown state back onto the widgets. _slotsShown and
 * _selectionsShown remember what the mode cards already display, so they are not rebuilt every
 * frame. Widget references are looked up at use, and one that is unset or gone is skipped.
 */
#include "lobby/hole_lobby_screen.h"

#include "core/player_data.h"
#include "engine/object/game_object.h"
#include "engine/platform/ads.h"
#include "engine/platform/device.h"
#include "engine/platform/screen.h"
#include "engine/runtime.h"
#include "engine/scene/field_visitor.h"
#include "engine/tween/tween_helpers.h"
#include "engine/ui/ui_tweens.h"
#include "lobby/feature_switches.h"
#include "lobby/hole_lobby_menu.h"
#include "lobby/ui_game_mode_slot.h"
#include "lobby/ui_player_rank.h"
#include "lobby/ui_skin_list.h"
#include "presentation/ui_rewarded_video.h"
#include "records/hole_lobby_manager.h"

namespace sinkhole {

namespace {
// Shared by the slide and the scaling of the mode menu so that both end together; the open and
// close handlers hang their last step on the scaling alone and rely on this.
constexpr float kMenuSeconds = 0.35f;
}  // namespace

void HoleLobbyScreen::VisitFields(engine::FieldVisitor& v) {
    v.Field("FreeSkinCount", FreeSkinCount);
    v.Field("gameModeTimerSprite", gameModeTimerSprite);
    v.Field("gameModeMultiSprite", gameModeMultiSprite);
    v.Field("gameModeBattleSprite", gameModeBattleSprite);
    v.Field("gameModeSoloSprite", gameModeSoloSprite);
    v.Group("references", [this](engine::FieldVisitor& r) {
        r.Ref("playerHole", references.playerHole);
        r.Ref("holeSkin", references.holeSkin);
        r.Ref("playerRank", references.playerRank);
        r.Ref("playerPanel", references.playerPanel);
        r.Ref("mainMenuPanel", references.mainMenuPanel);
        r.Ref("lobbyPanel", references.lobbyPanel);
        r.Ref("skinList", references.skinList);
        r.Ref("playerSettingsButtons", references.playerSettingsButtons);
        r.Ref("rewardedVideoPopup", references.rewardedVideoPopup);
        r.Ref("gameModeSlots", references.gameModeSlots);
        r.Ref("gameModeMenuOpen", references.gameModeMenuOpen);
        r.Ref("gameModeMenuScrollbar", references.gameModeMenuScrollbar);
        r.Ref("gameModeMenu", references.gameModeMenu);
        r.Ref("playText", references.playText);
        r.Ref("playModeText", references.playModeText);
        r.Ref("bestScoreText", references.bestScoreText);
        r.Ref("playButton", references.playButton);
    });
}

// The order matters: the menu has its icons, card count, aspect and popup callback before
// lobby.Start and the switches run, and the experience shown last is used before it is
// overwritten.
void HoleLobbyScreen::Start() {
    HoleLobbyManager& record = HoleLobbyManager::ResetInstance();
    HoleLobbyMenu& lobby = HoleLobbyMenu::ResetInstance();
    record.FreeSkinCount = FreeSkinCount;
    lobby.gameModeTimerSprite = gameModeTimerSprite;
    lobby.gameModeMultiSprite = gameModeMultiSprite;
    lobby.gameModeBattleSprite = gameModeBattleSprite;
    lobby.gameModeSoloSprite = gameModeSoloSprite;
    lobby.gameModeSlotCount = static_cast<int>(references.gameModeSlots.size());
    // Cast before dividing: as integers, 1080 by 1920 would give 0 instead of 0.5625.
    lobby.cameraAspect =
        static_cast<float>(engine::Screen::Width()) / static_cast<float>(engine::Screen::Height());
    engine::ObjectRef<UIRewardedVideo> popup = references.rewardedVideoPopup;
    // The menu outlives this scene, so the callback holds an object reference and looks the popup
    // up at each call, instead of capturing `this` or a raw pointer.
    lobby.showRewardedVideo = [popup] {
        if (UIRewardedVideo* offer = popup.Get()) {
            offer->ShowRV();
        }
    };
    lobby.Start();
    _currentPanel = references.mainMenuPanel;
    if (auto* panel = references.lobbyPanel.Get()) {
        panel->SetActive(false);
    }
    // Held by the runtime and not by this component, so the values carry over from one lobby to
    // the next.
    LobbyVisits& visits = engine::Runtime::Get().Service<LobbyVisits>();
    const int xp = PlayerData::Instance().Xp();
    if (UIPlayerRank* rank = references.playerRank.Get()) {
        // Back from a match: the bar starts where it stood and grows by the match's gain.
        if (visits.xpShown >= 0 && visits.xpShown != xp) {
            // With 120 shown last and 150 now, the bar is set to 120 and then updated to 150.
            rank->SetXp(visits.xpShown);
            rank->UpdateXp(xp);
        } else {
            // On the first visit (xpShown still -1) or with nothing gained, the bar is set
            // directly.
            rank->SetXp(xp);
        }
    }
    // The first start finds -1 and counts nothing, so successive starts hand 0, 1, 2 to
    // OnGamePlayed. The test has to come before xpShown is overwritten below.
    if (visits.xpShown >= 0) {
        ++visits.gamesPlayed;
    }
    visits.xpShown = xp;
    if (UISkinList* skins = references.skinList.Get()) {
        skins->InitList(record.FreeSkinCount);
    }
    // One finger steers the lobby's widgets; a second must not press a button beside it.
    engine::Device::SetMultiTouchEnabled(false);
    record.OnGamePlayed(visits.gamesPlayed, false);
    // The switches may build the mode menu, so the check for an empty card list in
    // ShowAuthoredCards has to follow them.
    FeatureSwitches::Instance().ApplyTo(record, lobby);
    ShowAuthoredCards(lobby);
}

void HoleLobbyScreen::ShowAuthoredCards(const HoleLobbyMenu& lobby) {
    // Unless the switches built the menu, its cards show what the scene gave them, the default
    // mode's card selected.
    if (lobby.shown().gameModeSlots.empty()) {
        for (auto& ref : references.gameModeSlots) {
            // A card whose InitAuthored returns false is left without a state as well.
            if (UIGameModeSlot* slot = ref.Get(); slot && slot->InitAuthored(lobby)) {
                slot->SetState(HoleLobbyManager::Instance().DefaultMode());
            }
        }
    }
}

void HoleLobbyScreen::OnEnable() {
    LocalizationManager::Instance().Register(this);
}

void HoleLobbyScreen::OnDisable() {
    LocalizationManager::Instance().Unregister(this);
}

const std::string& HoleLobbyScreen::LocalizedPhrase() const {
    // Static because the function returns a reference, which must stay valid after the call.
    static const std::string none;
    return none;
}

void HoleLobbyScreen::OnTranslationUpdate(const Phrase* /*translation*/) {
    // Before the start the record is the last visit's, and nothing is shown yet.
    if (!HasStarted()) {
        return;
    }
    HoleLobbyMenu& lobby = HoleLobbyMenu::Instance();
    lobby.Retranslate();
    ShowAuthoredCards(lobby);
    const auto& slots = lobby.shown().gameModeSlots;
    // LateUpdate rebuilds cards only when their number changes, so translated texts in an equally
    // long list would go unnoticed; they are put on the cards here. The bound _slotsShown leaves
    // out cards not built yet: at 0 the loop does nothing, and LateUpdate later builds them from
    // the texts already translated.
    for (size_t i = 0; i < _slotsShown && i < slots.size() && i < references.gameModeSlots.size();
         ++i) {
        if (UIGameModeSlot* slot = references.gameModeSlots[i].Get()) {
            slot->Init(slots[i]);
            slot->SetState(HoleLobbyManager::Instance().DefaultMode());
        }
    }
}

// Plain values such as colours and texts are copied every frame. The mode cards are touched only
// when the number of cards or the count of choices differs from what was last shown.
void HoleLobbyScreen::LateUpdate() {
    const HoleLobbyMenu::Shown& shown = HoleLobbyMenu::Instance().shown();
    if (auto* skin = references.holeSkin.Get()) {
        // Without a sprite name the renderer keeps the one it has; the colour is applied either
        // way.
        if (!shown.holeSkinSprite.empty()) {
            skin->sprite = shown.holeSkinSprite;
        }
        skin->color = shown.holeSkinColor;
    }
    if (auto* play = references.playText.Get()) {
        play->color = shown.playTextColor;
        if (shown.playTextPosition) {
            if (auto* rect = play->gameObject().GetComponent<engine::RectTransform>()) {
                rect->anchoredPosition = *shown.playTextPosition;
            }
        }
    }
    if (auto* mode = references.playModeText.Get()) {
        mode->gameObject().SetActive(!shown.playModeText.empty());
        mode->text = shown.playModeText;
    }
    if (auto* best = references.bestScoreText.Get()) {
        best->gameObject().SetActive(shown.bestScoreShown);
        best->text = shown.bestScoreText;
        best->color = shown.bestScoreColor;
    }
    // Runs once when the card count changes, say from 0 to 4. Repeating it each frame would
    // reactivate the compact menu that the open handler hides and overwrite the position its slide
    // is animating.
    if (shown.gameModeMenuShown && _slotsShown != shown.gameModeSlots.size()) {
        _slotsShown = shown.gameModeSlots.size();
        if (auto* menu = references.gameModeMenu.Get()) {
            menu->gameObject().SetActive(true);
            menu->anchoredPosition = shown.gameModeMenuPosition;
        }
        // Bounded by both lists: with five cards and four widgets the fifth is not shown.
        for (size_t i = 0; i < shown.gameModeSlots.size() && i < references.gameModeSlots.size();
             ++i) {
            if (UIGameModeSlot* slot = references.gameModeSlots[i].Get()) {
                slot->Init(shown.gameModeSlots[i]);
                slot->SetState(HoleLobbyManager::Instance().DefaultMode());
            }
        }
        if (auto* scroll = references.gameModeMenuScrollbar.Get()) {
            scroll->SetHorizontalNormalizedPosition(shown.gameModeMenuScroll);
        }
    }
    // Comparing counters is enough: two choices within one frame cause one refresh, which reads
    // the mode that is current by then.
    if (_selectionsShown != shown.selections) {
        _selectionsShown = shown.selections;
        for (auto& ref : references.gameModeSlots) {
            if (UIGameModeSlot* slot = ref.Get()) {
                slot->SetState(HoleLobbyManager::Instance().DefaultMode());
            }
        }
    }
}

// Returns false only for a name it does not know; a known action counts as handled even if its
// widget is absent.
bool HoleLobbyScreen::InvokeAction(std::string_view action) {
    HoleLobbyMenu& lobby = HoleLobbyMenu::Instance();
    if (action == "CALLBACK_BUTTON_OnStartSoloGame") {
        lobby.CALLBACK_BUTTON_OnStartSoloGame();
    } else if (action == "StartSoloGame") {
        lobby.StartSoloGame();
    } else if (action == "AcceptBiggerStart" || action == "DeclineBiggerStart") {
        // The offer's answer: a watched video starts the match bigger; either way it starts.
        if (UIRewardedVideo* offer = references.rewardedVideoPopup.Get()) {
            offer->HideRV();
        }
        if (action == "AcceptBiggerStart") {
            // Captures nothing and looks the record up when the callback runs, so it does not
            // depend on this screen still existing.
            engine::Ads::ShowRewardedVideo([] {
                HoleLobbyManager& record = HoleLobbyManager::Instance();
                record.EnableBiggerStart = true;
            });
        }
        lobby.StartSoloGame();
    } else if (action == "CALLBACK_BUTTON_ShowSkinList") {
        CALLBACK_BUTTON_ShowSkinList();
    } else if (action == "CALLBACK_BUTTON_HideSkinList") {
        CALLBACK_BUTTON_HideSkinList();
    } else if (action == "CALLBACK_BUTTON_SelectSkin") {
        CALLBACK_BUTTON_SelectSkin();
    } else if (action == "CALLBACK_BUTTON_OpenGameModeMenu") {
        CALLBACK_BUTTON_OpenGameModeMenu();
    } else if (action == "CALLBACK_BUTTON_CloseGameModeMenu") {
        CALLBACK_BUTTON_CloseGameModeMenu();
    } else {
        return false;
    }
    return true;
}

// Hides the old panel before showing the new one, so passing the current panel again leaves it
// visible. With null, the player's panel and hole are hidden too and no panel is current.
void HoleLobbyScreen::ChangeTo(engine::GameObject* panel) {
    if (engine::GameObject* current = _currentPanel.Get()) {
        current->SetActive(false);
    }
    for (auto* shown : {references.playerPanel.Get(), references.playerHole.Get()}) {
        if (shown) {
            shown->SetActive(panel != nullptr);
        }
    }
    if (panel) {
        panel->SetActive(true);
    }
    _currentPanel.Reset(panel);
}

void HoleLobbyScreen::CALLBACK_BUTTON_ShowSkinList() {
    if (UISkinList* skins = references.skinList.Get()) {
        skins->Show();
    }
    if (auto* group = references.playerSettingsButtons.Get()) {
        // Input is cut at once, so the buttons cannot be pressed while they fade out.
        group->interactable = false;
        engine::DOFade(*group, 0.0f, 0.2f, true);
    }
    if (auto* hole = references.playerHole.Get()) {
        engine::DOScale(hole->transform(), engine::Vector3::Zero(), 0.2f, true);
    }
    engine::Device::SendGameState(4);
}

void HoleLobbyScreen::CALLBACK_BUTTON_HideSkinList() {
    if (UISkinList* skins = references.skinList.Get()) {
        skins->Hide();
    }
    if (auto* group = references.playerSettingsButtons.Get()) {
        // The buttons accept input again from the start of the fade, not its end.
        group->interactable = true;
        engine::DOFade(*group, 1.0f, 0.2f, true);
    }
    if (auto* hole = references.playerHole.Get()) {
        engine::DOScale(hole->transform(), engine::Vector3::One(), 0.5f, true);
    }
}

void HoleLobbyScreen::CALLBACK_BUTTON_SelectSkin() {
    UISkinList* skins = references.skinList.Get();
    if (!skins) {
        return;
    }
    // The strip's current page number serves as the skin index, both for the strip's own selection
    // and for the profile the menu saves.
    skins->SetSelectedSkin(skins->CurrentPage());
    HoleLobbyMenu::Instance().CALLBACK_EVENT_ChangeSkin(skins->CurrentPage());
}

void HoleLobbyScreen::CALLBACK_BUTTON_OpenGameModeMenu() {
    for (auto* hidden : {references.playerPanel.Get(),
                         references.playButton ? &references.playButton->gameObject() : nullptr}) {
        if (hidden) {
            hidden->SetActive(false);
        }
    }
    engine::RectTransform* menu = references.gameModeMenu.Get();
    if (!menu) {
        return;
    }
    // The tween may finish after the lobby is gone, so its callback checks this reference before
    // touching any widget.
    engine::ObjectRef<HoleLobbyScreen> self(this);
    engine::DOAnchorPosX(*menu, -200.0f, kMenuSeconds, true);
    // The compact menu stays active until the animation ends; only then does the open menu take
    // its place.
    engine::DOScale(menu->transform(), engine::Vector3::One(), kMenuSeconds, true)
        .OnComplete([self] {
            if (HoleLobbyScreen* me = self.Get()) {
                if (auto* open = me->references.gameModeMenuOpen.Get()) {
                    open->SetActive(true);
                }
                if (auto* compact = me->references.gameModeMenu.Get()) {
                    compact->gameObject().SetActive(false);
                }
            }
        });
}

void HoleLobbyScreen::CALLBACK_BUTTON_CloseGameModeMenu() {
    if (auto* open = references.gameModeMenuOpen.Get()) {
        open->SetActive(false);
    }
    engine::RectTransform* menu = references.gameModeMenu.Get();
    if (!menu) {
        return;
    }
    // The open handler left the compact menu inactive, so it is activated before it is animated
    // back.
    menu->gameObject().SetActive(true);
    // Narrow screens get the larger offset: 1080 by 2340 is about 0.46 and gives 300, while 1080
    // by 1920 is 0.5625 and gives 278.5. Exactly 0.5 also takes 278.5.
    const float x = HoleLobbyMenu::Instance().cameraAspect < 0.5f ? 300.0f : 278.5f;
    engine::ObjectRef<HoleLobbyScreen> self(this);
    engine::DOAnchorPosX(*menu, x, kMenuSeconds, true);
    // Brings back the player's panel and the play button, which the open handler hid, once the
    // menu is in place again.
    engine::DOScale(menu->transform(), engine::Vector3::One(), kMenuSeconds, true)
        .OnComplete([self] {
            if (HoleLobbyScreen* me = self.Get()) {
                for (auto* shown :
                     {me->references.playerPanel.Get(),
                      me->references.playButton ? &me->references.playButton->gameObject()
                                                : nullptr}) {
                    if (shown) {
                        shown->SetActive(true);
                    }
                }
            }
        });
}

}  // namespace sinkhole
