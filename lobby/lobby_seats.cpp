/*
 * Fills the lobby's seat list from the player's profile and keeps the rows up to date.
 * HoleLobbyPlayer::Start copies name, skin and rank, asks UILobbyPlayerList for a row and pushes
 * the values into it; later changes come through its On... methods. The list's Awake must run
 * before a player's Start, because a player that finds no list gets no row and does not ask again.
 * The player outlives the scene its row belongs to, so it tests the row before each use.
 */
#include "lobby/lobby_seats.h"

#include "core/player_data.h"
#include "engine/log/logger.h"
#include "engine/object/game_object.h"
#include "engine/runtime.h"
#include "records/localization_manager.h"
#include "records/localized_text.h"
#include "records/player_manager.h"
#include "records/player_name.h"
#include "records/skin_manager.h"

namespace sinkhole {

namespace {
// Wraps any skin number into the palette. The second modulo is for negatives, whose remainder is
// negative in C++: with 5 colours, 7 gives 2, and -1 gives -1 + 5 = 4. Without a palette the
// colour is white.
engine::Color SkinColor(int skin) {
    const SkinManager* skins = SkinManager::Instance();
    if (!skins || skins->Colors.empty()) {
        return engine::Color::White();
    }
    const int n = static_cast<int>(skins->Colors.size());
    return skins->Colors[static_cast<size_t>(((skin % n) + n) % n)];
}
}  // namespace

void UILobbyLocalPlayer::VisitFields(engine::FieldVisitor& v) {
    v.Ref("readyButton", readyButton);
    v.Ref("readyText", readyText);
    v.Ref("topReadyImage", topReadyImage);
    v.Ref("bottomReadyImage", bottomReadyImage);
    v.Field("readyTopColor", readyTopColor);
    v.Field("readyBottomColor", readyBottomColor);
    v.Field("notReadyTopColor", notReadyTopColor);
    v.Field("notReadyBottomColor", notReadyBottomColor);
}

bool UILobbyLocalPlayer::InvokeAction(std::string_view action) {
    if (action == "CALLBACK_BUTTON_OnReadyClicked") {
        CALLBACK_BUTTON_OnReadyClicked();
        return true;
    }
    return false;
}

// The colours go with the label and show what a press would lead to, so a ready player sees the
// notReady pair.
void UILobbyLocalPlayer::SetReadyState(bool s) {
    if (auto* top = topReadyImage.Get()) {
        top->color = s ? notReadyTopColor : readyTopColor;
    }
    if (auto* bottom = bottomReadyImage.Get()) {
        bottom->color = s ? notReadyBottomColor : readyBottomColor;
    }
    if (auto* label = readyText.Get()) {
        label->text =
            LocalizationManager::GetTranslation(s ? "TXT_MULTI_NOT_READY" : "TXT_MULTI_READY");
    }
}

void UILobbyLocalPlayer::CALLBACK_BUTTON_OnReadyClicked() {
    engine::Log::Info("装备好了");
}

void UILobbyPlayerList::Awake() {
    // The first list stays the instance; another can take over only once that reference reads
    // empty.
    if (!s_instance) {
        s_instance.Reset(this);
    }
}

void UILobbyPlayerList::OnEnable() {
    LocalizationManager::Instance().Register(this);
}

void UILobbyPlayerList::OnDisable() {
    LocalizationManager::Instance().Unregister(this);
}

const std::string& UILobbyPlayerList::LocalizedPhrase() const {
    // Kept as a static string because the caller gets a reference, and one to a temporary would
    // dangle.
    static const std::string phrase = kFreeSeatsPhrase;
    return phrase;
}

// The translation passed in is not used: the label needs its number filled in, so the phrase is
// formatted afresh.
void UILobbyPlayerList::OnTranslationUpdate(const Phrase* /*translation*/) {
    ShowFreeSeats();
}

void UILobbyPlayerList::ShowFreeSeats() {
    // Until a first row is added there is no number, and a language change leaves the label's text
    // alone.
    if (auto* label = remainingSlots.Get(); label && _freeSeatsShown) {
        label->text = TFormat(kFreeSeatsPhrase, *_freeSeatsShown);
    }
}

void UILobbyPlayerList::VisitFields(engine::FieldVisitor& v) {
    v.Ref("localPlayer", localPlayer);
    v.Field("networkPlayerPrefab", networkPlayerPrefab);
    v.Ref("rows", rows);
    v.Ref("remainingSlots", remainingSlots);
}

UILobbyPlayer* UILobbyPlayerList::AddPlayer(HoleLobbyPlayer* p) {
    if (!networkPlayerPrefab) {
        return nullptr;
    }
    engine::GameObject* go = engine::Runtime::Get().Instantiate(*networkPlayerPrefab, rows.Get());
    auto* row = go ? go->GetComponent<UILobbyPlayer>() : nullptr;
    if (!row) {
        return nullptr;
    }
    go->SetActive(true);
    // New rows come on top.
    go->transform().SetAsFirstSibling();
    row->SetLobbyPlayer(p);
    _currentPlayers.emplace_back(row);
    // Counted after the row is stored, so the first player leaves 7 - 1 = 6 free seats.
    _freeSeatsShown = kSeats - GetPlayerCount();
    ShowFreeSeats();
    return row;
}

void UILobbyPlayerList::RemovePlayer(UILobbyPlayer* row) {
    if (!row) {
        return;
    }
    // Entries whose row is already destroyed go too; left in, they would count as taken seats at
    // the next AddPlayer.
    std::erase_if(_currentPlayers, [row](const auto& r) { return r.Get() == row || !r; });
    engine::Destroy(&row->gameObject());
}

void HoleLobbyPlayer::Start() {
    engine::Runtime& rt = engine::Runtime::Get();
    // Each visit to the lobby brings its own lobby player, and each outlives its lobby: the
    // ones whose row went with an earlier lobby have nothing left to show and would pile up,
    // one more for every visit.
    for (HoleLobbyPlayer* other : rt.FindObjectsOfType<HoleLobbyPlayer>(true)) {
        if (other != this && !other->row()) {
            engine::Destroy(&other->gameObject());
        }
    }
    rt.DontDestroyOnLoad(&gameObject());
    PlayerData& profile = PlayerData::Instance();
    playerName = ShownPlayerName(profile.Pseudo());
    playerSkin = profile.Skin();
    const PlayerManager* ranks = PlayerManager::Instance();
    // The rank is derived from the experience points and is 0 when there is no PlayerManager.
    playerRank = ranks ? ranks->GetRank(profile.Xp()) : 0;
    if (UILobbyPlayerList* list = UILobbyPlayerList::Instance()) {
        _ui.Reset(list->AddPlayer(this));
    }
    gameObject().SetName("LocalLobbyPlayer");
    if (UILobbyPlayer* ui = _ui.Get()) {
        ui->SetPlayerName(playerName);
        ui->SetColor(SkinColor(playerSkin));
        ui->SetRank(playerRank);
        ui->SetReadyState(readyToBeginSync);
    }
}

// Repeating the flag each frame shows a direct write to the public field, and also renews the
// button's text after a language change, for which the row itself is not registered.
void HoleLobbyPlayer::Update() {
    if (UILobbyPlayer* ui = _ui.Get()) {
        ui->SetReadyState(readyToBeginSync);
    }
}

void HoleLobbyPlayer::OnDestroy() {
    if (UILobbyPlayerList* list = UILobbyPlayerList::Instance()) {
        list->RemovePlayer(_ui.Get());
    }
}

// Writes through to the row and the profile and saves at once, so the next lobby's player starts
// from the new name.
void HoleLobbyPlayer::OnMyName(const std::string& n) {
    playerName = n;
    if (UILobbyPlayer* ui = _ui.Get()) {
        ui->SetPlayerName(n);
    }
    PlayerData::Instance().SetPseudo(n);
    PlayerData::Instance().SaveData();
}

void HoleLobbyPlayer::OnMySkin(int s) {
    playerSkin = s;
    if (UILobbyPlayer* ui = _ui.Get()) {
        ui->SetColor(SkinColor(s));
    }
    PlayerData::Instance().SetSkin(s);
    PlayerData::Instance().SaveData();
}

// Unlike name and skin, the rank is not stored in the profile, since Start works it out again.
void HoleLobbyPlayer::OnMyRank(int r) {
    playerRank = r;
    if (UILobbyPlayer* ui = _ui.Get()) {
        ui->SetRank(r);
    }
}

void HoleLobbyPlayer::OnReadyToBegin(bool r) {
    readyToBeginSync = r;
    if (UILobbyPlayer* ui = _ui.Get()) {
        ui->SetReadyState(r);
    }
}

}  // namespace sinkhole
