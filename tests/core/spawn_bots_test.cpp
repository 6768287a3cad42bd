/*
 * Checks the roster that GameManager::SpawnBots makes: how many bots join, where they stand and
 * which name, skin, rank and controller each one gets. Spawn() turns a Roster of settings and a
 * seed into a fresh match, runs two frames and returns one plain Bot record per bot. Each call
 * destroys the match before it, so gm and the markers belong to the latest call only, while the
 * records stay usable. Tests of random choices gather bots over several seeds.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/components.h"
#include "common/temp_dir.h"
#include "core/bot_names.h"
#include "core/game_manager.h"
#include "core/hole.h"
#include "core/player_data.h"
#include "engine/object/game_object.h"
#include "engine/runtime.h"
#include "engine/scene/prefab.h"
#include "engine/scene/scene.h"
#include "records/hole_lobby_manager.h"
#include "records/localization_manager.h"
#include "records/player_manager.h"
#include "records/skin_manager.h"
#include "world/bot_hole.h"
#include "world/map.h"
#include "world/map_spawn_point.h"

using namespace sinkhole;
using testing_support::TempDir;

namespace {

// Mirrors the entries Spawn() writes to the Latin name file, with the outer spaces and the empty
// name kept.
const std::vector<std::string> kLatin{"Ann", " Bo", "", "Cy ", "Dee"};
const std::vector<std::string> kChinese{"甲", "乙"};

// The settings of one match. The defaults give a full one: twenty markers hold the player and
// nineteen bots, and eight skins less the player's own leave seven for the bots.
struct Roster {
    int skins = 8;
    int ranks = 12;
    int markers = 20;
    int playerSkin = 3;
    int playerRank = 0;
    GameMode mode = GameMode::Timer;
    bool easyOnboarding = false;
    std::string language = "English";
    bool nameFiles = true;
};

// Values copied out of a hole, so they can be compared after its runtime is gone.
struct Bot {
    int id;
    std::string name;
    int skin;
    int rank;
    std::string controller;
    engine::Vector3 position;
    engine::Color color;
};

// A match controller over a map made in code, with the catalogues and a player's hole; bots
// are made from a bare hole template.
struct SpawnBotsTest : ::testing::Test {
    TempDir assets;
    std::unique_ptr<engine::Runtime> rt;
    GameManager* gm = nullptr;
    // Pointers into the current runtime, refilled by each Spawn() in marker order.
    std::vector<engine::Transform*> markers;
    std::vector<engine::Color> colors;

    // Builds the match from nothing. The name files, lobby settings, catalogues, map and player
    // all have to be in place before SpawnBots() runs, and the records are taken only after the
    // bots and their controllers have started.
    std::vector<Bot> Spawn(const Roster& r, unsigned long long seed) {
        rt.reset();
        assets.Write("names/latin.txt", r.nameFiles ? "Ann, Bo,,Cy ,Dee" : "");
        assets.Write("names/chinese.txt", "甲,乙");
        // The asset folder is shared by all calls within a test, so leaving the file unwritten
        // would not be enough: an earlier call may have put one there.
        if (!r.nameFiles) {
            std::filesystem::remove(assets.path() / "names/latin.txt");
        }
        engine::RuntimeOptions o;
        o.assetDir = assets.str();
        o.seed = seed;
        rt = std::make_unique<engine::Runtime>(o);
        RegisterAllComponents(rt->content());
        rt->scenes().RegisterBuilder("ArenaTown", [](engine::Scene&) {});
        LocalizationManager::Instance().SetLanguage(r.language);
        HoleLobbyManager& lobby = HoleLobbyManager::ResetInstance();
        lobby.SetCurrentGameMode(r.mode);
        lobby.SetEnableEasyOnboarding(r.easyOnboarding);
        PlayerData::Instance().SetSkin(r.playerSkin);

        auto* skins = rt->CreateObject("Skins")->AddComponent<SkinManager>();
        colors.clear();
        for (int i = 0; i < r.skins; ++i) {
            // Red is i / 16, so skin 3 has 0.1875 and no two skins share a colour. That lets a
            // bot's colour prove which skin it shows, and sixteenths are exact in a float, so
            // plain equality works.
            colors.push_back({i / 16.0f, 0.5f, 0.5f, 1.0f});
        }
        skins->Colors = colors;
        skins->ShadowColors = colors;
        rt->CreateObject("Ranks")->AddComponent<PlayerManager>()->RankInfos.resize(
            static_cast<size_t>(r.ranks));

        auto* map = rt->CreateObject("Map")->AddComponent<Map>();
        engine::GameObject* point = rt->CreateObject("Spawn");
        point->transform().SetParent(&map->transform());
        auto* spawn = point->AddComponent<MapSpawnPoint>();
        markers.clear();
        for (int m = 0; m < r.markers; ++m) {
            engine::GameObject* marker = rt->CreateObject("M");
            marker->transform().SetParent(&point->transform());
            // Markers stand 10 units apart along x, so x alone tells them apart.
            marker->transform().SetPosition({m * 10.0f, 0, 5});
            markers.push_back(&marker->transform());
            spawn->references.spawnPosition.emplace_back(&marker->transform());
        }
        map->references.spawnPoints.emplace_back(spawn);

        gm = rt->CreateObject("GameManager")->AddComponent<GameManager>();
        // The template has a Hole and no controller, so the BotHole counted below must have been
        // added during spawning, exactly once per bot.
        gm->references.botPrefab = engine::Prefab::FromFactory(
            "Bot", [](engine::GameObject& root) { root.AddComponent<Hole>(); });
        engine::GameObject* pgo = rt->CreateObject("Player");
        // Built inactive, so that the local-player flag and the rank are set before the hole
        // becomes active.
        pgo->SetActive(false);
        Hole* player = pgo->AddComponent<Hole>();
        player->isLocalPlayer = true;
        player->SetRank(r.playerRank);
        pgo->SetActive(true);

        // Markers are taken in this shuffled order: hole i stands at marker positions[i].
        std::vector<int> positions;
        // Runs backwards so that a hole's index differs from its marker's: with twenty markers,
        // hole 1 gets marker 18. Code that ignored this list and took the markers in plain order
        // would fail.
        for (int m = r.markers - 1; m >= 0; --m) {
            positions.push_back(m);
        }
        gm->SpawnBots(0, 0, positions);
        rt->RunFrames(2, 1.0f / 60.0f);  // the bots start, then their controllers

        std::vector<Bot> bots;
        for (const auto& ref : gm->Holes()) {
            Hole* h = ref.Get();
            if (h->isLocalPlayer) {
                continue;
            }
            const BotHole* c = h->gameObject().GetComponent<BotHole>();
            EXPECT_EQ(1u, h->gameObject().GetComponents<BotHole>().size());
            EXPECT_TRUE(h->IsBot);
            EXPECT_EQ(1, h->Size());
            bots.push_back({h->PlayerId(), h->PlayerName(), h->PlayerSkin(), h->Rank(),
                            c ? c->ControllerName() : "", h->transform().position(), h->HoleColor});
        }
        return bots;
    }
};

}  // namespace

TEST_F(SpawnBotsTest, NineteenBotsEachAtItsMarkerWithItsOwnLook) {
    const Roster r;
    const auto bots = Spawn(r, 1);
    ASSERT_EQ(19u, bots.size());
    EXPECT_EQ(20u, gm->Holes().size());
    for (size_t k = 0; k < bots.size(); ++k) {
        const Bot& b = bots[k];
        // Bot indices run from 1 to 19, so bot 1 stands at marker 18 and bot 19 at marker 0.
        const int i = static_cast<int>(k) + 1;
        EXPECT_EQ(i, b.id);
        EXPECT_EQ(markers[static_cast<size_t>(19 - i)]->position(), b.position);
        EXPECT_NE(r.playerSkin, b.skin);
        // The hole started with the skin it was given, not the template's.
        EXPECT_EQ(colors[static_cast<size_t>(b.skin)], b.color);
        EXPECT_NE(std::find(kLatin.begin(), kLatin.end(), b.name), kLatin.end()) << b.name;
    }
    // Seven other skins taken in turn from the bot's own index: bot 1 and bot 8 share one.
    std::set<int> firstSeven;
    for (size_t k = 0; k < bots.size(); ++k) {
        if (k < 7) {
            firstSeven.insert(bots[k].skin);
        }
        // Nineteen bots share seven skins, so the pairs run from bots[0] and bots[7] up to
        // bots[11] and bots[18].
        if (k + 7 < bots.size()) {
            EXPECT_EQ(bots[k].skin, bots[k + 7].skin);
        }
    }
    // Skin 3 is absent because the player wears it.
    EXPECT_EQ((std::set<int>{0, 1, 2, 4, 5, 6, 7}), firstSeven);
}

// The class of a bot's controller depends on its rank and on how many ranks there are, except in
// battle royale, where one class serves all. Each bot must have one of the two classes its row
// allows, and the first choice is counted over eight seeds, 152 bots per case.
TEST_F(SpawnBotsTest, ControllersFollowTheRankTable) {
    struct Case {
        const char* name;
        int ranks;
        GameMode mode;
        // Classes allowed by rank: first choice (70 %), second choice.
        std::pair<std::string, std::string> (*row)(int rank);
    } cases[] = {
        {"12 ranks", 12, GameMode::Timer,
         [](int rank) -> std::pair<std::string, std::string> {
             if (rank < 4) {
                 return {"EasyBotHole", "AlternateNormalBotHole"};
             }
             return {"AlternateNormalBotHole", "HardBotHole"};
         }},
        {"2 ranks", 2, GameMode::Timer,
         [](int rank) -> std::pair<std::string, std::string> {
             if (rank == 0) {
                 return {"NormalBotHole", "AlternateNormalBotHole"};
             }
             return {"AlternateNormalBotHole", "HardBotHole"};
         }},
        {"battle royale", 12, GameMode::BattleRoyale,
         [](int) -> std::pair<std::string, std::string> {
             return {"BattleRoyalBotHole", "BattleRoyalBotHole"};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Roster r;
        r.ranks = c.ranks;
        r.mode = c.mode;
        int first = 0, total = 0;
        std::set<std::string> seen;
        for (unsigned long long seed = 1; seed <= 8; ++seed) {
            for (const Bot& b : Spawn(r, seed)) {
                const auto [a, other] = c.row(b.rank);
                EXPECT_TRUE(b.controller == a || b.controller == other)
                    << b.controller << " at rank " << b.rank;
                first += b.controller == a ? 1 : 0;
                ++total;
                seen.insert(b.controller);
            }
        }
        // In battle royale both choices are the same class, so neither the number of classes nor
        // the share says anything. The other two cases can each produce three classes, since their
        // two rows have one in common.
        if (c.mode != GameMode::BattleRoyale) {
            EXPECT_EQ(3u, seen.size());
            // Accepts a share from 0.58 to 0.82. With 152 draws at 70 % the standard deviation is
            // about 0.04, so the margin is some three deviations wide.
            EXPECT_NEAR(0.7, static_cast<double>(first) / total, 0.12);
        }
    }
}

// With ten ranks the bots reach rank 9, or rank 4 when the range is halved. Halving needs the
// flag, the Timer mode and a player at rank 0 together; each of the other rows breaks just one of
// these.
TEST_F(SpawnBotsTest, EasyOnboardingHalvesTheRanksOnlyForANewPlayerInATimedMatch) {
    struct Case {
        bool flag;
        GameMode mode;
        int playerRank;
        int maxRank;
    } cases[] = {
        {true, GameMode::Timer, 0, 4},
        {true, GameMode::Timer, 3, 9},
        {true, GameMode::BattleRoyale, 0, 9},
        {false, GameMode::Timer, 0, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.flag << " " << static_cast<int>(c.mode) << " " << c.playerRank);
        Roster r;
        r.ranks = 10;
        r.easyOnboarding = c.flag;
        r.mode = c.mode;
        r.playerRank = c.playerRank;
        int highest = -1;
        for (unsigned long long seed = 1; seed <= 3; ++seed) {
            for (const Bot& b : Spawn(r, seed)) {
                EXPECT_GE(b.rank, 0);
                highest = std::max(highest, b.rank);
            }
        }
        // Equality rather than an upper limit: among the 57 bots of three seeds the top rank must
        // turn up, and none may pass it.
        EXPECT_EQ(c.maxRank, highest);
    }
}

// The set of names seen over four seeds must equal the allowed set, so each entry has to occur at
// least once and nothing else may. A trimmed " Bo" or a dropped empty name would fail.
TEST_F(SpawnBotsTest, NamesComeExactlyAsListedAndChineseAddsItsList) {
    struct Case {
        std::string language;
        bool files;
        std::vector<std::string> allowed;
    } cases[] = {
        {"English", true, kLatin},
        {"Chinese", true, {"Ann", " Bo", "", "Cy ", "Dee", "甲", "乙"}},
        {"English", false, {"Bot"}},  // a missing list still gives names
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        Roster r;
        r.language = c.language;
        r.nameFiles = c.files;
        std::set<std::string> seen;
        for (unsigned long long seed = 1; seed <= 4; ++seed) {
            for (const Bot& b : Spawn(r, seed)) {
                seen.insert(b.name);
            }
        }
        EXPECT_EQ(std::set<std::string>(c.allowed.begin(), c.allowed.end()), seen);
    }
    // The leading comma and the double comma each give an empty entry, and the spaces around b
    // stay. Empty text gives one empty entry, not an empty list.
    EXPECT_EQ((std::vector<std::string>{"", "a", "", " b "}), BotNames::Split(",a,, b "));
    EXPECT_EQ((std::vector<std::string>{""}), BotNames::Split(""));
}

// When no skin is left besides the player's, the bots wear that one too, and an empty rank table
// puts them all at rank 0. Neither shortage may cost a bot its place; only a lack of markers makes
// the roster smaller.
TEST_F(SpawnBotsTest, ShortCataloguesAndTooFewMarkersDoNotBreakTheRoster) {
    Roster r;
    r.skins = 1;  // the player's only
    r.playerSkin = 0;
    r.ranks = 0;
    auto bots = Spawn(r, 5);
    ASSERT_EQ(19u, bots.size());
    for (const Bot& b : bots) {
        EXPECT_EQ(0, b.skin);
        EXPECT_EQ(0, b.rank);
    }
    // Two holes never share a marker: with twelve markers the match holds twelve holes.
    Roster few;
    few.markers = 12;
    bots = Spawn(few, 5);
    EXPECT_EQ(11u, bots.size());
    std::set<float> xs;
    for (const Bot& b : bots) {
        xs.insert(b.position.x);
    }
    // Eleven different x values mean eleven different markers.
    EXPECT_EQ(11u, xs.size());
}
