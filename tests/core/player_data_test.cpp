/*
 * Checks how the player's profile is kept in the engine's preferences and read back. The fixture
 * sets up a runtime over an asset folder and a data folder, and Start() can replace that runtime
 * while both folders stay, which is how a test plays a relaunch. Values set on the profile reach
 * the preferences and prefs.json through SaveData(), so the tests compare the live object with the
 * stored side before and after a save, a scene change or a restart.
 */
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "common/temp_dir.h"
#include "core/migration.h"
#include "core/player_data.h"
#include "engine/log/logger.h"
#include "engine/object/game_object.h"
#include "engine/platform/prefs.h"
#include "engine/runtime.h"
#include "engine/scene/content.h"
#include "engine/scene/scene.h"

using namespace engine;
using sinkhole::Migration;
using sinkhole::PlayerData;
using testing_support::TempDir;

namespace {

constexpr float kDt = 1.0f / 60.0f;

struct ProfileTest : ::testing::Test {
    TempDir data;
    TempDir assets;
    std::unique_ptr<Runtime> rt;
    // Shared with the logger of each runtime and held here too, so the lines outlast a restart.
    std::shared_ptr<MemorySink> log = std::make_shared<MemorySink>();

    // A catalogue of ten skins: the profile reads a stored skin only if the content has it.
    void SetUp() override {
        // Empty files will do: the names alone decide that skin 9 exists and skin 10 does not.
        for (int i = 0; i < 10; ++i) {
            assets.Write("skins/" + std::to_string(i) + ".png", "");
        }
        Start();
    }
    void TearDown() override { rt.reset(); }
    // A fresh launch on the same data folder, in the lobby.
    void Start() {
        // The old runtime has to go first. The assignment below builds the new one before it
        // releases the old, so without this reset two runtimes would be alive at once.
        rt.reset();
        RuntimeOptions o;
        o.assetDir = assets.str();
        rt = std::make_unique<Runtime>(o);
        rt->log().AddSink(log);
        sinkhole::RegisterProfileComponents(rt->content());
        rt->scenes().RegisterBuilder("Lobby", [](Scene&) {});
        rt->scenes().RegisterBuilder("Game", [](Scene&) {});
        rt->prefs().Open(data.str());
        ASSERT_NE(nullptr, rt->scenes().LoadScene("Lobby"));
    }
    // With exceptions turned off, a missing or malformed file parses to a discarded value instead
    // of throwing here.
    nlohmann::json StoredFile() const {
        std::ifstream in(data.path() / "prefs.json");
        return nlohmann::json::parse(in, nullptr, false);
    }
    // Counts live objects only, so one that is destroyed but still listed is not taken for a
    // profile.
    int ProfileObjects() const {
        int n = 0;
        for (const auto& go : rt->Objects()) {
            n += go->IsAlive() && go->name() == "[PLAYER_DATA]" ? 1 : 0;
        }
        return n;
    }
};

}  // namespace

// Creating and reading the profile must leave no trace in the preferences or on disk. The first
// SaveData() then writes all six values together, defaults included.
TEST_F(ProfileTest, AFreshInstallReadsDefaultsAndWritesNothingUntilSaved) {
    PlayerData& p = PlayerData::Instance();
    EXPECT_EQ(&p, &PlayerData::Instance());
    EXPECT_EQ("[PLAYER_DATA]", p.gameObject().name());
    EXPECT_EQ("Player", p.Pseudo());
    EXPECT_EQ(0, p.Skin());
    EXPECT_EQ(0, p.Xp());
    EXPECT_EQ(0.0f, p.BestScoreSpeedRun());
    EXPECT_EQ(0, p.BestScoreTimer());
    EXPECT_EQ("Timer", p.LastMode());
    EXPECT_TRUE(rt->prefs().values().empty());
    EXPECT_FALSE(std::filesystem::exists(data.path() / "prefs.json"));

    p.SaveData();
    const nlohmann::json stored = StoredFile();
    EXPECT_EQ(nlohmann::json::parse(R"({"a":"Player","b":0,"c":0,"d":0.0,"e":"Timer","f":0})"),
              stored);
    // JSON equality treats 0 and 0.0 as the same number, so the stored type needs its own check.
    EXPECT_TRUE(stored["d"].is_number_float());
    EXPECT_TRUE(log->lines.empty());
}

// Xp() reads the preference while SetXp() changes only the pending value, so each award must be
// saved before the next is added. Here 50, 20 and 12 make 82; without the save in between, the
// last award would start from 50 again and end at 62.
TEST_F(ProfileTest, XpReadsTheStoredValueNotTheField) {
    PlayerData& p = PlayerData::Instance();
    p.SetXp(50);
    EXPECT_EQ(0, p.Xp()) << "not saved yet";
    p.SaveData();
    EXPECT_EQ(50, p.Xp());
    // Two awards in a row, each saved before the next reads.
    p.SetXp(p.Xp() + 20);
    p.SaveData();
    p.SetXp(p.Xp() + 12);
    p.SaveData();
    EXPECT_EQ(82, p.Xp());
    PlayerPrefs::SetInt(PlayerData::PLAYER_PREFS_XP, 7);
    EXPECT_EQ(7, p.Xp());
}

TEST_F(ProfileTest, ASceneChangeDropsTheProfileAndTheNextUseReloadsIt) {
    PlayerData& lobby = PlayerData::Instance();
    // The plain reference dangles once the scene is gone, while this one can still be asked
    // whether its object lives.
    ObjectRef<PlayerData> first = &lobby;
    lobby.SetPseudo("Ann");
    lobby.SetSkin(3);
    lobby.SaveData();
    lobby.SetSkin(9);  // never saved

    ASSERT_NE(nullptr, rt->scenes().LoadScene("Game", LoadSceneMode::Single));
    rt->Frame(kDt);
    EXPECT_FALSE(first) << "the profile object must die with its scene";
    // The load itself makes no new profile; the Instance() call below does, in the scene then
    // current.
    EXPECT_EQ(0, ProfileObjects());

    PlayerData& game = PlayerData::Instance();
    EXPECT_EQ("Game", game.gameObject().scene()->name());
    EXPECT_EQ("Ann", game.Pseudo());
    EXPECT_EQ(3, game.Skin());
    EXPECT_EQ(1, ProfileObjects());
}

// Migration acts only if the old-install key is present. Once it has run, a second component must
// leave the count of 5 alone instead of setting it back to 2.
TEST_F(ProfileTest, MigrationActsOnceOnAnOlderInstall) {
    // A launch of a current install changes nothing.
    rt->CreateObject("Boot")->AddComponent<Migration>();
    EXPECT_TRUE(rt->prefs().values().empty());
    EXPECT_FALSE(std::filesystem::exists(data.path() / "prefs.json"));

    PlayerPrefs::SetString(Migration::OLD_INSTALL_KEY, "1");
    assets.Write("scenes/Boot.json", R"({"objects":[{"name":"Boot",
        "components":[{"type":"Migration"}]}]})");
    ASSERT_NE(nullptr, rt->scenes().LoadScene("Boot"));
    EXPECT_FALSE(PlayerPrefs::HasKey("first_launch"));
    EXPECT_EQ(2, PlayerPrefs::GetInt("Brindlekit_AppLaunchCount"));
    EXPECT_EQ(2, StoredFile().value("Brindlekit_AppLaunchCount", 0)) << "saved at once";

    PlayerPrefs::SetInt("Brindlekit_AppLaunchCount", 5);
    rt->CreateObject("Boot again")->AddComponent<Migration>();
    EXPECT_EQ(5, PlayerPrefs::GetInt("Brindlekit_AppLaunchCount"));
}

// The name has a letter outside ASCII and the speed-run score has a fraction, so text and float
// must both come back from the file exactly.
TEST_F(ProfileTest, TheProfileSurvivesARestart) {
    PlayerData& p = PlayerData::Instance();
    p.SetPseudo("Zoë");
    p.SetSkin(4);
    p.SetXp(120);
    p.SetBestScoreSpeedRun(45.67f);
    p.SetBestScoreTimer(1234);
    p.SetLastMode("BattleRoyale");
    p.SaveData();

    // This destroys the object behind p, so only q may be used from here on.
    Start();
    PlayerData& q = PlayerData::Instance();
    EXPECT_EQ("Zoë", q.Pseudo());
    EXPECT_EQ(4, q.Skin());
    EXPECT_EQ(120, q.Xp());
    EXPECT_EQ(45.67f, q.BestScoreSpeedRun());
    EXPECT_EQ(1234, q.BestScoreTimer());
    EXPECT_EQ("BattleRoyale", q.LastMode());
}

// A stored skin the catalogue has no picture for (skins removed since, a hand-edited file)
// reads as the default, and the next save stores the default.
TEST_F(ProfileTest, AStoredSkinOutsideTheCatalogueReadsAsTheDefault) {
    // With skins 0 to 9 in the catalogue, 9 is the last valid value and 10 the first beyond it.
    for (const int stored : {9, 10, -1, 1 << 20}) {
        PlayerPrefs::SetInt(PlayerData::PLAYER_PREFS_SKIN, stored);
        PlayerPrefs::Save();
        Start();
        PlayerData& p = PlayerData::Instance();
        const int shown = stored == 9 ? 9 : 0;
        EXPECT_EQ(shown, p.Skin()) << stored;
        p.SaveData();
        // The fallback of -2 matches no expected value, so a missing key cannot pass.
        EXPECT_EQ(shown, StoredFile().value(PlayerData::PLAYER_PREFS_SKIN, -2)) << stored;
    }
}
