// The bot roster of a match: fills the match with bots up to twenty holes, each at its own
// start marker, with a name, a skin other than the player's, a rank and a controller chosen
// from its rank.
#include <memory>
#include <vector>

#include <fmt/format.h>

#include "core/bot_names.h"
#include "core/current_mode_rules.h"
#include "core/game_manager.h"
#include "core/hole.h"
#include "core/player_data.h"
#include "engine/log/logger.h"
#include "engine/math/random.h"
#include "engine/object/game_object.h"
#include "engine/runtime.h"
#include "engine/scene/prefab.h"
#include "records/fisher_yates_random.h"
#include "records/hole_lobby_manager.h"
#include "records/localization_manager.h"
#include "records/player_manager.h"
#include "records/skin_manager.h"
#include "world/alternate_normal_bot_hole.h"
#include "world/battle_royal_bot_hole.h"
#include "world/easy_bot_hole.h"
#include "world/hard_bot_hole.h"
#include "world/map.h"
#include "world/map_spawn_point.h"
#include "world/normal_bot_hole.h"

namespace sinkhole {

namespace {

constexpr int kMatchHoles = 20;
// Share of draws that take the first controller of a rank's row.
constexpr float kFirstChoiceShare = 0.7f;

// A copy of the template whose root is made inactive, so that a bot's hole starts only once
// its name, skin and rank are set.
std::shared_ptr<const engine::Prefab> InactiveCopy(const engine::Prefab& prefab) {
    if (prefab.isJson()) {
        nlohmann::json desc = prefab.json();
        desc["active"] = false;
        return engine::Prefab::FromJson(prefab.source(), std::move(desc));
    }
    engine::Prefab::Factory build = prefab.factory();
    return engine::Prefab::FromFactory(prefab.name(), [build](engine::GameObject& root) {
        build(root);
        root.SetActive(false);
    });
}

void AttachController(engine::GameObject& go, BotBrain brain, int rank, int rankCount) {
    const bool first = engine::Random::value() <= kFirstChoiceShare;
    if (brain == BotBrain::Survivor) {
        go.AddComponent<BattleRoyalBotHole>();
    } else if (rank < rankCount / 3) {
        if (first) {
            go.AddComponent<EasyBotHole>();
        } else {
            go.AddComponent<AlternateNormalBotHole>();
        }
    } else if (rank > rankCount / 6) {
        if (first) {
            go.AddComponent<AlternateNormalBotHole>();
        } else {
            go.AddComponent<HardBotHole>();
        }
    } else if (first) {
        go.AddComponent<NormalBotHole>();
    } else {
        go.AddComponent<AlternateNormalBotHole>();
    }
}

// The new bots join the match together, in the frame after they were made.
engine::Routine StartNextFrame(std::vector<engine::ObjectRef<engine::GameObject>> bots) {
    co_await engine::NextFrame{};
    for (const auto& ref : bots) {
        if (engine::GameObject* go = ref.Get()) {
            go->SetActive(true);
        }
    }
}

}  // namespace

void GameManager::SpawnBots(int mapRot, int spawnPointIndex,
                            const std::vector<int>& positionIndexes) {
    const int playerSkin = PlayerData::Instance().Skin();
    std::vector<int> skins;
    if (SkinManager* sm = SkinManager::Instance()) {
        for (int s = 0; s < static_cast<int>(sm->Colors.size()); ++s) {
            if (s != playerSkin) {
                skins.push_back(s);
            }
        }
    }
    FisherYatesRandom::Fisher_Yates_CardDeck_Shuffle(skins);

    Map* map = engine::Runtime::Get().FindObjectOfType<Map>();
    if (map) {
        map->SetRotation(static_cast<float>(mapRot));
    }
    const MapSpawnPoint* point = nullptr;
    if (map && spawnPointIndex >= 0 &&
        spawnPointIndex < static_cast<int>(map->references.spawnPoints.size())) {
        point = map->references.spawnPoints[static_cast<size_t>(spawnPointIndex)].Get();
    }

    const std::vector<std::string> names =
        BotNames::ForLanguage(LocalizationManager::Instance().CurrentLanguage());

    const int rankCount = PlayerManager::Instance()
                              ? static_cast<int>(PlayerManager::Instance()->RankInfos.size())
                              : 0;
    const HoleLobbyManager& lobby = HoleLobbyManager::Instance();
    const ModeRules& rules = CurrentModeRules();
    auto& holes = Holes();
    const bool newPlayer = !holes.empty() && holes.front() && holes.front()->Rank() == 0;
    const int rankRange = lobby.EnableEasyOnboarding() && newPlayer ? rankCount / 2 : rankCount;

    const engine::Prefab* prefab = references.botPrefab.get();
    if (!prefab) {
        engine::Log::Info("SpawnBots: no bot template");
        return;
    }
    const auto inactive = InactiveCopy(*prefab);
    std::vector<engine::ObjectRef<engine::GameObject>> bots;
    for (int i = static_cast<int>(holes.size()); i < kMatchHoles; ++i) {
        // Too few markers would put two holes on one spot, where one eats the other at once.
        const int marker = i < static_cast<int>(positionIndexes.size())
                               ? positionIndexes[static_cast<size_t>(i)]
                               : -1;
        const engine::Transform* at =
            point && marker >= 0 &&
                    marker < static_cast<int>(point->references.spawnPosition.size())
                ? point->references.spawnPosition[static_cast<size_t>(marker)].Get()
                : nullptr;
        if (!at) {
            engine::Log::Info(fmt::format("SpawnBots: no start marker for hole {}", i));
            break;
        }
        engine::GameObject* go = engine::Runtime::Get().Instantiate(*inactive, at->position(),
                                                                    engine::Quaternion::Identity());
        Hole* h = go ? go->GetComponent<Hole>() : nullptr;
        if (!h) {
            engine::Log::Info("SpawnBots: the bot template has no Hole");
            engine::Runtime::Get().Destroy(go);
            break;
        }
        h->CallCmdRegisterPlayer();
        h->SetPlayerName(
            names[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(names.size())))]);
        // With only the player's skin in the catalogue, bots wear that one.
        h->SetPlayerSkin(skins.empty() ? 0 : skins[static_cast<size_t>(i) % skins.size()]);
        h->SetRank(engine::Random::Range(0, rankRange));
        AttachController(*go, rules.botBrain, h->Rank(), rankCount);
        bots.emplace_back(go);
    }
    StartCoroutine(StartNextFrame(std::move(bots)));
}

}  // namespace sinkhole
