/*
 * Checks how a settings asset is loaded from a JSON file under the runtime's asset folder and then
 * cached. The cache is shared by the whole type and not tied to a runtime, so the fixture resets
 * it around each test; files are written before the Get that should see them.
 */
#include <memory>

#include <gtest/gtest.h>

#include "common/temp_dir.h"
#include "engine/log/logger.h"
#include "engine/runtime.h"
#include "lobby/settings_asset.h"
#include "lobby/sound_parameters.h"

using sinkhole::SettingsAsset;
using sinkhole::SoundParameters;
using testing_support::TempDir;

namespace {

struct SettingsAssetTest : ::testing::Test {
    TempDir assets;
    std::unique_ptr<engine::Runtime> rt;
    std::shared_ptr<engine::MemorySink> log = std::make_shared<engine::MemorySink>();

    void SetUp() override {
        // Without the reset, an asset cached by an earlier test would be returned and this test's
        // files ignored.
        SettingsAsset<SoundParameters>::ResetCache();
        rt = std::make_unique<engine::Runtime>(engine::RuntimeOptions{.assetDir = assets.str()});
        rt->log().AddSink(log);
    }
    void TearDown() override { SettingsAsset<SoundParameters>::ResetCache(); }
};

}  // namespace

TEST_F(SettingsAssetTest, LoadsOnceAndKeepsTheCachedAsset) {
    assets.Write("audio/SoundParameters.json",
                 R"({"ClassName":"Sfx","EnumList":["Pop","Swallow"]})");
    SoundParameters* first = SettingsAsset<SoundParameters>::Get("audio");
    ASSERT_NE(nullptr, first);
    EXPECT_EQ("Sfx", first->ClassName);
    EXPECT_EQ((std::vector<std::string>{"Pop", "Swallow"}), first->EnumList);

    // A later change on disk, or another path, does not replace what is cached.
    assets.Write("audio/SoundParameters.json", R"({"ClassName":"Other"})");
    // The root folder holds no such file, so a non-null result can come from the cache alone.
    EXPECT_EQ(first, SettingsAsset<SoundParameters>::Get(""));
    EXPECT_EQ("Sfx", SettingsAsset<SoundParameters>::Get("audio")->ClassName);
}

// A failed load is not remembered: the first Get finds no file, the second reads the one written
// since. The absent EnumList is left empty.
TEST_F(SettingsAssetTest, RetriesWhileNothingIsCached) {
    EXPECT_EQ(nullptr, SettingsAsset<SoundParameters>::Get(""));
    assets.Write("SoundParameters.json", R"({"ClassName":"Late"})");
    SoundParameters* loaded = SettingsAsset<SoundParameters>::Get("");
    ASSERT_NE(nullptr, loaded);
    EXPECT_EQ("Late", loaded->ClassName);
    EXPECT_TRUE(loaded->EnumList.empty());
}

// The documents are an array, three with a wrongly typed field or list item, and one cut short.
// Each gives null and exactly one log line.
TEST_F(SettingsAssetTest, UnfitDocumentsAreLoggedAndNotCached) {
    const char* bad[] = {R"([1,2])", R"({"ClassName":3})", R"({"EnumList":["a",1]})",
                         R"({"EnumList":"a"})", R"({"ClassName":)"};
    for (const char* text : bad) {
        assets.Write("SoundParameters.json", text);
        log->lines.clear();
        EXPECT_EQ(nullptr, SettingsAsset<SoundParameters>::Get("")) << text;
        EXPECT_EQ(1u, log->lines.size()) << text;
    }
    // This load succeeds because the failures cached nothing; an empty list and a missing
    // ClassName are accepted.
    assets.Write("SoundParameters.json", R"({"EnumList":[]})");
    EXPECT_NE(nullptr, SettingsAsset<SoundParameters>::Get(""));
}
