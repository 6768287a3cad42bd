/*
 * Keeps the lobby's choices as a service of the runtime, so code reaches the current record
 * through Instance rather than by holding one. The start lock is a separate service, which is why
 * ResetInstance does not touch it. Mode names and switch names both go through lookups by exact
 * text: ModeName is the source for ModeFromName, and one table of setters serves both SwitchNames
 * and SetSwitch.
 */
#include "records/hole_lobby_manager.h"

#include "engine/platform/device.h"
#include "engine/runtime.h"
#include "records/color_utils.h"

namespace sinkhole {

namespace {

// Set by the first start request of a lobby visit, cleared by the next lobby start; it outlives
// the lobby's record, so it lives beside it in the runtime.
struct StartLock {
    bool locked = false;
};

}  // namespace

HoleLobbyManager& HoleLobbyManager::Instance() {
    return engine::Runtime::Get().Service<HoleLobbyManager>();
}

// Switches, modes and the game count go back to their defaults. Use the returned reference from
// here on, not one taken before the reset.
HoleLobbyManager& HoleLobbyManager::ResetInstance() {
    engine::Runtime::Get().ResetService<HoleLobbyManager>();
    return Instance();
}

// ModeFromName compares against these strings, so changing a spelling here also changes which
// names it accepts.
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
    // Reached only by a value outside the enum, such as one cast from a bad integer; it falls back
    // to the default mode's name.
    return "Timer";
}

std::optional<HoleLobbyManager::GameMode> HoleLobbyManager::ModeFromName(const std::string& name) {
    // A new mode must be added to this list by hand, or its name will not be recognised even
    // though ModeName knows it. The match is case-sensitive: "timer" gives nullopt.
    for (GameMode m :
         {GameMode::Timer, GameMode::Multiplayer, GameMode::BattleRoyale, GameMode::SpeedRun}) {
        if (name == ModeName(m)) {
            return m;
        }
    }
    return std::nullopt;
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
    // Covers values outside the enum; the four modes have all returned above.
    return engine::Color::White();
}

bool HoleLobbyManager::StartLocked() const {
    return engine::Runtime::Get().Service<StartLock>().locked;
}

void HoleLobbyManager::SetStartLocked(bool locked) {
    engine::Runtime::Get().Service<StartLock>().locked = locked;
}

void HoleLobbyManager::OnGamePlayed(int gameCount, bool /*isHighscore*/) {
    // gameCount is the new total and replaces the old one; it is not added to it.
    _totalGameCount = gameCount;
}

std::map<std::string, std::string> HoleLobbyManager::CreateSimpleDiscoveryInfo() {
    return {{"deviceName", engine::Device::Name()},
            {"platform", engine::Device::Platform()},
            {"deviceModel", engine::Device::Model()},
            {"operatingSystem", engine::Device::OperatingSystem()},
            {"systemLanguage", engine::Device::SystemLanguage()}};
}

namespace {
using SwitchSetter = void (HoleLobbyManager::*)(bool);

// Maps each switch's name to the member function that sets it, built once on first call. A switch
// missing from this table cannot be set by name and is not listed by SwitchNames.
// EnableBiggerStart is a plain field without a setter and has no entry.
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
        {"EnableMenuWithSpeedRunMain", &HoleLobbyManager::SetEnableMenuWithSpeedRunMain},
        {"EnableModeChoice", &HoleLobbyManager::SetEnableModeChoice},
        {"EnableModeReadouts", &HoleLobbyManager::SetEnableModeReadouts},
        {"EnableLeaderCrown", &HoleLobbyManager::SetEnableLeaderCrown},
        {"EnableSoundSettings", &HoleLobbyManager::SetEnableSoundSettings},
        {"EnableFirstMatchHint", &HoleLobbyManager::SetEnableFirstMatchHint},
        {"EnableTidyDisplay", &HoleLobbyManager::SetEnableTidyDisplay}};
    return setters;
}

// These spellings must match the keys of the table above. An own switch left out here would be
// taken by IsOwnSwitch for one of the lobby's.
constexpr const char* kOwnSwitches[] = {"EnableModeChoice",     "EnableModeReadouts",
                                        "EnableLeaderCrown",    "EnableSoundSettings",
                                        "EnableFirstMatchHint", "EnableTidyDisplay"};
}  // namespace

const std::vector<std::string>& HoleLobbyManager::SwitchNames() {
    // Built once from the table, so the two cannot drift apart. The order is the map's
    // alphabetical one, not the order written above: DisableInGameMessage comes first, then
    // EnableAlternateReward.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const auto& [name, setter] : SwitchSetters()) {
            out.push_back(name);
        }
        return out;
    }();
    return names;
}

bool HoleLobbyManager::IsOwnSwitch(const std::string& name) {
    for (const char* own : kOwnSwitches) {
        if (name == own) {
            return true;
        }
    }
    // An unknown name also ends here, so false does not prove that the name is a switch at all.
    return false;
}

bool HoleLobbyManager::SetSwitch(const std::string& name, bool value) {
    auto it = SwitchSetters().find(name);
    if (it == SwitchSetters().end()) {
        return false;
    }
    (this->*(it->second))(value);
    return true;
}

}  // namespace sinkhole
