// The lobby's seat list: HoleLobbyPlayer (one player's name, skin, rank and ready flag, taken
// from the profile; it survives scene changes), UILobbyPlayerList (the rows and the free-seat
// label) and the rows, UILobbyPlayer and UILobbyLocalPlayer. Every seat is on this device.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/object/component.h"
#include "engine/object/object.h"
#include "engine/scene/field_visitor.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "records/localization_manager.h"

namespace sinkhole {

class HoleLobbyPlayer;

class UILobbyPlayer : public engine::Component {
  public:
    void SetLobbyPlayer(HoleLobbyPlayer* p) { _lobbyPlayer.Reset(p); }
    virtual void SetColor(engine::Color c) = 0;
    virtual void SetPlayerName(const std::string& n) = 0;
    virtual void SetRank(int r) = 0;
    virtual void SetReadyState(bool s) = 0;

  protected:
    engine::ObjectRef<HoleLobbyPlayer> _lobbyPlayer;
};

class UILobbyLocalPlayer : public UILobbyPlayer, public engine::ActionTarget {
  public:
    engine::ObjectRef<engine::Button> readyButton;
    engine::ObjectRef<engine::Text> readyText;
    engine::ObjectRef<engine::Image> topReadyImage;
    engine::ObjectRef<engine::Image> bottomReadyImage;
    engine::Color readyTopColor = engine::Color::White();
    engine::Color readyBottomColor = engine::Color::White();
    engine::Color notReadyTopColor = engine::Color::White();
    engine::Color notReadyBottomColor = engine::Color::White();

    void VisitFields(engine::FieldVisitor& v) override;
    bool InvokeAction(std::string_view action) override;

    void SetColor(engine::Color) override {}
    void SetPlayerName(const std::string&) override {}
    void SetRank(int) override {}
    // The label names what the button offers: "not ready" once ready.
    void SetReadyState(bool s) override;
    void CALLBACK_BUTTON_OnReadyClicked();
};

// The free-seat label follows a change of language (LocalizedComponent).
class UILobbyPlayerList : public engine::Component, public LocalizedComponent {
  public:
    static constexpr int kSeats = 7;
    // The free-seat label's phrase: {0} is the number of free seats.
    static constexpr const char* kFreeSeatsPhrase = "TXT_LOBBY_FREE_SEATS";

    static UILobbyPlayerList* Instance() { return s_instance.Get(); }
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void VisitFields(engine::FieldVisitor& v) override;
    const std::string& LocalizedPhrase() const override;
    void OnTranslationUpdate(const Phrase* translation) override;

    UILobbyPlayer* AddPlayer(HoleLobbyPlayer* p);
    // Leaves the free-seat label as it is.
    void RemovePlayer(UILobbyPlayer* row);
    int GetPlayerCount() const { return static_cast<int>(_currentPlayers.size()); }

    engine::ObjectRef<UILobbyPlayer> localPlayer;  // not read
    engine::PrefabRef networkPlayerPrefab;         // one row
    engine::ObjectRef<engine::Transform> rows;     // where the rows go
    engine::ObjectRef<engine::Text> remainingSlots;

  private:
    void ShowFreeSeats();

    std::vector<engine::ObjectRef<UILobbyPlayer>> _currentPlayers;
    std::optional<int> _freeSeatsShown;
    static inline engine::ObjectRef<UILobbyPlayerList> s_instance;
};

class HoleLobbyPlayer : public engine::Component {
  public:
    int playerRank = 0;
    std::string playerName;
    int playerSkin = 0;
    bool readyToBeginSync = false;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void OnMyName(const std::string& n);
    void OnMySkin(int s);
    void OnMyRank(int r);
    void OnReadyToBegin(bool r);
    UILobbyPlayer* row() const { return _ui.Get(); }

  private:
    engine::ObjectRef<UILobbyPlayer> _ui;
};

}  // namespace sinkhole
