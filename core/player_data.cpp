/*
 * Copies the profile between the stored preferences and the fields of one component, made and
 * loaded on first use. Setters change only the fields, so a change lasts only once SaveData has
 * run.
 */
#include "core/player_data.h"

#include "core/migration.h"
#include "engine/object/game_object.h"
#include "engine/platform/prefs.h"
#include "engine/platform/resources.h"
#include "engine/runtime.h"
#include "engine/scene/content.h"

namespace sinkhole {

using engine::PlayerPrefs;

PlayerData& PlayerData::Instance() {
    if (!_instance) {
        engine::GameObject* go = engine::Runtime::Get().CreateObject("[PLAYER_DATA]");
        PlayerData* data = go->AddComponent<PlayerData>();
        _instance = data;
        data->LoadData();
    }
    return *_instance;
}

void PlayerData::LoadData() {
    _pseudo = PlayerPrefs::GetString(PLAYER_PREFS_NAME, "Player");
    // A skin that is not in the catalogue becomes 0 here, and the next SaveData stores that 0 over
    // the old choice.
    _skin = ShownSkin(PlayerPrefs::GetInt(PLAYER_PREFS_SKIN, 0));
    _xp = PlayerPrefs::GetInt(PLAYER_PREFS_XP, 0);
    _bestScoreSpeedRun = PlayerPrefs::GetFloat(PLAYER_PREFS_BEST_SCORE_SPEED_RUN, 0.0f);
    _lastMode = PlayerPrefs::GetString(PLAYER_PREFS_LAST_MODE, "Timer");
    _bestScoreTimer = PlayerPrefs::GetInt(PLAYER_PREFS_BEST_SCORE_TIMER, 0);
}

// Writes all six fields, changed or not, so a key altered directly in the preferences since
// LoadData is overwritten.
void PlayerData::SaveData() {
    PlayerPrefs::SetString(PLAYER_PREFS_NAME, _pseudo);
    PlayerPrefs::SetInt(PLAYER_PREFS_SKIN, _skin);
    PlayerPrefs::SetInt(PLAYER_PREFS_XP, _xp);
    PlayerPrefs::SetFloat(PLAYER_PREFS_BEST_SCORE_SPEED_RUN, _bestScoreSpeedRun);
    PlayerPrefs::SetInt(PLAYER_PREFS_BEST_SCORE_TIMER, _bestScoreTimer);
    PlayerPrefs::SetString(PLAYER_PREFS_LAST_MODE, _lastMode);
    PlayerPrefs::Save();
}

// With 5 pictures, 4 stays 4, while 5 and -1 give 0; with no pictures every skin gives 0.
int PlayerData::ShownSkin(int skin) {
    const std::size_t skins = engine::Resources::LoadAllSprites("skins").size();
    return skin >= 0 && static_cast<std::size_t>(skin) < skins ? skin : 0;
}

// A value given to SetXp shows here only after SaveData.
int PlayerData::Xp() const {
    return PlayerPrefs::GetInt(PLAYER_PREFS_XP, 0);
}

void RegisterProfileComponents(engine::ContentRegistry& registry) {
    registry.Register<PlayerData>("PlayerData");
    registry.Register<Migration>("Migration");
}

}  // namespace sinkhole
