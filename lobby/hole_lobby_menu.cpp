/*
 * Drives the lobby's menu: it turns switches, profile and language into the state that the screen
 * shows, and starts the match. The mode to be played lives in the lobby record as its default
 * mode, while the texts, colours and cards live in shown_; methods that change the mode must
 * refresh shown_ afterwards. A visit runs Start, then InitializeABTests if lobby switches were
 * given, then InitializeOwnSwitches. From then on the button, skin and card handlers act on that
 * state, and StartSoloGame copies the default mode into the current one for the match.
 */
#include "lobby/hole_lobby_menu.h"

#include <algorithm>
#include <array>

#include <fmt/format.h>

#include "core/player_data.h"
#include "engine/platform/device.h"
#include "engine/platform/prefs.h"
#include "engine/runtime.h"
#include "engine/scene/scene.h"
#include "records/color_utils.h"
#include "records/localization_manager.h"
#include "records/skin_manager.h"

namespace sinkhole {

namespace {

constexpr const char* kMatchScene = "Game";
// The scroll position for the selected card, by its index from the left: the first card needs no
// scrolling, the fourth needs all of it.
constexpr std::array<float, 4> kMenuScroll{0.0f, 0.2f, 0.8f, 1.0f};

}  // namespace

HoleLobbyMenu& HoleLobbyMenu::Instance() {
    return engine::Runtime::Get().Service<HoleLobbyMenu>();
}

// Start sets only the hole's skin in the shown state, so a new visit calls this first to be rid of
// the previous visit's cards and texts.
HoleLobbyMenu& HoleLobbyMenu::ResetInstance() {
    engine::Runtime::Get().ResetService<HoleLobbyMenu>();
    return Instance();
}

HoleLobbyMenu::GameModeSlotDatas HoleLobbyMenu::SlotDatas(GameMode m, const std::string& titleKey,
                                                          const std::string& descKey) const {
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
    GameModeSlotDatas slot{m, HoleLobbyManager::ModeColor(m), *icon,
                           LocalizationManager::GetTranslation(titleKey),
                           LocalizationManager::GetTranslation(descKey)};
    // The constructor takes only the translated texts. Retranslate needs the keys to fetch them
    // again, and ShowPlayMode copies the title's key.
    slot.TitleKey = titleKey;
    slot.DescKey = descKey;
    return slot;
}

// Works on the current record, so a new record has to be in place before this runs. Clearing the
// lock lets StartSoloGame load a match again, and the default mode set here holds until a switch
// or the player's choice replaces it.
void HoleLobbyMenu::Start() {
    engine::Device::SendGameState(1);
    HoleLobbyManager& record = HoleLobbyManager::Instance();
    record.SetStartLocked(false);
    record.SetDefaultMode(GameMode::BattleRoyale);
    PlayerData& profile = PlayerData::Instance();
    shown_.holeSkinColor = engine::Color::White();
    // A stored skin beyond the pictures (skins removed since) leaves the hole as authored
    // rather than reading past the table.
    const SkinManager* skins = SkinManager::Instance();
    const int skin = profile.Skin();
    if (skins && skin >= 0 && static_cast<size_t>(skin) < skins->sprites.size()) {
        shown_.holeSkinSprite = skins->sprites[static_cast<size_t>(skin)];
    }
}

void HoleLobbyMenu::InitializeABTests() {
    HoleLobbyManager& record = HoleLobbyManager::Instance();
    std::optional<GameMode> picked;
    // BattleRoyale wins if switches for both modes are on. With neither, nothing is picked and the
    // default below becomes Timer.
    if (record.EnableBattleRoyaleOnly() || record.EnableMenuWithBattleRoyaleMain()) {
        picked = GameMode::BattleRoyale;
    } else if (record.EnableSpeedRunOnly() || record.EnableMenuWithSpeedRunMain()) {
        picked = GameMode::SpeedRun;
    }
    record.SetDefaultMode(picked.value_or(GameMode::Timer));
    shown_.playTextColor = HoleLobbyManager::ModeColor(record.DefaultMode());
    // Not saved here: the value goes out with the profile's next save.
    if (picked && !engine::Runtime::Get().prefs().HasKey("e")) {
        // Must come before InitGameModeMenu, which reads the last mode back and makes it the
        // default. Without this, a mode stored earlier would displace the picked one there.
        PlayerData::Instance().SetLastMode(HoleLobbyManager::ModeName(*picked));
    }
    if (record.EnableMenuWithBattleRoyaleMain() || record.EnableMenuWithTimerMain() ||
        record.EnableMenuWithSpeedRunMain()) {
        InitGameModeMenu();
    }
    if (record.EnableAlternateReward()) {
        // Comes last because the menu may just have changed the default mode whose score is shown.
        ShowBestScore();
    }
}

void HoleLobbyMenu::InitializeOwnSwitches() {
    if (!HoleLobbyManager::Instance().EnableModeChoice()) {
        return;
    }
    // InitializeABTests may have built the cards already. Either way they must exist before
    // ShowPlayMode, which takes the mode's title from them.
    if (!shown_.gameModeMenuShown) {
        InitGameModeMenu();
    }
    ShowPlayMode();
}

void HoleLobbyMenu::SelectGameMode(GameMode m) {
    HoleLobbyManager& record = HoleLobbyManager::Instance();
    if (!record.EnableModeChoice()) {
        return;
    }
    record.SetDefaultMode(m);
    PlayerData& profile = PlayerData::Instance();
    profile.SetLastMode(HoleLobbyManager::ModeName(m));
    // Saved at once, so the choice is there for the next lobby's InitGameModeMenu even if no match
    // is played.
    profile.SaveData();
    ShowPlayMode();
    if (record.EnableAlternateReward()) {
        // ShowBestScore leaves everything untouched for BattleRoyale and Multiplayer, so without
        // this a switch from Timer to BattleRoyale would keep the timed score on screen.
        shown_.bestScoreShown = false;
        ShowBestScore();
    }
    // Counts each accepted choice, including the same card chosen twice.
    ++shown_.selections;
}

// The colour follows the mode even if no card matches, while the text then stays as it was. The
// key is kept beside the text so that a change of language can translate it again.
void HoleLobbyMenu::ShowPlayMode() {
    const GameMode mode = HoleLobbyManager::Instance().DefaultMode();
    shown_.playTextColor = HoleLobbyManager::ModeColor(mode);
    for (const GameModeSlotDatas& slot : shown_.gameModeSlots) {
        if (slot.GameMode == mode) {
            shown_.playModeKey = slot.TitleKey;
            shown_.playModeText = slot.Title;
        }
    }
}

void HoleLobbyMenu::ShowBestScore() {
    const PlayerData& profile = PlayerData::Instance();
    const std::string best = LocalizationManager::GetTranslation("TXT_GAME_BEST");
    const GameMode mode = HoleLobbyManager::Instance().DefaultMode();
    if (mode == GameMode::SpeedRun) {
        // Two decimals are always shown, so 37.5 reads as 37.50%. The number is printed as stored,
        // not multiplied by 100.
        shown_.bestScoreText = fmt::format("{0} {1:0.2f}%", best, profile.BestScoreSpeedRun());
        shown_.bestScoreColor = HoleLobbyManager::ModeColor(GameMode::SpeedRun);
    } else if (mode == GameMode::Timer) {
        shown_.bestScoreText = fmt::format("{0} {1}", best, profile.BestScoreTimer());
        shown_.bestScoreColor = HoleLobbyManager::ModeColor(GameMode::Timer);
    }
    if (mode == GameMode::SpeedRun || mode == GameMode::Timer) {
        shown_.bestScoreShown = true;
        shown_.playTextPosition = engine::Vector2{2.0f, 4.5f};
    }
}

// Call this after the localization manager has the new language, since the translations are looked
// up here.
void HoleLobbyMenu::Retranslate() {
    for (GameModeSlotDatas& slot : shown_.gameModeSlots) {
        slot.Title = LocalizationManager::GetTranslation(slot.TitleKey);
        slot.Desc = LocalizationManager::GetTranslation(slot.DescKey);
    }
    // The key is empty until ShowPlayMode has found a card, so a lobby without the mode choice
    // gets no text here.
    if (!shown_.playModeKey.empty()) {
        shown_.playModeText = LocalizationManager::GetTranslation(shown_.playModeKey);
    }
    if (shown_.bestScoreShown) {
        ShowBestScore();
    }
}

void HoleLobbyMenu::InitGameModeMenu() {
    shown_.gameModeMenuShown = true;
    // Narrow screens use the larger offset: 9:20 is 0.45 and gives 300, while 9:16 is 0.5625 and
    // gives 278.5.
    shown_.gameModeMenuPosition = {cameraAspect < 0.5f ? 300.0f : 278.5f, 23.0f};
    HoleLobbyManager& record = HoleLobbyManager::Instance();
    // A stored name that names no mode keeps the default as it is.
    if (auto last = HoleLobbyManager::ModeFromName(PlayerData::Instance().LastMode())) {
        record.SetDefaultMode(*last);
    }
    std::vector<GameModeSlotDatas> list;
    if (record.EnableMenuWithBattleRoyaleMain()) {
        list.push_back(SlotDatas(GameMode::BattleRoyale, "TXT_GM_CLASSIC", "TXT_GM_BATTLE_DESC"));
        list.push_back(SlotDatas(GameMode::Timer, "TXT_GM_TIMER", "TXT_GM_TIMER_DESC"));
        list.push_back(SlotDatas(GameMode::SpeedRun, "TXT_GM_SOLORUN", "TXT_GM_SOLORUN_DESC"));
    } else if (record.EnableMenuWithSpeedRunMain()) {
        list.push_back(SlotDatas(GameMode::SpeedRun, "TXT_GM_CLASSIC", "TXT_GM_SOLORUN_DESC"));
        list.push_back(SlotDatas(GameMode::Timer, "TXT_GM_TIMER", "TXT_GM_TIMER_DESC"));
        list.push_back(SlotDatas(GameMode::BattleRoyale, "TXT_GM_BATTLE", "TXT_GM_BATTLE_DESC"));
    } else {
        // Built for the mode choice alone, the timed match's card is named after its mode.
        list.push_back(SlotDatas(
            GameMode::Timer, record.EnableMenuWithTimerMain() ? "TXT_GM_CLASSIC" : "TXT_GM_TIMER",
            "TXT_GM_TIMER_DESC"));
        list.push_back(SlotDatas(GameMode::BattleRoyale, "TXT_GM_BATTLE", "TXT_GM_BATTLE_DESC"));
        list.push_back(SlotDatas(GameMode::SpeedRun, "TXT_GM_SOLORUN", "TXT_GM_SOLORUN_DESC"));
    }
    list.push_back(SlotDatas(GameMode::Multiplayer, "TXT_GM_MULTI", "TXT_GM_MULTI_DESC"));
    // Cards are cut from the end, so a count of 3 drops Multiplayer and a count of 6 keeps all
    // four. A negative count is raised to 0 before the cast, which would otherwise turn it into a
    // huge number.
    const size_t cards = std::min(list.size(), static_cast<size_t>(std::max(gameModeSlotCount, 0)));
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(cards), list.end());
    for (size_t i = 0; i < cards; ++i) {
        // The selected card answers with its colour, the others with white.
        if (list[i].GameMode == record.DefaultMode()) {
            shown_.playTextColor = list[i].Color;
            // For example, with the timed card first and SpeedRun as the default, the match is at
            // index 2 and the menu scrolls to 0.8.
            shown_.gameModeMenuScroll = i < kMenuScroll.size() ? kMenuScroll[i] : 0.0f;
        }
    }
    shown_.gameModeSlots = std::move(list);
}

void HoleLobbyMenu::CALLBACK_BUTTON_OnStartSoloGame() {
    HoleLobbyManager& record = HoleLobbyManager::Instance();
    if (record.EnableRVBigger() && record.DefaultMode() == GameMode::Timer) {
        // Cleared on each press for a timed match, so a bigger start left from before does not
        // carry over.
        record.EnableBiggerStart = false;
        // Zero has to be ruled out because 0 % 3 is also 0; the offer comes at 3, 6, 9 and so on.
        // It takes the place of the start, so this press loads no match.
        if (record.TotalGameCount() > 0 && record.TotalGameCount() % 3 == 0) {
            if (showRewardedVideo) {
                showRewardedVideo();
            }
            return;
        }
    }
    StartSoloGame();
}

void HoleLobbyMenu::StartSoloGame() {
    // Sent before the lock is tested, so a repeated press reports the state again but loads
    // nothing.
    engine::Device::SendGameState(2);
    HoleLobbyManager& record = HoleLobbyManager::Instance();
    if (record.StartLocked()) {
        return;
    }
    // Locked before the load is requested, so a second press during loading cannot request
    // another. Start releases it on the next visit.
    record.SetStartLocked(true);
    record.SetCurrentGameMode(record.DefaultMode());
    // True only during the call below; code that runs once the scene has loaded later will find it
    // false again.
    record.IsSoloGame = true;
    engine::Runtime::Get().scenes().LoadSceneAsync(kMatchScene);
    record.IsSoloGame = false;
}

// The number is stored as given, even if it has no picture; the hole then keeps its present
// sprite, and Start makes the same range test when it reads the number back.
void HoleLobbyMenu::CALLBACK_EVENT_ChangeSkin(int i) {
    PlayerData& profile = PlayerData::Instance();
    profile.SetSkin(i);
    shown_.holeSkinColor = engine::Color::White();
    const SkinManager* skins = SkinManager::Instance();
    if (skins && i >= 0 && static_cast<size_t>(i) < skins->sprites.size()) {
        shown_.holeSkinSprite = skins->sprites[static_cast<size_t>(i)];
    }
    profile.SaveData();
}

}  // namespace sinkhole
