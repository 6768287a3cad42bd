/*
 * Decides which mode the lobby offers, fills the record shown_ that describes its display, and
 * starts the match scene. Start resets the visit and must come before InitializeABTests, whose
 * mode choice it would otherwise overwrite. In between, SetSwitch sets the flags that
 * InitializeABTests turns into a default mode, a mode menu and a best score. The play button leads
 * to StartSoloGame, which copies _defaultMode to _gameMode and loads the scene under a lock shared
 * through the runtime.
 */
#include "lobby/hole_lobby_manager.h"

#include <algorithm>
#include <array>

#include <fmt/format.h>

#include "core/player_data.h"
#include "engine/platform/device.h"
#include "engine/platform/prefs.h"
#include "engine/runtime.h"
#include "engine/scene/scene.h"
#include "lobby/color_utils.h"
#include "lobby/localization_manager.h"
#include "lobby/skin_manager.h"

namespace sinkhole {

namespace {

// Set by the first start request of a lobby visit, cleared by the next lobby start; it outlives
// the lobby's record, so it lives beside it in the runtime.
struct StartLock {
    bool locked = false;
};

constexpr const char* kMatchScene = "Game";
// Scroll position for each card index, from 0 at the first card to 1 at the fourth.
constexpr std::array<float, 4> kMenuScroll{0.0f, 0.2f, 0.8f, 1.0f};

}  // namespace

HoleLobbyManager& HoleLobbyManager::Instance() {
    return engine::Runtime::Get().Service<HoleLobbyManager>();
}

// Only the lobby's record is reset. StartLock is a separate service, so a lock taken earlier holds
// until Start clears it.
HoleLobbyManager& HoleLobbyManager::ResetInstance() {
    engine::Runtime::Get().ResetService<HoleLobbyManager>();
    return Instance();
}

// These names also go into the profile as the last mode and are read back by ModeFromName, so
// renaming one makes stored values unrecognised.
const char* HoleLobbyManager::ModeName(GameMode m) {
    switch (m) {
        case GameMode::Timer:
            return "Timer";
        case GameMode::Multiplayer:
            return "Multiplayer";
        case GameMode::BattleRoyale:
            return "BattleRoyale";
        case GameMode::SpeedRun:
            return "SpeedRun";
    }
    return "Timer";
}

// Compares with ModeName's own output, so the two directions cannot drift apart. The match is
// exact, including case, and a new mode must be added to this list to be found.
std::optional<HoleLobbyManager::GameMode> HoleLobbyManager::ModeFromName(const std::string& name) {
    for (GameMode m :
         {GameMode::Timer, GameMode::Multiplayer, GameMode::BattleRoyale, GameMode::SpeedRun}) {
        if (name == ModeName(m)) {
            return m;
        }
    }
    return std::nullopt;
}

HoleLobbyManager::GameModeSlotDatas HoleLobbyManager::SlotDatas(GameMode m,
                                                                const std::string& titleKey,
                                                                const std::string& descKey) const {
    // Starting from the timer icon keeps the pointer valid even for a value outside the enum.
    const std::string* icon = &gameModeTimerSprite;
    switch (m) {
        case GameMode::Timer:
            break;
        case GameMode::Multiplayer:
            icon = &gameModeMultiSprite;
            break;
        case GameMode::BattleRoyale:
            icon = &gameModeBattleSprite;
            break;
        case GameMode::SpeedRun:
            icon = &gameModeSoloSprite;
            break;
    }
    GameModeSlotDatas slot{m, ModeColor(m), *icon, LocalizationManager::GetTranslation(titleKey),
                           LocalizationManager::GetTranslation(descKey)};
    // The keys are kept beside the translated texts so that Retranslate can look them up again
    // after a language change.
    slot.TitleKey = titleKey;
    slot.DescKey = descKey;
    return slot;
}

engine::Color HoleLobbyManager::ModeColor(GameMode m) {
    switch (m) {
        case GameMode::Timer:
            return ColorUtils::HexToColor(0xFF9A01, 1.0f);
        case GameMode::Multiplayer:
            return ColorUtils::HexToColor(0x0075FF, 1.0f);
        case GameMode::BattleRoyale:
            return ColorUtils::HexToColor(0xBC3FBC, 1.0f);
        case GameMode::SpeedRun:
            return ColorUtils::HexToColor(0x98CB00, 1.0f);
    }
    return engine::Color::White();
}

bool HoleLobbyManager::StartLocked() const {
    return engine::Runtime::Get().Service<StartLock>().locked;
}

void HoleLobbyManager::Start() {
    engine::Device::SendGameState(1);
    engine::Runtime::Get().Service<StartLock>().locked = false;
    // This mode stands if InitializeABTests is not run, as when no switch was given.
    _defaultMode = GameMode::BattleRoyale;
    PlayerData& profile = PlayerData::Instance();
    // Only the name "Player" is replaced; any other name is kept. The profile is saved only when
    // this replacement happens.
    if (LocalizationManager::Instance().CurrentLanguage() == "Chinese" &&
        profile.Pseudo() == "Player") {
        profile.SetPseudo(kChineseNamePlaceholder);
        profile.SaveData();
    }
    shown_.holeSkinColor = engine::Color::White();
    // A stored skin beyond the pictures (skins removed since) leaves the hole as authored
    // rather than reading past the table.
    const SkinManager* skins = SkinManager::Instance();
    const int skin = profile.Skin();
    if (skins && skin >= 0 && static_cast<size_t>(skin) < skins->sprites.size()) {
        shown_.holeSkinSprite = skins->sprites[static_cast<size_t>(skin)];
    }
}

// Battle Royale is tested first, so it wins when switches for both it and Speed Run are on. The
// timer menu switch leaves picked empty, which gives Timer as the default without touching the
// stored last mode.
void HoleLobbyManager::InitializeABTests() {
    std::optional<GameMode> picked;
    if (_enableBattleRoyaleOnly || _enableMenuWithBattleRoyaleMain) {
        picked = GameMode::BattleRoyale;
    } else if (_enableSpeedRunOnly || _enableMenuWithSpeedRunMain) {
        picked = GameMode::SpeedRun;
    }
    // Any run of this function replaces the mode set by Start: with just EnableGreenSea on,
    // BattleRoyale becomes Timer.
    _defaultMode = picked.value_or(GameMode::Timer);
    // Set before the menu is built, since InitGameModeMenu may replace it with the colour of the
    // selected card.
    shown_.playTextColor = ModeColor(_defaultMode);
    // Not saved here: the value goes out with the profile's next save.
    if (picked && !engine::Runtime::Get().prefs().HasKey("e")) {
        // Has to come before InitGameModeMenu, which reads the last mode and lets it override the
        // default.
        PlayerData::Instance().SetLastMode(ModeName(*picked));
    }
    if (_enableMenuWithBattleRoyaleMain || _enableMenuWithTimerMain ||
        _enableMenuWithSpeedRunMain) {
        InitGameModeMenu();
    }
    // Comes after the menu because the menu may change _defaultMode, and the score shown depends
    // on that mode.
    if (EnableAlternateReward()) {
        ShowBestScore();
    }
}

// Timer shows a plain score and Speed Run a percentage with two decimals, so 12.5 reads as 12.50%.
// For Battle Royale and Multiplayer the display record is left as it was.
void HoleLobbyManager::ShowBestScore() {
    const PlayerData& profile = PlayerData::Instance();
    const std::string best = LocalizationManager::GetTranslation("TXT_GAME_BEST");
    if (_defaultMode == GameMode::SpeedRun) {
        shown_.bestScoreText = fmt::format("{0} {1:0.2f}%", best, profile.BestScoreSpeedRun());
        shown_.bestScoreColor = ModeColor(GameMode::SpeedRun);
    } else if (_defaultMode == GameMode::Timer) {
        shown_.bestScoreText = fmt::format("{0} {1}", best, profile.BestScoreTimer());
        shown_.bestScoreColor = ModeColor(GameMode::Timer);
    }
    if (_defaultMode == GameMode::SpeedRun || _defaultMode == GameMode::Timer) {
        shown_.bestScoreShown = true;
        // The play text is moved only when a score is shown with it.
        shown_.playTextPosition = engine::Vector2{2.0f, 4.5f};
    }
}

// Works from the stored keys, never from the texts on display. The best score is rebuilt only if
// it is already showing, so a language change cannot make it appear.
void HoleLobbyManager::Retranslate() {
    for (GameModeSlotDatas& slot : shown_.gameModeSlots) {
        slot.Title = LocalizationManager::GetTranslation(slot.TitleKey);
        slot.Desc = LocalizationManager::GetTranslation(slot.DescKey);
    }
    if (shown_.bestScoreShown) {
        ShowBestScore();
    }
}

void HoleLobbyManager::InitGameModeMenu() {
    shown_.gameModeMenuShown = true;
    // A screen narrower than half its height, such as 9:19.5 with an aspect of about 0.46, gets x
    // = 300; 9:16, about 0.56, gets 278.5.
    shown_.gameModeMenuPosition = {cameraAspect < 0.5f ? 300.0f : 278.5f, 23.0f};
    // A stored name that names no mode keeps the default as it is.
    if (auto last = ModeFromName(PlayerData::Instance().LastMode())) {
        _defaultMode = *last;
    }
    // The menu's main mode comes first and takes the "classic" title, while its description stays
    // that of the mode itself. If several menu switches are on, Battle Royale goes before Speed
    // Run, and Timer is the remaining case.
    std::vector<GameModeSlotDatas> list;
    if (_enableMenuWithBattleRoyaleMain) {
        list.push_back(SlotDatas(GameMode::BattleRoyale, "TXT_GM_CLASSIC", "TXT_GM_BATTLE_DESC"));
        list.push_back(SlotDatas(GameMode::Timer, "TXT_GM_TIMER", "TXT_GM_TIMER_DESC"));
        list.push_back(SlotDatas(GameMode::SpeedRun, "TXT_GM_SOLORUN", "TXT_GM_SOLORUN_DESC"));
    } else if (_enableMenuWithSpeedRunMain) {
        list.push_back(SlotDatas(GameMode::SpeedRun, "TXT_GM_CLASSIC", "TXT_GM_SOLORUN_DESC"));
        list.push_back(SlotDatas(GameMode::Timer, "TXT_GM_TIMER", "TXT_GM_TIMER_DESC"));
        list.push_back(SlotDatas(GameMode::BattleRoyale, "TXT_GM_BATTLE", "TXT_GM_BATTLE_DESC"));
    } else {
        list.push_back(SlotDatas(GameMode::Timer, "TXT_GM_CLASSIC", "TXT_GM_TIMER_DESC"));
        list.push_back(SlotDatas(GameMode::BattleRoyale, "TXT_GM_BATTLE", "TXT_GM_BATTLE_DESC"));
        list.push_back(SlotDatas(GameMode::SpeedRun, "TXT_GM_SOLORUN", "TXT_GM_SOLORUN_DESC"));
    }
    // Multiplayer is last in every arrangement, so it is the first card to go when there are fewer
    // slots than modes.
    list.push_back(SlotDatas(GameMode::Multiplayer, "TXT_GM_MULTI", "TXT_GM_MULTI_DESC"));
    // A negative slot count is raised to 0 before the cast, which would otherwise turn it into a
    // huge number. With 3 slots and 4 modes, 3 cards stay; with 6 slots, all 4 do.
    const size_t cards = std::min(list.size(), static_cast<size_t>(std::max(gameModeSlotCount, 0)));
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(cards), list.end());
    for (size_t i = 0; i < cards; ++i) {
        // The selected card answers with its colour, the others with white.
        if (list[i].GameMode == _defaultMode) {
            // If the selected mode's card was cut off above, no card matches, and the colour and
            // scroll keep their earlier values.
            shown_.playTextColor = list[i].Color;
            // In the timer menu, Speed Run is at index 2 and scrolls to 0.8. The bounds test
            // covers a list longer than the scroll table.
            shown_.gameModeMenuScroll = i < kMenuScroll.size() ? kMenuScroll[i] : 0.0f;
        }
    }
    shown_.gameModeSlots = std::move(list);
}

void HoleLobbyManager::OnGamePlayed(int gameCount, bool /*isHighscore*/) {
    // CALLBACK_BUTTON_OnStartSoloGame uses this count to decide when to ask for a video.
    _totalGameCount = gameCount;
}

std::map<std::string, std::string> HoleLobbyManager::CreateSimpleDiscoveryInfo() {
    return {{"deviceName", engine::Device::Name()},
            {"platform", engine::Device::Platform()},
            {"deviceModel", engine::Device::Model()},
            {"operatingSystem", engine::Device::OperatingSystem()},
            {"systemLanguage", engine::Device::SystemLanguage()}};
}

// With _enableRVBigger on and Timer selected, every third game asks for a rewarded video and
// returns without starting the match: counts of 3, 6 and 9 do so, while 1, 2 and 4 start at once.
// Other modes go straight to StartSoloGame.
void HoleLobbyManager::CALLBACK_BUTTON_OnStartSoloGame() {
    if (_enableRVBigger && _defaultMode == GameMode::Timer) {
        EnableBiggerStart = false;
        // The test for more than 0 is needed because 0 % 3 is also 0, which would ask for a video
        // before the first game.
        if (_totalGameCount > 0 && _totalGameCount % 3 == 0) {
            if (showRewardedVideo) {
                showRewardedVideo();
            }
            return;
        }
    }
    StartSoloGame();
}

void HoleLobbyManager::StartSoloGame() {
    engine::Device::SendGameState(2);
    // A reference, so the assignment below changes the runtime's lock and not a local copy.
    bool& locked = engine::Runtime::Get().Service<StartLock>().locked;
    if (locked) {
        return;
    }
    // Taken before the load is requested, so a second press during this visit returns above
    // instead of loading the scene twice.
    locked = true;
    _gameMode = _defaultMode;
    IsSoloGame = true;
    engine::Runtime::Get().scenes().LoadSceneAsync(kMatchScene);
    IsSoloGame = false;
}

// The index is stored and saved even when no picture matches it; the hole then keeps its current
// sprite. Start makes the same range test when it reads the stored index back.
void HoleLobbyManager::CALLBACK_EVENT_ChangeSkin(int i) {
    PlayerData& profile = PlayerData::Instance();
    profile.SetSkin(i);
    shown_.holeSkinColor = engine::Color::White();
    const SkinManager* skins = SkinManager::Instance();
    if (skins && i >= 0 && static_cast<size_t>(i) < skins->sprites.size()) {
        shown_.holeSkinSprite = skins->sprites[static_cast<size_t>(i)];
    }
    profile.SaveData();
}

namespace {
using SwitchSetter = void (HoleLobbyManager::*)(bool);

// The one table of switches: SetSwitch looks names up here and SwitchNames lists them, so an entry
// added here is also accepted by FeatureSwitches.
const std::map<std::string, SwitchSetter>& SwitchSetters() {
    static const std::map<std::string, SwitchSetter> setters{
        {"DisableInGameMessage", &HoleLobbyManager::SetDisableInGameMessage},
        {"EnableGreenSea", &HoleLobbyManager::SetEnableGreenSea},
        {"EnableRVEndGame", &HoleLobbyManager::SetEnableRVEndGame},
        {"EnableRVBigger", &HoleLobbyManager::SetEnableRVBigger},
        {"EnableMovementSpeed", &HoleLobbyManager::SetEnableMovementSpeed},
        {"EnableEnlargeSpeed", &HoleLobbyManager::SetEnableEnlargeSpeed},
        {"EnableEasyOnboarding", &HoleLobbyManager::SetEnableEasyOnboarding},
        {"EnableAlternateReward", &HoleLobbyManager::SetEnableAlternateReward},
        {"EnableSpeedRunOnly", &HoleLobbyManager::SetEnableSpeedRunOnly},
        {"EnableBattleRoyaleOnly", &HoleLobbyManager::SetEnableBattleRoyaleOnly},
        {"EnableMenuWithTimerMain", &HoleLobbyManager::SetEnableMenuWithTimerMain},
        {"EnableMenuWithBattleRoyaleMain", &HoleLobbyManager::SetEnableMenuWithBattleRoyaleMain},
        {"EnableMenuWithSpeedRunMain", &HoleLobbyManager::SetEnableMenuWithSpeedRunMain}};
    return setters;
}
}  // namespace

const std::vector<std::string>& HoleLobbyManager::SwitchNames() {
    // Copied from the table once, on first use. The names come out sorted because std::map
    // iterates in key order.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const auto& [name, setter] : SwitchSetters()) {
            out.push_back(name);
        }
        return out;
    }();
    return names;
}

// An unknown name changes nothing and returns false. InitializeABTests must run afterwards for the
// mode and menu to follow the new values.
bool HoleLobbyManager::SetSwitch(const std::string& name, bool value) {
    auto it = SwitchSetters().find(name);
    if (it == SwitchSetters().end()) {
        return false;
    }
    (this->*(it->second))(value);
    return true;
}

}  // namespace sinkhole
